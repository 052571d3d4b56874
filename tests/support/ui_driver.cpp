/*
 * Gives the tests short ways into the program's windows, one driver for each window or dialog and
 * UiDriver for the main one. The calls hold no state of their own: each goes through `w_` to the
 * main window of the moment and on to the part that owns the data. A driver thus stays usable when
 * the fixture restarts the program. A reference or pointer it returned before belongs to the old
 * window and has to be fetched again.
 */
#include "support/ui_driver.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "check/result_window.h"
#include "entry/entry_row.h"
#include "entry/qso_edit_form.h"
#include "files/backup_writer.h"
#include "files/log_files.h"
#include "files/save_question_dialog.h"
#include "header/new_log_dialog.h"
#include "history/history_link.h"
#include "history/partial_call_window.h"
#include "keying/keying_link.h"
#include "platform/log_document.h"
#include "platform/widgets.h"
#include "review/review_link.h"
#include "review/review_window.h"
#include "search/find_replace_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kvist::testing {

// ----- the new-log dialog

QWidget& NewLogDriver::window() {
    return w_->newLogDialog();
}
const CallBook& NewLogDriver::profiles() {
    return w_->newLogDialog().profiles().book();
}
QStringList NewLogDriver::profileReadPaths() {
    return w_->newLogDialog().profiles().readPaths();
}
QString NewLogDriver::profileWritePath() {
    return w_->newLogDialog().profiles().writePath();
}
QStringList NewLogDriver::soapboxLines() {
    return w_->newLogDialog().soapboxLines();
}

// ----- the save question

QDialog& SaveQuestionDriver::window() {
    return w_->saveQuestion();
}
// Asks with no parent window and returns the answer directly, past the Dialogs interface that the
// fixture scripts.
SaveAnswer SaveQuestionDriver::ask(const QString& title) {
    return w_->saveQuestion().ask(nullptr, title);
}
SaveAnswer SaveQuestionDriver::answer() {
    return w_->saveQuestion().answer();
}

// ----- help, about and result

QWidget& HelpDriver::window() {
    return w_->helpWindow();
}

QWidget& AboutDriver::window() {
    return w_->aboutWindow();
}
// Sends a real click to the label, so the window's own mouse handling is tested too.
void AboutDriver::toggleMakerCall() {
    QTest::mouseClick(find(aboutWindow::makerCallLabel), Qt::LeftButton);
}

QDialog* QsoEditDriver::window() {
    return w_->editQso().openForm();
}

QWidget& ResultDriver::window() {
    return w_->resultWindow();
}
FileDialogSetup ResultDriver::saveDialogSetup() {
    return w_->resultWindow().saveDialogSetup();
}

// ----- the main window

QMainWindow& UiDriver::mainWindow() {
    return *w_;
}
EditorLines& UiDriver::lines() {
    return w_->logDocument().lines();
}
// Goes through the entry row, whereas AppFixture::prepareRow writes the call straight into the
// label.
void UiDriver::setOwnCall(const QString& call) {
    w_->entryRow().setOwnCall(call);
}
std::optional<LineMark> UiDriver::lineMark(int line) {
    return w_->logDocument().markOfLine(line);
}
long long UiDriver::linesJudged() {
    return w_->logDocument().linesJudged();
}
bool UiDriver::logSaved() {
    return w_->logDocument().isSaved();
}
// The fixture marks the log as saved before it drops the window, so that closing asks nothing.
void UiDriver::setLogSaved(bool saved) {
    if (saved)
        w_->logDocument().markSaved();
    else
        w_->logDocument().markUnsaved();
}

// The widget's corner in the central widget's coordinates, with its own size. A widget at (5, 3)
// in a panel at (10, 20) gives (15, 23). mapTo needs the central widget to be a parent of `w`,
// directly or further up.
QRect UiDriver::placeInClient(const QWidget* w) {
    const QWidget* client = w_->centralWidget();
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}

bool UiDriver::isWorked(const QString& call) {
    return w_->entryRow().isWorkedOnSelectedBand(call);
}
void UiDriver::toggleRealTime() {
    w_->entryRow().toggleRealTime();
}

bool UiDriver::hintsOn() {
    return w_->hintsOn();
}
bool UiDriver::hintShownFor(const QWidget* w) {
    return w_->hintShownFor(w);
}

bool UiDriver::confirmDiscard(const QString& commandTitle) {
    return w_->logFiles().confirmDiscard(commandTitle);
}
bool UiDriver::mayEndSession(bool mayAsk) {
    return w_->logFiles().mayEndSession(mayAsk);
}
BackupWriter& UiDriver::backupWriter() {
    return w_->backupWriter();
}
RigLink& UiDriver::rigLink() {
    return w_->rigLink();
}

KeyingLink& UiDriver::keyingLink() {
    return w_->keyingLink();
}
HistoryLink& UiDriver::historyLink() {
    return w_->historyLink();
}
// The window belongs to the history link, so it is reached through that, as the review window is
// through its own link.
PartialCallWindow& UiDriver::partialCallWindow() {
    return w_->historyLink().window();
}
ReviewLink& UiDriver::reviewLink() {
    return w_->reviewLink();
}
ReviewWindow& UiDriver::reviewWindow() {
    return w_->reviewLink().window();
}
bool UiDriver::locatorOffered() {
    return w_->entryRow().locatorOffered();
}

// Read from the new-log dialog's profiles, the same object NewLogDriver asks for its read and
// write paths.
QString UiDriver::programProfilePath() {
    return w_->newLogDialog().profiles().programPath();
}

} // namespace kvist::testing
