// The main window as it stands after start-up.
#include "support/app_fixture.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "check/result_window.h"
#include "files/save_question_dialog.h"
#include "header/new_log_dialog.h"
#include "platform/translations.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <memory>

namespace kvist::testing {
namespace {

using MainWindow = AppFixture;

// Reads the window as the fixture leaves it, before the test has typed or opened anything. The
// checks are EXPECT, not ASSERT, so one run reports each value that has drifted, not just the
// first.
TEST_F(MainWindow, StartsWithTheDesignedContents) {
    EXPECT_EQ(ui.mainWindow().windowTitle(), QStringLiteral("XX0ZZQ Kvistlogg för ZRF MT, V2.06"));
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("Mycallsign"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("CW"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1400"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("599"));
    EXPECT_EQ(ui.find(entryRow::receivedReportField)->text(), QStringLiteral("599"));
    // This field starts with a single space where the worked call and own locator below start
    // empty. The selection test further down relies on that space, as an empty field would have
    // nothing to select.
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral(" "));
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    EXPECT_TRUE(ui.find(entryRow::ownLocatorField)->text().isEmpty());
    // -1 is Qt's index for "nothing chosen". The band list has its two entries from the start, yet
    // none is picked for the operator.
    EXPECT_EQ(ui.find(entryRow::bandList)->currentIndex(), -1);
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), -1);
    EXPECT_EQ(ui.find(entryRow::bandList)->count(), 2);
    EXPECT_EQ(ui.find(entryRow::bandList)->itemText(0), QStringLiteral("7000"));
    EXPECT_EQ(ui.find(entryRow::bandList)->itemText(1), QStringLiteral("3500"));
    // The two literals join into one line with fixed columns, counted from 0: mode at 11, first
    // report at 44, first number at 50, second report at 74. The blanks are therefore part of the
    // expected value, and TheExampleLineShowsALineOfTheLogsMode cuts the line at these places.
    EXPECT_EQ(ui.find(entryRow::exampleLine)->text(),
              QStringLiteral("QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 "
                             "KO18RR XX0ZZQ        599   08 JO77QQ  "));
    EXPECT_TRUE(ui.find(entryRow::exampleLine)->isReadOnly());
    EXPECT_TRUE(ui.find(entryRow::ownLocatorField)->isReadOnly());
    // As long as a call, a number and a locator may be.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->maxLength(), 13);
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->maxLength(), 6);
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->maxLength(), 10); // typing stops at 4 digits
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->maxLength(), 4);
    // The header line already in the log does not count as an unsaved change.
    EXPECT_TRUE(ui.logSaved());
    // Folder and name are joined with no separator between them, so programFolder has to end in
    // one itself.
    EXPECT_EQ(ui.programProfilePath(), paths.programFolder + QStringLiteral("CallBook.dat"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(i).isEmpty());
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panel(0)->width(), 75);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panel(1)->width(), 303);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panel(2)->width(), 50);
    // In client coordinates. The log view fills rows 0 to 232, and the received locator field
    // below ends at 581 + 84 = 665, flush with its right edge.
    // TheLogViewTakesTheWindowsHeightAndTheRowStaysUnderIt starts from the same 665 by 233, so the
    // numbers have to change together.
    EXPECT_EQ(ui.placeInClient(ui.find(mainWindow::logView)), QRect(0, 0, 665, 233));
    EXPECT_EQ(ui.placeInClient(ui.find(entryRow::bandList)).topLeft(), QPoint(9, 258));
    EXPECT_EQ(ui.placeInClient(ui.find(entryRow::receivedLocatorField)), QRect(581, 258, 84, 21));
    // The field above covers rows 258 to 278, so a caption at 280 leaves one row of pixels free
    // between them.
    EXPECT_EQ(ui.placeInClient(ui.find(entryRow::receivedLocatorCaption)).topLeft(),
              QPoint(581, 280));
    EXPECT_EQ(ui.find(mainWindow::logView)->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(MainWindow, CreatesTheSixWindowsWithOnlyTheMainOneShown) {
    EXPECT_EQ(ui.newLog().window().windowTitle(), QStringLiteral("Ny logg"));
    EXPECT_EQ(ui.saveQuestion().window().windowTitle(), QStringLiteral("Avsluta"));
    EXPECT_EQ(ui.help().window().windowTitle(), QStringLiteral("Hjälp"));
    EXPECT_EQ(ui.about().window().windowTitle(), QStringLiteral("Om Kvistlogg"));
    EXPECT_EQ(ui.result().window().windowTitle(), QStringLiteral("Resultat"));
    EXPECT_TRUE(ui.mainWindow().isVisible());
    // A braced list in a range-for needs elements of a single type, hence the cast of each address
    // to QWidget*. The object name in the message tells which window was visible, since the loop
    // shares one check.
    for (QWidget* w :
         {static_cast<QWidget*>(&ui.newLog().window()),
          static_cast<QWidget*>(&ui.saveQuestion().window()),
          static_cast<QWidget*>(&ui.help().window()), static_cast<QWidget*>(&ui.about().window()),
          static_cast<QWidget*>(&ui.result().window())})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(MainWindow, ClosingTheMainWindowEndsTheProgramWhileOtherWindowsAreOpen) {
    // With the result and help windows still open, Qt's rule about the last window closed is not
    // enough to end the loop when the main window alone goes away. Closing the main window has to
    // quit the program or take the others with it.
    QApplication::setQuitOnLastWindowClosed(true);
    ui.result().window().show();
    ui.help().window().show();
    // Run the program's event loop: closing the main window must end it. The
    // guard only keeps a broken build from hanging the suite.
    bool endedByGuard = false;
    // The zero timer fires once exec() is running. Closing the window before that would be too
    // early, because a quit request has no effect while no event loop is running.
    QTimer::singleShot(0, &ui.mainWindow(), [this] { ui.mainWindow().close(); });
    // Declared after the flag its handler writes to, so the timer is destroyed first and cannot
    // fire into a dead variable. Being local, it also cannot go off during a later test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        endedByGuard = true;
        QCoreApplication::quit();
    });
    guard.start(10000);
    QApplication::exec();
    // exec() returns in both cases, so this flag is what tells a proper end from the ten-second
    // timeout.
    EXPECT_FALSE(endedByGuard);
    EXPECT_FALSE(ui.mainWindow().isVisible());
}

TEST_F(MainWindow, TheMenuHasEveryItemWithItsCaption) {
    // Captions are compared letter for letter, including the "&" that marks the access key and the
    // trailing dots. An empty string stands for a separator. The plain literals are read as UTF-8,
    // so the file has to be saved that way for the Swedish letters to match.
    const QList<QPair<QString, QStringList>> expected = {
        {"Arkiv",
         {"Ny Logg", "Öppna...", "&Spara", "Spara som...", "Exportera ADIF...", "", "Avsluta"}},
        {"&Sök", {"Sök...", "Ersätt..."}},
        {"Verktyg", {"Kolla Loggen", "Resultat", "Översikt", "Granska loggen..."}},
        {"Inställningar",
         {"Teckensnitt...", "", "Stäng Popup hjälpen", "Realtid", "Rigg...", "Anropshistorik...",
          "Kontroll", "Nyckling..."}},
        {"Hjälp", {"Hjälp", "", "Om..."}},
    };
    const QList<QAction*> menus = ui.mainWindow().menuBar()->actions();
    // Has to stop the test on a mismatch, because the loop uses the index of a real menu to look
    // into the expected list.
    ASSERT_EQ(menus.size(), expected.size());
    for (int m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        // Collects the menu in order, so an item that is missing, added or moved fails the
        // comparison. A separator becomes a null QString, which Qt treats as equal to the "" in
        // the table.
        QStringList items;
        for (QAction* a : menus[m]->menu()->actions())
            items << (a->isSeparator() ? QString() : a->text());
        EXPECT_EQ(items, expected[m].second);
    }
    EXPECT_TRUE(ui.find(mainWindow::realTimeAction)->isCheckable());
    EXPECT_FALSE(ui.find(mainWindow::realTimeAction)->isChecked());
    // "Stäng Popup hjälpen" is a plain command and not a switch.
    // ClosingPopupHintsSilencesAllButTimeAndSentReport triggers it twice to show that it does not
    // turn the hints back on.
    EXPECT_FALSE(ui.find(mainWindow::hintsOffAction)->isCheckable());
    EXPECT_EQ(ui.find(mainWindow::saveAction)->text(), QStringLiteral("&Spara"));
    EXPECT_EQ(ui.find(mainWindow::saveAsAction)->text(), QStringLiteral("Spara som..."));
}

// Selected text is replaced by the first key typed, which is handy on arrival from another field
// but would wipe a value the user clicked into to correct.
TEST_F(MainWindow, EditFieldsSelectTheirTextOnEntryButNotOnAClick) {
    ui.find(entryRow::receivedNumberField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Tab);
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->selectedText(), QStringLiteral(" "));
    // QLineEdit by itself selects on Tab, Backtab and shortcut focus, but not for this reason. The
    // selection expected here has to come from the program.
    ui.find(entryRow::sentNumberField)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->selectedText(), QStringLiteral("1"));
    // Focus goes elsewhere first, so that the click below really enters the time field.
    ui.find(mainWindow::logView)->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(ui.find(entryRow::timeField), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(ui.find(entryRow::timeField)->hasFocus());
    EXPECT_TRUE(ui.find(entryRow::timeField)->selectedText().isEmpty());
}

TEST_F(MainWindow, AFieldComingBackFromAMenuOrAnotherWindowKeepsWhatWasTyped) {
    // The field is entered while still empty, so entry selects nothing and the letters typed next
    // simply build up.
    ui.find(entryRow::workedCallField)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    type(ui.find(entryRow::workedCallField), QStringLiteral("sm5"));

    // A menu opened and closed again (to switch on "Realtid", say).
    ui.find(mainWindow::settingsMenu)->popup(ui.mainWindow().mapToGlobal(QPoint(100, 0)));
    ASSERT_TRUE(ui.find(mainWindow::settingsMenu)->isVisible());
    ui.find(mainWindow::settingsMenu)->close();
    ASSERT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    // Were the text selected again here, the "x" typed next would replace it and leave "X" instead
    // of "SM5X". The capitals show that the field turns typed letters into upper case.
    EXPECT_FALSE(ui.find(entryRow::workedCallField)->hasSelectedText());
    type(ui.find(entryRow::workedCallField), QStringLiteral("x"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5X"));

    // A message box of the program, or another program's window, in between.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(ui.find(entryRow::workedCallField)->hasFocus());
    QApplication::setActiveWindow(&ui.mainWindow());
    ASSERT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    EXPECT_FALSE(ui.find(entryRow::workedCallField)->hasSelectedText());
    type(ui.find(entryRow::workedCallField), QStringLiteral("yz"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5XYZ"));

    // Entering a field is still what selects its text.
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("12"));
    // The cursor stands at the end of "SM5XYZ", and from there the right arrow moves on to the
    // received number. That counts as entering, so the "12" is selected.
    key(ui.find(entryRow::workedCallField), Qt::Key_Right);
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->selectedText(), QStringLiteral("12"));
}

// By default QPlainTextEdit answers Shift+Enter with a line separator character inside the same
// paragraph. It looks like a new line, but the log would still hold one. The test demands a real
// line break.
TEST_F(MainWindow, ShiftEnterInTheLogViewBreaksTheLineAsTheFileWillHoldIt) {
    ui.find(mainWindow::logView)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui.find(mainWindow::logView), Qt::Key_End, Qt::ControlModifier);
    // Return and the keypad's Enter are separate key codes in Qt, so both are tried.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(ui.find(mainWindow::logView), k, Qt::ShiftModifier);
        // The number is the line count just after the break, when the new line is still empty and
        // not yet counted: 1 in the first round, 2 in the second. A break that did not split the
        // line would leave the count at 1 and give "SOAPBOX: 1" twice.
        type(ui.find(mainWindow::logView), QStringLiteral("SOAPBOX: %1").arg(ui.lines().count()));
    }
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nSOAPBOX: 1\nSOAPBOX: 2"));
    EXPECT_EQ(ui.lines().count(), 3);
    // Lines count from 0, so index 1 is the first line typed here, right after START-OF-LOG.
    EXPECT_EQ(ui.lines().line(1), u"SOAPBOX: 1");

    // What is shown is what the file gets.
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    // The view parts lines with "\n", the file with "\r\n". Three lines give two breaks, and
    // nothing follows the last line.
    EXPECT_EQ(fileBytes(inWork(QStringLiteral("Backup.log"))),
              QByteArray("START-OF-LOG: 2.0\r\nSOAPBOX: 1\r\nSOAPBOX: 2"));
}

TEST_F(MainWindow, TheExampleLineShowsALineOfTheLogsMode) {
    // A phone log opened: its example line has the phone report; a CW log
    // opened after it brings the CW line back.
    for (const char* file : {"check_clean_ph.log", "xz9k_mt0703_cw.log"}) {
        SCOPED_TRACE(file);
        // The answer is set before the action is triggered, as the open dialog asks for it while
        // the trigger is still running.
        dialogs.answerOpen(QStringLiteral(KVIST_TEST_DATA "/") + QLatin1String(file));
        ui.find(mainWindow::openAction)->trigger();
        const QString mode = ui.find(entryRow::modeLabel)->text();
        const QString report = ui.find(entryRow::sentReportField)->text();
        const QString example = ui.find(entryRow::exampleLine)->text();
        // The example is compared with what the row itself shows after opening, so the same checks
        // serve both modes.
        EXPECT_EQ(example.mid(11, 2), mode);
        // Both reports fill four columns. A report of 59 has to give "59" and two blanks, so a
        // digit left over from 599 is caught, as is a line that closed up when the report got
        // shorter.
        EXPECT_EQ(example.mid(44, 4), report.leftJustified(4));
        EXPECT_EQ(example.mid(74, 4), report.leftJustified(4));
        EXPECT_EQ(example.mid(49, 3), QStringLiteral(" 10")) << "the number in its columns";
        EXPECT_EQ(ui.find(entryRow::exampleLine)->cursorPosition(), 0) << "shown from its start";
    }
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("CW"));
}

TEST_F(MainWindow, TheMenusUsualKeysWorkFromTheRowAndTheLogViewAndShowInTheMenus) {
    struct Case {
        ControlName<QAction> action;
        QKeySequence keys;
    };
    const Case cases[] = {
        {mainWindow::newLogAction, QKeySequence(QStringLiteral("Ctrl+N"))},
        {mainWindow::openAction, QKeySequence(QStringLiteral("Ctrl+O"))},
        {mainWindow::saveAction, QKeySequence(QStringLiteral("Ctrl+S"))},
        {mainWindow::findAction, QKeySequence(QStringLiteral("Ctrl+F"))},
        {mainWindow::replaceAction, QKeySequence(QStringLiteral("Ctrl+H"))},
        {mainWindow::exitAction, QKeySequence(QStringLiteral("Ctrl+Q"))},
    };
    QWidget* call = ui.find(entryRow::workedCallField);
    QWidget* log = ui.find(mainWindow::logView);
    // Each shortcut is pressed from the call field and from the log view, since both are text
    // editors that could take the key for themselves. The exit command comes last in the table.
    for (const Case& c : cases) {
        QAction* a = ui.find(c.action);
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_EQ(a->shortcut(), c.keys);
        for (QWidget* at : {call, log}) {
            // Repeated in each round because the command before may have closed the main window or
            // moved the activation. Key presses reach shortcuts only in the active window.
            ui.mainWindow().show();
            ui.mainWindow().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
            at->setFocus(Qt::OtherFocusReason);
            const QString before = logText();
            // What each command then asks is answered as cancelled.
            if (a == ui.find(mainWindow::openAction))
                dialogs.answerOpen(std::nullopt);
            if (a == ui.find(mainWindow::saveAction))
                dialogs.answerSave(std::nullopt);
            // A new spy for each key press, so its count starts at zero. Exactly one is expected:
            // none would mean the editor swallowed the key.
            QSignalSpy triggered(a, &QAction::triggered);
            QTest::keyClick(at, static_cast<Qt::Key>(c.keys[0].key()),
                            c.keys[0].keyboardModifiers());
            EXPECT_EQ(triggered.count(), 1) << at->objectName().toStdString();
            EXPECT_EQ(logText(), before) << "the key typed nothing";
            // Puts away whatever the command opened, so that it cannot take the focus or the keys
            // of the next round. Menus are top-level widgets in Qt as well and are left alone.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &ui.mainWindow() && w->isVisible() && !w->inherits("QMenu"))
                    w->hide();
        }
    }
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    // The exit command ran last, so the window is brought back before the menus are looked at.
    ui.mainWindow().show();
    // The menus show them beside the items.
    for (const Case& c : cases)
        EXPECT_FALSE(ui.find(c.action)->shortcut().toString(QKeySequence::NativeText).isEmpty());
}

TEST_F(MainWindow, CtrlYRedoesInTheLogViewAsCtrlShiftZDoes) {
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    type(view, QStringLiteral("\rSOAPBOX: x"));
    const QString typed = logText();
    // Each round undoes one step and redoes it, which restores the full text, so the second
    // shortcut starts from the same state as the first.
    for (const QKeySequence& redo :
         {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}) {
        SCOPED_TRACE(redo.toString().toStdString());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        // Undo must really have changed the text. Otherwise the comparison after the redo would
        // hold even if the redo key did nothing.
        ASSERT_NE(logText(), typed);
        QTest::keyClick(view, static_cast<Qt::Key>(redo[0].key()), redo[0].keyboardModifiers());
        EXPECT_EQ(logText(), typed);
    }
}

TEST_F(MainWindow, TheLogViewTakesTheWindowsHeightAndTheRowStaysUnderIt) {
    QPlainTextEdit* log = ui.find(mainWindow::logView);
    // Whole lines that fit at the designed size; the division drops a partly visible one. Taken
    // before any resizing, to compare with the taller windows below.
    const int lines = log->viewport()->height() / log->fontMetrics().lineSpacing();
    const int designHeight = ui.mainWindow().height();
    // Nothing of the row lies outside it, under the status bar.
    QWidget* row = ui.find(entryRow::exampleLine)->parentWidget();
    // Direct children only, because geometry() is relative to the parent and would not be
    // comparable with the row's height for deeper ones. QRect::bottom() is the last row inside, so
    // a widget of height 21 at the top ends at 20, hence the "- 1".
    for (const QWidget* w : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_LE(w->geometry().bottom(), row->height() - 1) << w->objectName().toStdString();
    EXPECT_LE(ui.placeInClient(row).bottom(), ui.mainWindow().centralWidget()->height() - 1);
    // Going back to 0 between the two larger sizes shows that the layout shrinks again as well as
    // grows.
    for (int taller : {300, 0, 120}) {
        SCOPED_TRACE(taller);
        // At 300 the window becomes 835 wide, and the log view has to become 815 by 533. All the
        // extra height goes to the view, while the row keeps its own height and moves down.
        ui.mainWindow().resize(685 + taller / 2, designHeight + taller);
        // Lets pending layout work finish before positions are measured.
        QApplication::processEvents();
        const QRect view = ui.placeInClient(log);
        EXPECT_EQ(view.height(), 233 + taller);
        EXPECT_EQ(view.width(), 665 + taller / 2);
        // The example line right under it, the fields and their captions
        // below that, and the status bar under them all.
        const QRect example = ui.placeInClient(ui.find(entryRow::exampleLine));
        EXPECT_EQ(example.top(), view.bottom() + 1);
        EXPECT_EQ(ui.placeInClient(ui.find(entryRow::bandList)).top(), 258 + taller);
        const QRect caption = ui.placeInClient(ui.find(entryRow::receivedLocatorCaption));
        const QWidget* client = ui.mainWindow().centralWidget();
        EXPECT_LE(caption.bottom(), client->height());
        // The status bar and the client area are both mapped to the main window, so that their
        // heights are measured from the same origin.
        EXPECT_GE(ui.find(mainWindow::statusBar)->mapTo(&ui.mainWindow(), QPoint(0, 0)).y(),
                  client->mapTo(&ui.mainWindow(), QPoint(0, client->height())).y());
        // At the designed size the number of lines is merely equal, so "more" is asked only of the
        // taller windows.
        if (taller > 0) {
            EXPECT_GT(log->viewport()->height() / log->fontMetrics().lineSpacing(), lines)
                << "more lines of the log in sight";
        }
    }
}

TEST_F(MainWindow, ClosingPopupHintsSilencesAllButTimeAndSentReport) {
    EXPECT_TRUE(ui.hintShownFor(ui.find(entryRow::workedCallField)));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->toolTip(),
              QStringLiteral("Mottagen anropssignal"));
    ui.find(mainWindow::hintsOffAction)->trigger();
    EXPECT_FALSE(ui.hintsOn());
    EXPECT_FALSE(ui.find(mainWindow::hintsOffAction)->isChecked());
    // A hint request on a silenced control is swallowed; the time field's goes through.
    QToolTip::hideText();
    // The request is built by hand, with the point in both widget and screen coordinates, so the
    // test need not hover and wait for Qt's delay.
    QHelpEvent onCall(QEvent::ToolTip, QPoint(5, 5),
                      ui.find(entryRow::workedCallField)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ui.find(entryRow::workedCallField), &onCall);
    EXPECT_FALSE(QToolTip::isVisible());
    QHelpEvent onTime(QEvent::ToolTip, QPoint(5, 5),
                      ui.find(entryRow::timeField)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ui.find(entryRow::timeField), &onTime);
    EXPECT_TRUE(QToolTip::isVisible());
    // Comparing the text makes sure the visible tip is the time field's own and not one left from
    // another control.
    EXPECT_EQ(QToolTip::text(), ui.find(entryRow::timeField)->toolTip());
    QToolTip::hideText();
    EXPECT_TRUE(ui.hintShownFor(ui.find(entryRow::sentReportField)));
    ui.find(mainWindow::hintsOffAction)->trigger();
    EXPECT_FALSE(ui.hintsOn()) << "the item does not toggle";
}

} // namespace
} // namespace kvist::testing

namespace kvist::testing {
namespace {

TEST_F(MainWindow, TheLogViewsContextMenuSpeaksSwedish) {
    // The translations as the program installs them at start; gone again at
    // the end of this test.
    std::unique_ptr<QTranslator> qt(installSwedishTranslation(*QCoreApplication::instance()));
    // Qt asks the translator installed last first, so where both catalogues have a text, the
    // program's own wins. Swapping these two lines would reverse that.
    std::unique_ptr<QTranslator> own(installOwnQtTranslation(*QCoreApplication::instance()));
    ASSERT_TRUE(own) << "the program's own catalogue is not built in";
    loadLog(QStringLiteral("START-OF-LOG: 2.0"));
    ui.mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.mainWindow()));
    ui.find(mainWindow::logView)->setFocus();
    ui.find(mainWindow::logView)->selectAll();

    // A right click in the log view.
    QWidget* area = ui.find(mainWindow::logView)->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                            area->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(area, &click);
    // Works because the menu is shown without blocking: sendEvent() returns while it is still
    // open, and it is then the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // Qt puts the shortcut after a tab in the item's text, so "&Kopiera", a tab and "Ctrl+C" is
    // cut to "&Kopiera". The comparison then does not depend on how a platform writes its keys.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0); // without the keys
    // The texts are copied out before this, as the menu may delete itself once closed. It is
    // closed ahead of the check so that no popup stays open.
    menu->close();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Ångra"), QStringLiteral("&Gör om"),
                                  QStringLiteral("Klipp &ut"), QStringLiteral("&Kopiera"),
                                  QStringLiteral("Klistra &in"), QStringLiteral("Ta bort"),
                                  QStringLiteral("Markera allt")}));
}

} // namespace
} // namespace kvist::testing
