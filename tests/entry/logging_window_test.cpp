// Logging a QSO with Enter in the received-locator field, driven through the
// real widgets.
#include "support/app_fixture.h"

#include "platform/refusal.h"
#include "platform/widgets.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace kvist::testing {
namespace {

// Fills the entry row through its widgets, presses Return in the received-locator field and reads
// the outcome back from the log text, Backup.log, the status bar, field colours, focus, beeps and
// message boxes. An accepted row adds a line and moves the sent number on; a refused one leaves
// log and row as they were, yet the backup is written either way when the file can be. The log
// starts as a single header line, so a line count of 1 means that nothing was logged. GoogleTest
// builds a new fixture for each test, so only the loops inside a test have to put the row right
// between cases.
class Logging : public AppFixture {
  protected:
    // Latin-1 turns each byte into the character of the same value, so CR and LF come through
    // unchanged and the comparisons see the file's real line ends.
    QString backup() { return QString::fromLatin1(fileBytes(inWork("Backup.log"))); }
    // The log text as a file holds it (Latin letters only here).
    static QByteArray cp1252Log(QString text) {
        // replace() works in place, which is why the text is taken by value: the caller's string
        // keeps its plain line feeds.
        return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1();
    }
};

// Follows one accepted row through everything it touches, then logs a second one to show that the
// row really was left ready. The sent number goes from 10 to 11 to 12 without being typed.
TEST_F(Logging, AQsoLandsInTheLogAndTheBackupAndTheRowIsReadyForTheNext) {
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    // The columns are fixed: numbers end in the same column whatever their length, so 8 stands
    // with four blanks after the report and 123 further down with two.
    const QString line = QStringLiteral("QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 "
                                        "KO18RR XX0ZZQ        599    8 JO77QQ");
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\n") + line);
    // Same text as in the view, but with CR LF between the lines; neither form has a line break
    // after the last line.
    EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0\r\n") + line);
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->text().isEmpty());
    EXPECT_TRUE(ui.find(entryRow::receivedNumberField)->text().isEmpty());
    EXPECT_TRUE(ui.find(entryRow::receivedLocatorField)->text().isEmpty());
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    EXPECT_FALSE(ui.find(mainWindow::logView)->textCursor().hasSelection());
    // A text cursor counts the break between two lines as one position, just as the text has one
    // line feed there, so the text's size is the position after its last character.
    EXPECT_EQ(ui.find(mainWindow::logView)->textCursor().position(), logText().size())
        << "the log's end in view";
    // Writing the backup does not count as saving the log.
    EXPECT_FALSE(ui.logSaved());
    // Panel 0 holds the number of lines in the log, header included: one header and one QSO give
    // 2.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=2"));
    // What carries over to the next QSO.
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1408"));
    EXPECT_EQ(ui.find(entryRow::bandList)->currentText(), QStringLiteral("3500"));
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), 0);

    // A locator of four characters is accepted as well as one of six.
    typeQso("SM5ABC", "123", "JO89");
    EXPECT_EQ(ui.lines().count(), 3);
    EXPECT_TRUE(logText().endsWith(QStringLiteral("SM5ABC        599  123 JO89")));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("12"));
}

TEST_F(Logging, TheLocatorFieldsSingleBlankIsReplacedByTyping) {
    prepareRow();
    ui.find(entryRow::receivedNumberField)->setFocus(Qt::OtherFocusReason);
    // Tab matters here: a Qt line edit selects its whole text when Tab brings the focus, so the
    // first letter typed takes the blank's place. Focus given with OtherFocusReason does not
    // select.
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Tab);
    ASSERT_TRUE(ui.find(entryRow::receivedLocatorField)->hasFocus());
    type(ui.find(entryRow::receivedLocatorField), "jo77qq");
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral("JO77QQ"))
        << "upper case, the blank replaced";
}

// Each case starts from a row that would be logged and spoils one field, so the refusal can only
// come from that field.
TEST_F(Logging, RefusedRowsLogNothingButStillWriteTheBackup) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get the driver as an
        // argument instead.
        void (*spoil)(UiDriver&);
    };
    const Case cases[] = {
        {"mode", [](UiDriver& ui) { ui.find(entryRow::modeLabel)->setText(QStringLiteral("FM")); }},
        {"short call",
         [](UiDriver& ui) { ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX")); }},
        {"no date", [](UiDriver& ui) { ui.find(entryRow::dateList)->setCurrentIndex(-1); }},
        {"no band", [](UiDriver& ui) { ui.find(entryRow::bandList)->setCurrentIndex(-1); }},
        {"letters in number",
         [](UiDriver& ui) {
             // Set directly and not typed, so the rule is tested on Enter whatever the field does
             // with single keys.
             ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("1x"));
         }},
        {"sent report",
         [](UiDriver& ui) { ui.find(entryRow::sentReportField)->setText(QStringLiteral("59")); }},
        {"sent number", [](UiDriver& ui) { ui.find(entryRow::sentNumberField)->clear(); }},
        {"received report",
         [](UiDriver& ui) {
             ui.find(entryRow::receivedReportField)->setText(QStringLiteral("5"));
         }},
        {"short locator",
         [](UiDriver& ui) {
             // Three characters, between nothing and the shortest form accepted in these tests,
             // the four of JO89.
             ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO7"));
         }},
        {"no hour of a day",
         [](UiDriver& ui) { ui.find(entryRow::timeField)->setText(QStringLiteral("2400")); }},
        {"no minute of an hour",
         [](UiDriver& ui) { ui.find(entryRow::timeField)->setText(QStringLiteral("1460")); }},
        {"short time",
         [](UiDriver& ui) { ui.find(entryRow::timeField)->setText(QStringLiteral("140")); }},
    };
    // 2400 and 1460 have the right four digits and fail on value alone, the hour being past 23 and
    // the minute past 59; 140 fails on length.
    for (const Case& c : cases) {
        // Removed before the Enter, so the backup read further down was written in this case and
        // is not left over from the one before.
        QFile::remove(inWork("Backup.log"));
        prepareRow();
        // Mode and reports are among the things the cases spoil, so they are set anew each time;
        // an FM left from the first case would stop every later row for the wrong reason.
        ui.find(entryRow::modeLabel)->setText(QStringLiteral("CW"));
        ui.find(entryRow::sentReportField)->setText(QStringLiteral("599"));
        ui.find(entryRow::receivedReportField)->setText(QStringLiteral("599"));
        ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
        ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("8"));
        ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
        // Emptied so that the line count checked below must have been put there by this Enter.
        ui.find(mainWindow::statusBar)->setPanelText(0, QString());
        c.spoil(ui);
        // Taken after the spoiling and right before the Enter, so a difference can only come from
        // the key.
        const QString before = logText();
        ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
        key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
        EXPECT_EQ(logText(), before) << c.name;
        // A refused row leaves the log counted as saved, although the backup has just been
        // written.
        EXPECT_TRUE(ui.logSaved()) << c.name;
        EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0")) << c.name;
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=1"))
            << c.name;
        EXPECT_FALSE(ui.find(entryRow::receivedLocatorField)->text().isEmpty())
            << c.name << ": the row keeps its contents";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "refusals are silent";
}

// Takes one field through three states: empty, filled with something that is no locator, and
// mended. The refusal must show in colour, status text, sound and accessible description at once,
// and go away again without a message box.
TEST_F(Logging, ARefusedEnterShowsTheFieldThatStopsTheRowAndSaysWhy) {
    // The operator's way into the fault: the call, Enter, the number, Enter,
    // and Enter on the still empty locator.
    prepareRow();
    FieldEdit* call = ui.find(entryRow::workedCallField);
    FieldEdit* locator = ui.find(entryRow::receivedLocatorField);
    call->setFocus(Qt::OtherFocusReason);
    type(call, QStringLiteral("sk5oyx"));
    key(call, Qt::Key_Return);
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("6"));
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Return);
    // Return in the number field has to bring the keyboard here; the steps below press Return in
    // the locator and would mean little otherwise.
    ASSERT_TRUE(locator->hasFocus());
    // Leaves nothing at all in the field, so the reason is that the locator is missing and not
    // that its content is wrong.
    locator->clear();
    // Beeps are compared with this starting count, so any sounded on the way here do not matter.
    const int beeps = dialogs.beeps();
    key(locator, Qt::Key_Return);
    EXPECT_EQ(ui.lines().count(), 1) << "nothing logged";
    EXPECT_EQ(fieldColor(locator), kRed);
    EXPECT_TRUE(locator->hasFocus());
    // Panel 1 carries the reason for a refusal, while panel 0 keeps the line count.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QStringLiteral("Mottagen LOC saknas"));
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    // The reason is put in front of the field's own description, so a screen reader says it first.
    EXPECT_TRUE(
        locator->accessibleDescription().startsWith(QStringLiteral("Mottagen LOC saknas. ")));
    EXPECT_EQ(refusalOf(locator), QStringLiteral("Mottagen LOC saknas"));
    // What a screen reader reads out for the field.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(locator);
    // Stops the test here because the next check goes through the pointer.
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Description),
              QStringLiteral("Mottagen LOC saknas. Mottagen lokator"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no box to close in the middle of a contest";

    // The next QSO's call typed on there by mistake: named, still red, and
    // the keyboard stays.
    type(locator, QStringLiteral("se4jgw"));
    key(locator, Qt::Key_Return);
    EXPECT_EQ(ui.lines().count(), 1);
    // Six characters is a right length, but a locator has two letters, two digits and two letters,
    // and here a J stands where the second digit should be. The text is named in upper case
    // although it was typed in lower.
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1),
              QStringLiteral("SE4JGW är ingen lokator"));
    EXPECT_EQ(fieldColor(locator), kRed);
    EXPECT_TRUE(locator->hasFocus());
    EXPECT_EQ(dialogs.beeps(), beeps + 2);
    // 1234 lacks the leading letters; 12SE3Y has six characters but digits and letters in the
    // wrong places.
    for (const char* notLocators : {"1234", "12SE3Y"}) {
        // A refused field keeps its text, so it has to be selected for the typing to replace it
        // and not add to it.
        locator->selectAll();
        type(locator, QLatin1String(notLocators));
        key(locator, Qt::Key_Return);
        EXPECT_EQ(ui.lines().count(), 1) << notLocators;
    }

    // Mended, the QSO is logged, the red and the note go.
    locator->selectAll();
    type(locator, QStringLiteral("jo89xq"));
    // The change alone takes the red away, before Enter has judged the new text.
    EXPECT_EQ(fieldColor(locator), kWhite) << "a changed field is no longer refused";
    key(locator, Qt::Key_Return);
    ASSERT_EQ(ui.lines().count(), 2);
    EXPECT_TRUE(logText().endsWith(QStringLiteral("SK5OYX        599    6 JO89XQ")));
    EXPECT_TRUE(ui.find(mainWindow::statusBar)->panelText(1).isEmpty());
    EXPECT_FALSE(locator->accessibleDescription().contains(QStringLiteral("lokator ")));
    EXPECT_TRUE(refusalOf(locator).isEmpty());
    // Four refused Enters gave four beeps: the empty field, SE4JGW, 1234 and 12SE3Y. The Enter
    // that logged the QSO gave none.
    EXPECT_EQ(dialogs.beeps(), beeps + 4);
}

// Checks that the reason, the red and the keyboard all land on the field at fault, even though
// Enter is pressed in the locator field each time.
TEST_F(Logging, EachRefusalMarksItsOwnField) {
    struct Case {
        const char* name;
        void (*spoil)(UiDriver&);
        // Typed as a plain QWidget so that one table can name labels, lists and edit fields alike;
        // colour and refusal are read from any of them.
        ControlName<QWidget> field;
        QString reason;
        // False for the station's own call and locator: they are marked, but the keyboard does not
        // go to them, and their reason names the menu item Arkiv - Ny Logg instead.
        bool takesTheKeyboard = true;
    };
    // The row's controls by their names, as widgets.
    auto named = [](const char* n) { return ControlName<QWidget>{n}; };
    // The reasons come in two forms: an empty field is said to be missing ("saknas"), while a
    // filled one is quoted with what it fails to be, as in "1460 är ingen tid".
    const Case cases[] = {
        {"no own call",
         [](UiDriver& ui) {
             ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("Mycallsign"));
         },
         named(entryRow::ownCallLabel.text),
         QStringLiteral("Mycallsign är ingen anropssignal (Arkiv - Ny Logg)"), false},
        {"no own locator", [](UiDriver& ui) { ui.find(entryRow::ownLocatorField)->clear(); },
         named(entryRow::ownLocatorField.text), QStringLiteral("Egen LOC saknas (Arkiv - Ny Logg)"),
         false},
        {"a call without a digit",
         [](UiDriver& ui) { ui.find(entryRow::workedCallField)->setText(QStringLiteral("SMABC")); },
         named(entryRow::workedCallField.text), QStringLiteral("SMABC är ingen anropssignal")},
        {"no date", [](UiDriver& ui) { ui.find(entryRow::dateList)->setCurrentIndex(-1); },
         named(entryRow::dateList.text), QStringLiteral("Datum saknas")},
        {"no band", [](UiDriver& ui) { ui.find(entryRow::bandList)->setCurrentIndex(-1); },
         named(entryRow::bandList.text), QStringLiteral("Frekvens saknas")},
        {"no time of day",
         [](UiDriver& ui) { ui.find(entryRow::timeField)->setText(QStringLiteral("1460")); },
         named(entryRow::timeField.text), QStringLiteral("1460 är ingen tid")},
        {"a phone report in CW",
         [](UiDriver& ui) { ui.find(entryRow::sentReportField)->setText(QStringLiteral("59")); },
         named(entryRow::sentReportField.text), QStringLiteral("59 är ingen rapport i CW")},
        {"no sent number", [](UiDriver& ui) { ui.find(entryRow::sentNumberField)->clear(); },
         named(entryRow::sentNumberField.text), QStringLiteral("Sänt Nr saknas")},
        {"no received number",
         [](UiDriver& ui) { ui.find(entryRow::receivedNumberField)->clear(); },
         named(entryRow::receivedNumberField.text), QStringLiteral("Mottaget Nr saknas")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareRow();
        ui.find(entryRow::sentReportField)->setText(QStringLiteral("599"));
        ui.find(entryRow::receivedReportField)->setText(QStringLiteral("599"));
        ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
        ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("8"));
        ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
        c.spoil(ui);
        // The keyboard starts in the locator, so a field that has it after the Enter was given it
        // by the refusal.
        ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
        key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
        QWidget* field = ui.find(c.field);
        // No case logs anything, so the header stays the only line through the whole loop.
        EXPECT_EQ(ui.lines().count(), 1);
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), c.reason);
        EXPECT_EQ(refusalOf(field), c.reason);
        EXPECT_EQ(fieldColor(field), kRed);
        EXPECT_EQ(field->hasFocus(), c.takesTheKeyboard);
        // Put right for the next case.
        prepareRow();
        // The casts give the braced list a single element type. Both widgets are cleared in every
        // round, whether or not this case marked them.
        for (QWidget* w : {static_cast<QWidget*>(ui.find(entryRow::ownCallLabel)),
                           static_cast<QWidget*>(ui.find(entryRow::ownLocatorField))})
            clearRefusal(w);
    }
}

// Runs without prepareRow(), so Enter meets a row nobody has filled in; the backup then holds the
// header alone.
TEST_F(Logging, EnterWithEverythingEmptyStillRewritesTheBackup) {
    ui.find(entryRow::receivedLocatorField)->clear();
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0"));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=1"));
    EXPECT_EQ(ui.lines().count(), 1);
}

// Leaves out prepareRow() so that no date or band is chosen at the start. The colours are read
// after a key in the locator field, which is why a letter is typed after each choice. Date and
// band are judged apart: with the date chosen, the band is still red.
TEST_F(Logging, MissingDateAndBandTurnRedAtAKeyAndWhiteOnceChosen) {
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    type(ui.find(entryRow::receivedLocatorField), "J");
    EXPECT_EQ(fieldColor(ui.find(entryRow::dateList)), kRed);
    EXPECT_EQ(fieldColor(ui.find(entryRow::bandList)), kRed);
    ui.find(entryRow::dateList)->setCurrentIndex(2);
    type(ui.find(entryRow::receivedLocatorField), "O");
    EXPECT_EQ(fieldColor(ui.find(entryRow::dateList)), kWhite);
    EXPECT_EQ(fieldColor(ui.find(entryRow::bandList)), kRed);
    ui.find(entryRow::bandList)->setCurrentIndex(0);
    type(ui.find(entryRow::receivedLocatorField), "7");
    EXPECT_EQ(fieldColor(ui.find(entryRow::bandList)), kWhite);
}

TEST_F(Logging, ATimeThatIsNoTimeOfDayIsMarkedAndLogsNothing) {
    prepareRow();
    ui.find(entryRow::timeField)->setText(QStringLiteral("1400"));
    ui.find(entryRow::timeField)->setFocus(Qt::OtherFocusReason);
    // With the caret after the 4, Backspace leaves 100 and the 7 goes in after the 1, giving 1700.
    // The field must put up with three digits on the way.
    ui.find(entryRow::timeField)->setCursorPosition(2);
    key(ui.find(entryRow::timeField), Qt::Key_Backspace);
    type(ui.find(entryRow::timeField), QStringLiteral("7"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1700"));
    // 75 is no minute, so this time is refused although its hour is right.
    ui.find(entryRow::timeField)->setText(QStringLiteral("1975"));
    typeQso("XX0ZZQ", "8", "JO77QQ");
    EXPECT_EQ(ui.lines().count(), 1) << "nothing logged";
    EXPECT_EQ(fieldColor(ui.find(entryRow::timeField)), kRed);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("XX0ZZQ"))
        << "the row stays";

    // Corrected, the mark goes and Enter logs.
    ui.find(entryRow::timeField)->setFocus(Qt::OtherFocusReason);
    // Two mends by hand: Backspace at the end makes 1975 into 197 and the 9 gives 1979; Delete at
    // position 2 then takes the 7 out, leaving 199, and the 5 gives 1959.
    ui.find(entryRow::timeField)->setCursorPosition(4);
    key(ui.find(entryRow::timeField), Qt::Key_Backspace);
    type(ui.find(entryRow::timeField), QStringLiteral("9"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1979"));
    ui.find(entryRow::timeField)->setCursorPosition(2);
    key(ui.find(entryRow::timeField), Qt::Key_Delete);
    type(ui.find(entryRow::timeField), QStringLiteral("5"));
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1959"));
    // White as soon as the text is a time of day, before any Enter.
    EXPECT_EQ(fieldColor(ui.find(entryRow::timeField)), kWhite);
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    ASSERT_EQ(ui.lines().count(), 2);
    // The time starts at offset 25 of a QSO line: "QSO:" and two blanks take 6, the band and a
    // blank 5, the mode and a blank 3, the date and a blank 11.
    EXPECT_EQ(ui.lines().line(1).substr(25, 4), u"1959");
}

TEST_F(Logging, AnEmptyReceivedNumberIsRefusedLikeAnyFieldAgainstTheRules) {
    prepareRow();
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
    ui.find(entryRow::receivedNumberField)->clear();
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "no conversion error box";
    EXPECT_EQ(ui.lines().count(), 1);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QStringLiteral("Mottaget Nr saknas"));
    // Enter was pressed in the locator field, so the refusal has moved the keyboard to the field
    // that needs filling.
    EXPECT_TRUE(ui.find(entryRow::receivedNumberField)->hasFocus());
    EXPECT_EQ(fieldColor(ui.find(entryRow::receivedNumberField)), kRed);
    EXPECT_EQ(backup(), QStringLiteral("START-OF-LOG: 2.0")) << "the backup as after any refusal";
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("XX0ZZQ"));
    // The sent number moves on only with a logged QSO, so the same number is offered again.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("10"));
    EXPECT_TRUE(ui.logSaved());
}

TEST_F(Logging, TheBackupIsWindows1252WithCrLf) {
    // A hand edit in the log view with a Swedish letter.
    ui.find(mainWindow::logView)->setFocus();
    // Ctrl+End puts the caret after the last character, so Return starts a new line below the
    // header and the QSO is later added after it.
    QTest::keyClick(ui.find(mainWindow::logView), Qt::Key_End, Qt::ControlModifier);
    key(ui.find(mainWindow::logView), Qt::Key_Return);
    type(ui.find(mainWindow::logView), QStringLiteral("SOAPBOX: å"));
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    const QByteArray bytes = fileBytes(inWork("Backup.log"));
    // Windows-1252 holds å as the single byte E5, where UTF-8 would use the two bytes C3 A5.
    EXPECT_TRUE(bytes.startsWith("START-OF-LOG: 2.0\r\nSOAPBOX: \xE5\r\nQSO:  3500 CW"));
    EXPECT_FALSE(bytes.contains("\xC3\xA5")) << "not UTF-8";
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(Logging, ABackupThatCannotBeWrittenAnywhereIsReportedAndTheQsoStays) {
    // A folder of that name cannot be opened as a file, so writing beside the log fails.
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("Backup.log"))); // a folder in the way
    // and the user's data folder a file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.dataFolder.chopped(1)).path()));
    // The data folder's path ends in a separator; without it the path names the folder itself. An
    // empty file created there keeps the folder from being made, which closes the second place
    // too.
    QFile blocker(paths.dataFolder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.messages().at(0).startsWith(QStringLiteral("Cannot create file \"Backup.log\". ")));
    EXPECT_EQ(ui.lines().count(), 2) << "the QSO stays in the log";
    // The QSO is in the log but in no saved file, so the log must still count as unsaved.
    EXPECT_FALSE(ui.logSaved());
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=2"))
        << "the copy's failure is its own: the row goes on";
}

// Only the place beside the log is blocked here. Both QSOs fail to be written there, but the
// second one raises no new box; the status bar goes on telling where the copy is.
TEST_F(Logging, ABackupThatCannotBeWrittenBesideTheLogGoesToTheDataFolderAndTellsOnce) {
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("Backup.log"))); // a folder in the way
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    typeQso("SM5ABC", "9", "JO89");
    ASSERT_EQ(dialogs.messages().size(), 1) << "one box for the first failure only";
    EXPECT_EQ(ui.lines().count(), 3);
    // No separator is added because the folder's path already ends in one. The copy holds the
    // whole log with both QSOs, not just the one that met the failure first.
    EXPECT_EQ(fileBytes(paths.dataFolder + QStringLiteral("Backup.log")), cp1252Log(logText()));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1),
              QStringLiteral("Backup.log i ") + QDir::toNativeSeparators(paths.dataFolder));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(0), QStringLiteral("Rader=3"));
}

TEST_F(Logging, HintsGoOffOnceTheLogHasMoreThan30Lines) {
    QStringList text{QStringLiteral("START-OF-LOG: 2.0")};
    // The header and 29 lines make 30, the largest log that keeps the hints; the line appended
    // below is number 31.
    for (int i = 0; i < 29; ++i)
        text << QStringLiteral("SOAPBOX: %1").arg(i);
    loadLog(text.join('\n'));
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::OtherFocusReason);
    type(ui.find(entryRow::receivedLocatorField), "J");
    EXPECT_TRUE(ui.hintsOn()) << "30 lines keep the hints";
    ui.lines().append(u"SOAPBOX: 30");
    // The hints are asked about after another key in the row, not straight after the line was
    // appended.
    type(ui.find(entryRow::receivedLocatorField), "O");
    EXPECT_FALSE(ui.hintsOn());
    EXPECT_FALSE(ui.hintShownFor(ui.find(entryRow::workedCallField)));
    EXPECT_TRUE(ui.hintShownFor(ui.find(entryRow::timeField))) << "the time field keeps its hint";
    EXPECT_TRUE(ui.hintShownFor(ui.find(entryRow::sentReportField)))
        << "the sent report keeps its hint";
}

// Lines the program adds must stay out of reach of Undo, while the user's own typing in the same
// view can be taken back.
TEST_F(Logging, UndoTakesBackTheUsersEditsButNeverALoggedQso) {
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    typeQso("SM5ABC", "12", "JO89");
    typeQso("OH2AB", "3", "KP20");
    const QString logged = logText();
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    // The click gives the log view the keyboard, as a user would, before Ctrl+Z is pressed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(logText(), logged);

    // What the user types into the log view is the user's to take back.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    type(view, QStringLiteral(" X"));
    EXPECT_EQ(logText(), logged + QStringLiteral(" X"));
    // The blank and the X were typed in one go, and a single Undo takes both.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(logText(), logged);

    // The next QSO's backup holds every QSO.
    typeQso("SM6XYZ", "1", "JO67");
    for (const char* call : {"XX0ZZQ", "SM5ABC", "OH2AB", "SM6XYZ"})
        EXPECT_TRUE(backup().contains(QLatin1String(call))) << call;
}

TEST_F(Logging, AQsoAfterAnEndLineGoesBeforeIt) {
    // A save leaves the end line last; the log keeps ending with it.
    ui.lines().append(u"END-OF-LOG:");
    // The end line is in the log before the first QSO, so both QSOs have to be put in above it, in
    // the order they were logged.
    prepareRow();
    typeQso("XX0ZZQ", "8", "JO77QQ");
    typeQso("SM5ABC", "9", "JO89");
    EXPECT_EQ(ui.lines().count(), 4);
    EXPECT_EQ(ui.lines().line(1).substr(0, 4), u"QSO:");
    // The worked call starts in column 61 counted from one, which is offset 60 in the string.
    EXPECT_EQ(ui.lines().line(2).substr(61 - 1, 6), u"SM5ABC");
    EXPECT_EQ(ui.lines().line(3), u"END-OF-LOG:");
    // The end line closes the file too, with no line break after it.
    EXPECT_TRUE(backup().endsWith(QStringLiteral("JO89\r\nEND-OF-LOG:")));
}

} // namespace
} // namespace kvist::testing
