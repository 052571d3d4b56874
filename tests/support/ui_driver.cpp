#include "support/ui_driver.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "check/result_window.h"
#include "entry/entry_row.h"
#include "files/log_files.h"
#include "files/save_question_dialog.h"
#include "header/new_log_dialog.h"
#include "history/history_link.h"
#include "history/partial_call_window.h"
#include "keying/keying_link.h"
#include "platform/log_document.h"
#include "platform/widgets.h"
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

namespace {

// A control of a window by its object name; a missing one fails the test.
template <typename T> T* child(QObject& owner, const char* name) {
    T* found = owner.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no " << name << " in " << owner.objectName().toStdString();
    return found;
}

} // namespace

// ----- the new-log dialog

QWidget& NewLogDriver::window() {
    return w_->newLogDialog();
}
FieldEdit* NewLogDriver::callField() {
    return child<FieldEdit>(window(), "callField");
}
QComboBox* NewLogDriver::contestList() {
    return child<QComboBox>(window(), "contestList");
}
QComboBox* NewLogDriver::categoryList() {
    return child<QComboBox>(window(), "categoryList");
}
QComboBox* NewLogDriver::overlayList() {
    return child<QComboBox>(window(), "overlayList");
}
FieldEdit* NewLogDriver::locatorField() {
    return child<FieldEdit>(window(), "locatorField");
}
FieldEdit* NewLogDriver::nameField() {
    return child<FieldEdit>(window(), "nameField");
}
FieldEdit* NewLogDriver::addressLine1() {
    return child<FieldEdit>(window(), "addressLine1");
}
FieldEdit* NewLogDriver::addressLine2() {
    return child<FieldEdit>(window(), "addressLine2");
}
FieldEdit* NewLogDriver::addressLine3() {
    return child<FieldEdit>(window(), "addressLine3");
}
FieldEdit* NewLogDriver::addressLine4() {
    return child<FieldEdit>(window(), "addressLine4");
}
QComboBox* NewLogDriver::clubBox() {
    return child<QComboBox>(window(), "clubBox");
}
FieldEdit* NewLogDriver::operatorsField() {
    return child<FieldEdit>(window(), "operatorsField");
}
FieldEdit* NewLogDriver::claimedScoreField() {
    return child<FieldEdit>(window(), "claimedScoreField");
}
QPlainTextEdit* NewLogDriver::soapboxEdit() {
    return child<QPlainTextEdit>(window(), "soapboxEdit");
}
QPushButton* NewLogDriver::okButton() {
    return child<QPushButton>(window(), "okButton");
}
QPushButton* NewLogDriver::cancelButton() {
    return child<QPushButton>(window(), "cancelButton");
}
QPushButton* NewLogDriver::clearButton() {
    return child<QPushButton>(window(), "clearButton");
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
QLabel* SaveQuestionDriver::questionLabel() {
    return child<QLabel>(window(), "questionLabel");
}
QPushButton* SaveQuestionDriver::yesButton() {
    return child<QPushButton>(window(), "yesButton");
}
QPushButton* SaveQuestionDriver::noButton() {
    return child<QPushButton>(window(), "noButton");
}
QPushButton* SaveQuestionDriver::cancelButton() {
    return child<QPushButton>(window(), "cancelButton");
}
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
QPlainTextEdit* HelpDriver::helpView() {
    return child<QPlainTextEdit>(window(), "helpView");
}
QMenu* HelpDriver::contextMenu() {
    return child<QMenu>(window(), "contextMenu");
}
QAction* HelpDriver::printAction() {
    return child<QAction>(window(), "printAction");
}
QAction* HelpDriver::closeAction() {
    return child<QAction>(window(), "closeAction");
}

QWidget& AboutDriver::window() {
    return w_->aboutWindow();
}
QLabel* AboutDriver::programNameLabel() {
    return child<QLabel>(window(), "programNameLabel");
}
QLabel* AboutDriver::versionLabel() {
    return child<QLabel>(window(), "versionLabel");
}
QLabel* AboutDriver::makerCallLabel() {
    return child<QLabel>(window(), "makerCallLabel");
}
QLabel* AboutDriver::dateLabel() {
    return child<QLabel>(window(), "dateLabel");
}
QLabel* AboutDriver::writtenByLabel() {
    return child<QLabel>(window(), "writtenByLabel");
}
QLabel* AboutDriver::makerNameLabel() {
    return child<QLabel>(window(), "makerNameLabel");
}
void AboutDriver::toggleMakerCall() {
    QTest::mouseClick(makerCallLabel(), Qt::LeftButton);
}

QWidget& ResultDriver::window() {
    return w_->resultWindow();
}
QPlainTextEdit* ResultDriver::reportView() {
    return child<QPlainTextEdit>(window(), "reportView");
}
QMenu* ResultDriver::contextMenu() {
    return child<QMenu>(window(), "contextMenu");
}
QAction* ResultDriver::saveAsTextAction() {
    return child<QAction>(window(), "saveAsTextAction");
}
FileDialogSetup ResultDriver::saveDialogSetup() {
    return w_->resultWindow().saveDialogSetup();
}

// ----- the main window

QMainWindow& UiDriver::mainWindow() {
    return *w_;
}
QPlainTextEdit* UiDriver::logView() {
    return child<QPlainTextEdit>(*w_, "logView");
}
EditorLines& UiDriver::lines() {
    return w_->logDocument().lines();
}
bool UiDriver::logSaved() {
    return w_->logDocument().isSaved();
}
void UiDriver::setLogSaved(bool saved) {
    if (saved)
        w_->logDocument().markSaved();
    else
        w_->logDocument().markUnsaved();
}
PanelStatusBar* UiDriver::statusBar() {
    return child<PanelStatusBar>(*w_, "statusPanels");
}

FieldEdit* UiDriver::exampleLine() {
    return child<FieldEdit>(*w_, "exampleLine");
}
QComboBox* UiDriver::bandList() {
    return child<QComboBox>(*w_, "bandList");
}
QLabel* UiDriver::modeLabel() {
    return child<QLabel>(*w_, "modeLabel");
}
QComboBox* UiDriver::dateList() {
    return child<QComboBox>(*w_, "dateList");
}
FieldEdit* UiDriver::timeField() {
    return child<FieldEdit>(*w_, "timeField");
}
QLabel* UiDriver::ownCallLabel() {
    return child<QLabel>(*w_, "ownCallLabel");
}
FieldEdit* UiDriver::sentReportField() {
    return child<FieldEdit>(*w_, "sentReportField");
}
FieldEdit* UiDriver::sentNumberField() {
    return child<FieldEdit>(*w_, "sentNumberField");
}
FieldEdit* UiDriver::ownLocatorField() {
    return child<FieldEdit>(*w_, "ownLocatorField");
}
FieldEdit* UiDriver::workedCallField() {
    return child<FieldEdit>(*w_, "workedCallField");
}
FieldEdit* UiDriver::receivedReportField() {
    return child<FieldEdit>(*w_, "receivedReportField");
}
FieldEdit* UiDriver::receivedNumberField() {
    return child<FieldEdit>(*w_, "receivedNumberField");
}
FieldEdit* UiDriver::receivedLocatorField() {
    return child<FieldEdit>(*w_, "receivedLocatorField");
}
QLabel* UiDriver::bandCaption() {
    return child<QLabel>(*w_, "bandCaption");
}
QLabel* UiDriver::dateCaption() {
    return child<QLabel>(*w_, "dateCaption");
}
QLabel* UiDriver::timeCaption() {
    return child<QLabel>(*w_, "timeCaption");
}
QLabel* UiDriver::sentReportCaption() {
    return child<QLabel>(*w_, "sentReportCaption");
}
QLabel* UiDriver::sentNumberCaption() {
    return child<QLabel>(*w_, "sentNumberCaption");
}
QLabel* UiDriver::ownLocatorCaption() {
    return child<QLabel>(*w_, "ownLocatorCaption");
}
QLabel* UiDriver::workedCallCaption() {
    return child<QLabel>(*w_, "workedCallCaption");
}
QLabel* UiDriver::receivedReportCaption() {
    return child<QLabel>(*w_, "receivedReportCaption");
}
QLabel* UiDriver::receivedNumberCaption() {
    return child<QLabel>(*w_, "receivedNumberCaption");
}
QLabel* UiDriver::receivedLocatorCaption() {
    return child<QLabel>(*w_, "receivedLocatorCaption");
}
QTimer* UiDriver::clockTimer() {
    return child<QTimer>(*w_, "clockTimer");
}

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

QMenu* UiDriver::fileMenu() {
    return child<QMenu>(*w_, "fileMenu");
}
QMenu* UiDriver::searchMenu() {
    return child<QMenu>(*w_, "searchMenu");
}
QMenu* UiDriver::toolsMenu() {
    return child<QMenu>(*w_, "toolsMenu");
}
QMenu* UiDriver::settingsMenu() {
    return child<QMenu>(*w_, "settingsMenu");
}
QMenu* UiDriver::helpMenu() {
    return child<QMenu>(*w_, "helpMenu");
}
QAction* UiDriver::newLogAction() {
    return child<QAction>(*w_, "newLogAction");
}
QAction* UiDriver::openAction() {
    return child<QAction>(*w_, "openAction");
}
QAction* UiDriver::saveAction() {
    return child<QAction>(*w_, "saveAction");
}
QAction* UiDriver::saveAsAction() {
    return child<QAction>(*w_, "saveAsAction");
}
QAction* UiDriver::exitAction() {
    return child<QAction>(*w_, "exitAction");
}
QAction* UiDriver::findAction() {
    return child<QAction>(*w_, "findAction");
}
QAction* UiDriver::replaceAction() {
    return child<QAction>(*w_, "replaceAction");
}
QAction* UiDriver::checkLogAction() {
    return child<QAction>(*w_, "checkLogAction");
}
QAction* UiDriver::resultAction() {
    return child<QAction>(*w_, "resultAction");
}
QAction* UiDriver::fontAction() {
    return child<QAction>(*w_, "fontAction");
}
QAction* UiDriver::hintsOffAction() {
    return child<QAction>(*w_, "hintsOffAction");
}
QAction* UiDriver::realTimeAction() {
    return child<QAction>(*w_, "realTimeAction");
}
QAction* UiDriver::helpAction() {
    return child<QAction>(*w_, "helpAction");
}
QAction* UiDriver::aboutAction() {
    return child<QAction>(*w_, "aboutAction");
}
FindReplaceDialog* UiDriver::findDialog() {
    return child<FindReplaceDialog>(*w_, "findDialog");
}
FindReplaceDialog* UiDriver::replaceDialog() {
    return child<FindReplaceDialog>(*w_, "replaceDialog");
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
RigLink& UiDriver::rigLink() {
    return w_->rigLink();
}

KeyingLink& UiDriver::keyingLink() {
    return w_->keyingLink();
}
QAction* UiDriver::keyingAction() {
    return child<QAction>(*w_, "keyingAction");
}
HistoryLink& UiDriver::historyLink() {
    return w_->historyLink();
}
QAction* UiDriver::rigAction() {
    return child<QAction>(*w_, "rigAction");
}
QAction* UiDriver::historyAction() {
    return child<QAction>(*w_, "historyAction");
}
QAction* UiDriver::partialWindowAction() {
    return child<QAction>(*w_, "partialWindowAction");
}
PartialCallWindow& UiDriver::partialCallWindow() {
    return w_->historyLink().window();
}
bool UiDriver::locatorOffered() {
    return w_->entryRow().locatorOffered();
}

QString UiDriver::programProfilePath() {
    return w_->newLogDialog().profiles().programPath();
}

} // namespace kvist::testing
