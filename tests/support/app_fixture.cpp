/*
 * Builds the main window in temporary folders, hands it to the test and takes it down again. SetUp
 * fills in the paths before start creates the window from them, and restart drops that window and
 * calls start again with the same folders, dialogs and clock. `ui` works through `window` itself,
 * so it reaches the new window after a restart. The typing helpers send key events, while loadLog
 * and prepareRow set contents directly.
 */
#include "support/app_fixture.h"

#include "platform/qt_text.h"
#include "review/review_link.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace kvist::testing {

AppFixture::AppFixture() = default;

// The old current folder is noted before it is changed, so that TearDown can go back to it.
void AppFixture::SetUp() {
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(programDir.isValid());
    savedCurrent = QDir::currentPath();
    QDir::setCurrent(work.path());
    paths.programFolder = programDir.path() + QLatin1Char('/');
    paths.dataFolder = programDir.path() + QStringLiteral("/userdata/");
    paths.settingsFile = programDir.path() + QStringLiteral("/settings/Kvistlogg.conf");
    start();
}

void AppFixture::start() {
    window = std::make_unique<MainWindow>(dialogs, clock, paths);
    // Whatever the test machine's clock: synchronised, and no time service
    // asked. A test of the clock's notice sets its own.
    window->reviewLink().clockWatch().setSources(
        [] { return review::KernelClockReading{}; },
        [](const ClockWatch::ServerAnswer& answer) { answer(std::nullopt); });
    ui.mainWindow().show();
    // The windows remembered open beside it open once it is up; the
    // offscreen platform hands each window it shows the keyboard (a window
    // manager does not), so the main window takes it back after them.
    QCoreApplication::processEvents();
    ui.mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
}

void AppFixture::restart() {
    ui.setLogSaved(true);
    // The old window must be gone before start runs. Assigning the new one over it would construct
    // the second program while the first was still alive.
    window.reset();
    start();
}

void AppFixture::TearDown() {
    if (checkDialogsUsed) {
        EXPECT_EQ(dialogs.unexpectedCount(), 0) << "a dialog was shown without a queued answer";
        EXPECT_EQ(dialogs.unusedAnswers(), 0) << "a queued dialog answer was never used";
    }
    // Let the program go without asking.
    ui.setLogSaved(true);
    // The window goes first, so whatever it does while closing still happens in the test's own
    // current folder.
    window.reset();
    QDir::setCurrent(savedCurrent);
}

QString AppFixture::inWork(const QString& name) const {
    return work.filePath(name);
}

// A file that can't be opened gives the same empty result as an empty file.
QByteArray AppFixture::fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString AppFixture::logText() {
    return ui.find(mainWindow::logView)->toPlainText();
}

void AppFixture::key(QWidget* w, int k, Qt::KeyboardModifiers mods) {
    QTest::keyClick(w, static_cast<Qt::Key>(k), mods);
}

void AppFixture::type(QWidget* w, const QString& text) {
    // Goes by UTF-16 unit: 'Q' takes the first branch, 'Å' (U+00C5) the second. A character
    // outside the basic plane would arrive as two halves.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void AppFixture::typeQso(const QString& call, const QString& number, const QString& locator) {
    QWidget* callField = ui.find(entryRow::workedCallField);
    if (!callField->hasFocus())
        callField->setFocus(Qt::OtherFocusReason);
    // The focused widget is asked for anew for each part, since the Return ending one part may
    // move the keyboard. An empty part sends only the Return.
    for (const QString& part : {call, number, locator}) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            ADD_FAILURE() << "no control has the keyboard to type \"" << part.toStdString()
                          << "\" into";
            return;
        }
        type(at, part + QLatin1Char('\r'));
    }
}

void AppFixture::loadLog(const QString& text) {
    loadLog(fromQ(text));
}

// Marked as saved after the text is set, so that setting it can't leave the log looking changed.
void AppFixture::loadLog(TextView text) {
    ui.lines().setText(Text(text));
    ui.setLogSaved(true);
}

void AppFixture::prepareRow(const QString& myCall) {
    ui.find(entryRow::ownCallLabel)->setText(myCall);
    ui.find(entryRow::bandList)->setCurrentIndex(1);
    ui.find(entryRow::dateList)->setCurrentIndex(0);
    ui.find(entryRow::timeField)->setText(QStringLiteral("1408"));
    ui.find(entryRow::ownLocatorField)->setText(QStringLiteral("KO18RR"));
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("10"));
}

} // namespace kvist::testing
