/*
 * Runs the log check from the main window's own action and compares what the user would meet: the
 * message boxes, the selection in the log view, the mouse cursor and the status bar. The shared
 * fixture loads a sample log, damages chosen lines and triggers the check, while scripted dialogs
 * record the boxes instead of waiting for a click. A table of cases damages one field at a time.
 * Another group builds whole logs through the new-log dialog and the entry row, then checks and
 * scores them. The last fixture swaps in dialogs that also note the cursor and the greeting at the
 * moment each box appears.
 */
#include "check/log_check.h"
#include "check/result_window.h"
#include "header/new_log_dialog.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

// Line and column arguments here are 1-based, as in the messages and the fixture logs, while the
// line access under ui.lines() counts from 0. The helpers do the conversion, so a direct call to
// ui.lines() in a test needs the lower number.
class CheckWindowTest : public AppFixture {
  protected:
    // Puts a fixture log into the view, as if opened or typed.
    void load(const char* name, const QString& myCall = QStringLiteral("XZ9K")) {
        // The check compares each QSO line's own call with the entry row's label, so the label is
        // set along with the log; the default is the call in the fixtures.
        loadLog(readLogFile(QStringLiteral(KVIST_TEST_DATA "/") + name));
        ui.find(entryRow::ownCallLabel)->setText(myCall);
    }
    // Overwrites the characters of 1-based `line` from 1-based column `col`.
    void overwrite(int line, int col, const QString& value) {
        Text t = ui.lines().line(line - 1);
        // Exactly as many characters are replaced as are written, which keeps the later columns in
        // place. For example, overwrite(17, 61, "xz3ef") changes indexes 60 to 64 of the line at
        // index 16.
        t.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(value.size()),
                  fromQ(value));
        ui.lines().replace(line - 1, t);
    }
    void setLine(int line, const QString& text) { ui.lines().replace(line - 1, fromQ(text)); }
    void check() { ui.find(mainWindow::checkLogAction)->trigger(); }

    // Only message boxes are taken, in the order they were shown, so the result can be compared
    // entry by entry with dialogs.messages().
    std::vector<MsgIcon> icons() const {
        std::vector<MsgIcon> out;
        for (const auto& s : dialogs.shownOf(Kind::Message))
            out.push_back(s.icon);
        return out;
    }
    // Where the selection is: 1-based line and column, and its text.
    struct Place {
        int line = 0;
        int col = 0;
        QString text;
    };
    // The cursor gives positions counted from the start of the document. Subtracting the start of
    // the block that holds the selection's first character, and adding 1, gives the column. With
    // nothing selected this is the caret's place and the text is empty.
    Place selection() {
        const QTextCursor c = ui.find(mainWindow::logView)->textCursor();
        const QTextBlock b =
            ui.find(mainWindow::logView)->document()->findBlock(c.selectionStart());
        return {b.blockNumber() + 1, c.selectionStart() - b.position() + 1, c.selectedText()};
    }
};

TEST_F(CheckWindowTest, ACleanLogShowsNoBoxChangesNothingAndSaysSoInTheStatusBar) {
    const QString noFaults = QStringLiteral("Kolla Loggen: inga fel hittades");
    for (const char* name : {"check_clean.log", "check_clean_ph.log"}) {
        load(name);
        // The log is marked unsaved first, so the later test of logSaved() shows that the check
        // neither saves nor resets the mark.
        ui.setLogSaved(false);
        // A file name stands in the panel beforehand, so the text about no faults has to replace
        // something.
        ui.find(mainWindow::statusBar)->setPanelText(1, QStringLiteral("/logs/opened.log"));
        const QString before = logText();
        // The caret is put at position 3, away from the start, so that a check that moved it would
        // be noticed.
        ui.lines().select(3, 0);
        check();
        EXPECT_TRUE(dialogs.shown().empty())
            << name << ": " << dialogs.messages().join(" | ").toStdString();
        EXPECT_EQ(logText(), before);
        EXPECT_FALSE(ui.logSaved());
        EXPECT_EQ(ui.lines().selStart(), 3);
        EXPECT_EQ(ui.find(mainWindow::logView)->viewport()->cursor().shape(), Qt::IBeamCursor);
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(2), QString());
        EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), noFaults) << name;
    }

    // The word goes with the next change of the log, typed or logged.
    QPlainTextEdit* view = ui.find(mainWindow::logView);
    view->setFocus(Qt::OtherFocusReason);
    type(view, QStringLiteral("x"));
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QString());

    // A log with a fault: its box, and no word of a clean log.
    load("check_clean.log");
    overwrite(17, 61, QStringLiteral("          "));
    check();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_NE(ui.find(mainWindow::statusBar)->panelText(1), noFaults);
}

TEST_F(CheckWindowTest, NineLinesAreNotCheckedTenAre) {
    load("check_clean.log");
    // A fault is planted in the first line, since silence from a faultless log would not show that
    // the check was skipped.
    setLine(1, QStringLiteral("START-OF-LOG: 3.0"));
    while (ui.lines().count() > 9)
        ui.lines().remove(ui.lines().count() - 1);
    // A cursor shape that the view does not normally have, so that both leaving it alone and
    // restoring it can be told from setting the usual I-beam.
    ui.find(mainWindow::logView)->viewport()->setCursor(Qt::CrossCursor);
    check();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(ui.find(mainWindow::logView)->viewport()->cursor().shape(), Qt::CrossCursor);

    ui.lines().append(u"ADDRESS: Storgatan 1");
    check();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("START-OF-LOG: 2.0 saknas eller är felaktig")});
    EXPECT_EQ(ui.find(mainWindow::logView)->viewport()->cursor().shape(), Qt::CrossCursor);
}

struct FieldCase {
    const char* name;
    int line;      // 1-based line to damage
    int col;       // first column to overwrite
    QString value; // what to write there
    QString message;
    QString selected; // the selected text; empty: nothing selected
    // The 1-based column where the selection must start. It can differ from col: the worked call
    // is written from column 61, but its field, and so the selection, begins at 60. It is not read
    // when selected is empty.
    int selCol;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckFieldTest : public CheckWindowTest, public ::testing::WithParamInterface<FieldCase> {};

// Line 17 of the fixture:
// QSO:  3500 CW 2007-03-18 1408 XZ9K          599    3 KO18RR XZ3EF         599   15 KP20LL
TEST_P(CheckFieldTest, TheFirstFaultyFieldIsNamedAndSelectedInItsLine) {
    const FieldCase& c = GetParam();
    load("check_clean.log");
    overwrite(c.line, c.col, c.value);
    ui.lines().select(0, 0);
    // Focus is put in the entry row first, so that finding it in the log view later shows that the
    // check moved it there.
    ui.find(entryRow::workedCallField)->setFocus();
    check();
    ASSERT_EQ(dialogs.messages(), QStringList{c.message});
    EXPECT_EQ(icons(), std::vector<MsgIcon>{MsgIcon::Error});
    const Place p = selection();
    // A missing blank between fields is reported with its line number in the message, and the
    // caret is left where it was.
    if (c.selected.isEmpty()) {
        EXPECT_EQ(p.line, 1);
        EXPECT_EQ(p.col, 1);
        EXPECT_EQ(p.text, QString());
    } else {
        EXPECT_TRUE(ui.find(mainWindow::logView)->hasFocus());
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.col, c.selCol);
        EXPECT_EQ(p.text, c.selected);
    }
    EXPECT_EQ(ui.find(mainWindow::logView)->viewport()->cursor().shape(), Qt::IBeamCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CheckFieldTest,
    ::testing::Values(
        FieldCase{"frequency", 17, 6, " 3900", "Fel frekvens:, \" 3900\" ", " 3900", 6},
        FieldCase{"frequency_also_earlier", 20, 6, " 1408", "Fel frekvens:, \" 1408\" ", " 1408",
                  6},
        FieldCase{"frequency_blank", 17, 6, "     ", "Fel frekvens:, \"     \" ", "     ", 6},
        FieldCase{"mode", 17, 12, "RY", "Fel Mode:, \"RY\" ska vara \"CW\"/\"PH\"", "RY", 12},
        FieldCase{"mode_of_the_other_contest", 17, 12, "PH",
                  "Fel i Mode:, \"PH\" borde vara \"CW\"?", "PH", 12},
        FieldCase{"date", 17, 15, "2007-02-30",
                  "Fel i datum:, \"2007-02-30\" skall vara typ \"2007-01-14\"", "2007-02-30", 15},
        FieldCase{"time", 17, 26, "2400", "Fel i Tid:, \"2400\" skall vara typ 1624", "2400", 26},
        FieldCase{"own_call", 17, 31, "XZ9L", "Felaktigt Call:, \"XZ9L          \" ",
                  "XZ9L          ", 31},
        FieldCase{"sent_report", 17, 45, "5A9", "Fel i RS(T):, \"5A9\" ", "5A9", 45},
        FieldCase{"sent_number", 17, 49, " 1O3", "Fel i meddelandet:, \" 1O3\" ", " 1O3", 49},
        FieldCase{"own_locator", 17, 54, "KO18R1", "Fel i Egen FG:, \"KO18R1\" ", "KO18R1", 54},
        FieldCase{"worked_call", 17, 61, "xz3ef",
                  "Fel i körd station:, \" xz3ef        \" Felaktig anropssignal", " xz3ef        ",
                  60},
        FieldCase{"received_report", 17, 75, "609", "Fel i mottagen raport:, \"609\" ", "609", 75},
        FieldCase{"received_number", 17, 79, " 1-5", "Fel i mottaget meddelande:, \" 1-5\" ",
                  " 1-5", 79},
        FieldCase{"received_locator", 17, 84, "KP2OLL", "Fel i mottagen FG:, \"KP2OLL\" ", "KP2OLL",
                  84},
        FieldCase{"four_digit_received_number", 17, 79, " 1234 KP20LL",
                  "Fel i mottagen FG:, \" KP20L\" ", " KP20L", 84},
        FieldCase{"blank_before_received_locator", 17, 83, "/",
                  "Fel i rad 17, \"/\" mellanslag saknas", "", 0},
        FieldCase{"blank_before_own_locator", 17, 53, "*", "Fel i rad 17, \"*\" mellanslag saknas",
                  "", 0}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(CheckWindowTest, AShortLinePutsTheCursorAtItsEnd) {
    load("check_clean.log");
    const Text line = ui.lines().line(17);
    ui.lines().replace(17, line.substr(0, 83));
    check();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Fel i mottagen FG:, \"\" ")});
    const Place p = selection();
    EXPECT_EQ(p.line, 18);
    EXPECT_EQ(p.col, 84);
    EXPECT_EQ(p.text, QString());
    EXPECT_EQ(ui.find(mainWindow::logView)->textCursor().position(),
              ui.find(mainWindow::logView)->textCursor().anchor());
}

TEST_F(CheckWindowTest, OnlyTheFirstFaultyLineIsReportedAndABlankLineEndsTheCheck) {
    load("check_clean.log");
    // Two lines are damaged with different times, so the message tells which one was reported.
    overwrite(19, 26, QStringLiteral("2500"));
    overwrite(21, 26, QStringLiteral("2600"));
    check();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Fel i Tid:, \"2500\" skall vara typ 1624")});

    // A blank line before the faults ends the check there.
    dialogs.clearShown();
    const std::vector<Text> lines = splitLines(ui.lines().text());
    std::vector<Text> withGap(lines.begin(), lines.begin() + 17);
    withGap.push_back(u"");
    withGap.insert(withGap.end(), lines.begin() + 17, lines.end());
    loadLog(joinLines(withGap));
    check();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(" | ").toStdString();
}

TEST_F(CheckWindowTest, MissingKeywordsAreWarnedInOrderAndTheCheckGoesOn) {
    load("check_clean.log");
    for (int line : {2, 3, 7, 9, 10, 11})
        setLine(line, QStringLiteral("SOAPBOX: "));
    check();
    EXPECT_EQ(dialogs.messages(), (QStringList{
                                      QStringLiteral("No \"CALLSIGN:\""),
                                      QStringLiteral("No \"CATEGORY:\""),
                                      QStringLiteral("No \"CONTEST:\""),
                                      QStringLiteral("No \"NAME:\""),
                                      QStringLiteral("Missing \"ADDRESS:\" keyword"),
                                      QStringLiteral("Fel i Mode:, \"CW\" borde vara \"\"?"),
                                  }));
    // The missing keywords are warnings and do not stop the check, while the faulty QSO field that
    // ends it is an error.
    EXPECT_EQ(icons(), (std::vector<MsgIcon>{MsgIcon::Warning, MsgIcon::Warning, MsgIcon::Warning,
                                             MsgIcon::Warning, MsgIcon::Warning, MsgIcon::Error}));
    EXPECT_EQ(selection().line, 15);
    EXPECT_EQ(selection().text, QStringLiteral("CW"));
}

TEST_F(CheckWindowTest, OnlyAMissingNameGivesOnlyItsWarning) {
    load("check_clean.log");
    setLine(9, QStringLiteral("SOAPBOX: "));
    check();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("No \"NAME:\"")});
    EXPECT_EQ(icons(), std::vector<MsgIcon>{MsgIcon::Warning});
}

TEST_F(CheckWindowTest, FaultyHeaderValuesAreEachReported) {
    load("check_clean.log");
    // The version is right and only the letter case is wrong, yet the line is reported as missing
    // or faulty: the keyword must be in capitals.
    setLine(1, QStringLiteral("start-of-log: 2.0"));
    setLine(2, QStringLiteral("CALLSIGN: XZ"));
    setLine(3, QStringLiteral("CATEGORY: MULTI-OP QRP"));
    // A contest name that is not known also leaves no mode to expect, which is why a mode fault
    // closes the list below.
    setLine(7, QStringLiteral("CONTEST: ZRF-MT-RTTY"));
    setLine(10, QStringLiteral("ADDRESS: X"));
    check();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{
                  QStringLiteral("START-OF-LOG: 2.0 saknas eller är felaktig"),
                  QStringLiteral("Error in CALLSIGN:XZ"),
                  QStringLiteral("Fel i CATEGORY:, \"MULTI-OP\" Ändra till tex \"SINGLE-OP\""),
                  QStringLiteral("Fel i CONTEST:, \"ZRF-MT-RTTY\"  Namnet är fel"),
                  QStringLiteral("Kolla ADDRESS:"),
                  QStringLiteral("Fel i Mode:, \"CW\" borde vara \"\"?"),
              }));
    // A bad address value gives a warning; the other faulty values give errors.
    EXPECT_EQ(icons(), (std::vector<MsgIcon>{MsgIcon::Error, MsgIcon::Error, MsgIcon::Error,
                                             MsgIcon::Error, MsgIcon::Warning, MsgIcon::Error}));
}

TEST_F(CheckWindowTest, OnlyTheFirstWordOfTheCategoryCounts) {
    // The second value has several blanks before the word, which must be skipped, and the first
    // has a further word, which must be ignored.
    for (const char* category : {"CATEGORY: SINGLE-OP QRP", "CATEGORY:    CHECKLOG"}) {
        load("check_clean.log");
        setLine(3, QString::fromLatin1(category));
        check();
        EXPECT_TRUE(dialogs.shown().empty()) << category;
    }
}

TEST_F(CheckWindowTest, TheContestDecidesTheMode) {
    load("check_clean.log");
    setLine(7, QStringLiteral("CONTEST: ZRF-MT-SSB"));
    check();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Fel i Mode:, \"CW\" borde vara \"PH\"?")});
    EXPECT_EQ(selection().line, 15);
    EXPECT_EQ(selection().col, 12);

    // The record of boxes would otherwise still hold the first half's message and the comparison
    // below would fail.
    dialogs.clearShown();
    load("check_clean_ph.log");
    setLine(7, QStringLiteral("CONTEST: ZRF-MT-CW"));
    check();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Fel i Mode:, \"PH\" borde vara \"CW\"?")});
}

TEST_F(CheckWindowTest, TheOwnCallMustMatchInCase) {
    // The log itself is faultless; only the label differs, and only in letter case. The message
    // quotes the log's whole field with its trailing blanks.
    load("check_clean.log", QStringLiteral("xz9k"));
    check();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Felaktigt Call:, \"XZ9K          \" ")});
}

TEST_F(CheckWindowTest, TheGreetingGoesToTheThirdPanel) {
    load("check_clean.log");
    // The call stands at the end of the soapbox text, so it has to be found within the line and
    // not just at its start.
    setLine(13, QStringLiteral("SOAPBOX: hälsningar från XX0Q"));
    check();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(2), QStringLiteral("XX0Q was here!"));
}

// A log made the way a user makes one: the header from "Ny logg", the QSO
// lines from the entry row. What one part writes, the check and the score
// must read as it is meant.
class MadeInTheProgram : public CheckWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void newLog(int contest) {
        ui.find(mainWindow::newLogAction)->trigger();
        NewLogDriver d = ui.newLog();
        d.find(newLogDialog::callField)->setText(QStringLiteral("XZ9K"));
        // Index 0 is the CW contest and 1 the phone one; the same number is the test parameter.
        d.find(newLogDialog::contestList)->setCurrentIndex(contest);
        d.find(newLogDialog::categoryList)->setCurrentIndex(1); // SINGLE-OP QRP
        // The own locator with six characters in CW, four in phone.
        d.find(newLogDialog::locatorField)
            ->setText(contest == 0 ? QStringLiteral("KO18RR") : QStringLiteral("KO18"));
        d.find(newLogDialog::nameField)->setText(QStringLiteral("Exempel Exempelsson"));
        d.find(newLogDialog::addressLine1)->setText(QStringLiteral("Exempelgatan 1"));
        d.find(newLogDialog::addressLine2)->setText(QStringLiteral("123 45 Exempelstad"));
        d.find(newLogDialog::addressLine3)->setText(QStringLiteral("Box 3"));
        d.find(newLogDialog::addressLine4)->setText(QStringLiteral("Sverige"));
        d.find(newLogDialog::clubBox)->setCurrentIndex(16);
        // The text is long enough to be wrapped over several soapbox lines, so the check has to
        // read a header longer than the fixtures' own.
        d.find(newLogDialog::soapboxEdit)
            ->setPlainText(QStringLiteral(
                "Bra forhallanden pa 80 m men mycket QRM pa 40 m under den andra "
                "halvtimmen. Vi hors nasta manad igen med ny antenn och mer effekt."));
        QTest::mouseClick(d.find(newLogDialog::okButton), Qt::LeftButton);
        // A dialog still open after OK means that it refused the input, and the recorded messages
        // then say why.
        ASSERT_FALSE(d.window().isVisible()) << dialogs.messages().join(" | ").toStdString();
    }
    // A minute later, the next QSO.
    void nextQso(const QString& call, const QString& nr, const QString& locator) {
        ui.find(entryRow::workedCallField)->setFocus(Qt::OtherFocusReason);
        // Up in the call field moves the time on, so successive QSOs do not share a minute.
        key(ui.find(entryRow::workedCallField), Qt::Key_Up);
        typeQso(call, nr, locator);
    }
};

TEST_P(MadeInTheProgram, PassesTheCheckAndIsScoredInItsHeader) {
    newLog(GetParam());
    // Counted before the first QSO is logged, so that the total can later be compared with the
    // header plus five lines.
    const int headerLines = ui.lines().count();
    ASSERT_GT(headerLines, 16);                      // four address lines and a wrapped soapbox
    ui.find(entryRow::bandList)->setCurrentIndex(0); // 7000
    ui.find(entryRow::dateList)->setCurrentIndex(0);
    // The call and locator are typed in small letters on purpose. The check rejects a worked call
    // in small letters, so passing it below shows that the entry row wrote capitals.
    nextQso(QStringLiteral("xx0zzq"), QStringLiteral("8"), QStringLiteral("jo77qq"));
    nextQso(QStringLiteral("XZ3EF/M"), QStringLiteral("123"), QStringLiteral("KP20LL"));
    // The band changes here, so the station worked next, already logged on 7000, counts again on
    // 3500.
    key(ui.find(entryRow::workedCallField), Qt::Key_F2); // 3500
    nextQso(QStringLiteral("XX0ZZQ"), QStringLiteral("21"), QStringLiteral("JO77AA"));
    nextQso(QStringLiteral("XZ1AB"), QStringLiteral("7"), QStringLiteral("KO18QQ"));
    // A square as the other station gave it, four characters.
    nextQso(QStringLiteral("XZ2CD"), QStringLiteral("5"), QStringLiteral("kp21"));
    ASSERT_EQ(ui.lines().count(), headerLines + 5);

    check();
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(" | ").toStdString();

    // The score is written to the header's fifth line, index 4, as points times multipliers: 10 x
    // 4 = 40. Squares are the first four characters of a locator, so JO77QQ and JO77AA are the
    // same square and count twice only because the bands differ.
    ui.find(mainWindow::resultAction)->trigger();
    // 5 QSOs, 10 points; JO77 and KP20 on 40 m, JO77 and KP21 on 80 m
    // (KO18 is our own square): 4 multipliers.
    EXPECT_EQ(toQ(ui.lines().line(4)), QStringLiteral("CLAIMED-SCORE: 40"));
    EXPECT_TRUE(ui.result()
                    .find(resultWindow::reportView)
                    ->toPlainText()
                    .contains(QStringLiteral("Multisar körda på 40m:  JO77 KP20")));
    // The score's own change of the header passes the check as well.
    check();
    // Still no box at all since the log was begun: the record is not cleared between the two
    // checks, so the scoring must not have shown one either.
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join(" | ").toStdString();
}

// The parameters are positions in the dialog's contest list, and the function turns them into
// readable test names.
INSTANTIATE_TEST_SUITE_P(Contests, MadeInTheProgram, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Cw" : "Ssb"; });

// Records what the log view showed while each message box was up.
class CursorDialogs : public ScriptedDialogs {
  public:
    // Not owned, and it must be set before the first box, because message() uses it without
    // testing it.
    UiDriver* ui = nullptr;
    std::vector<Qt::CursorShape> shapes;
    QStringList panels;
    // The view and the panel are read while the check is still waiting for this call to return.
    // Passing the call on to the base class keeps messages() working as in the other tests.
    void message(QWidget* parent, MsgIcon icon, const QString& text) override {
        shapes.push_back(ui->find(mainWindow::logView)->viewport()->cursor().shape());
        panels << ui->find(mainWindow::statusBar)->panelText(2);
        ScriptedDialogs::message(parent, icon, text);
    }
};

class CheckCursorTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The window made by the base fixture is replaced by one that uses the recording dialogs,
        // so the boxes land in recording and the fixture's usual dialogs see none of them.
        window = std::make_unique<MainWindow>(recording, clock, paths);
        recording.ui = &ui;
        ui.mainWindow().show();
    }
    CursorDialogs recording;
};

TEST_F(CheckCursorTest, TheHourglassShowsDuringTheCheckAndTheGreetingAfterTheFirstLine) {
    loadLog(readLogFile(QStringLiteral(KVIST_TEST_DATA "/check_clean.log")));
    ui.find(entryRow::ownCallLabel)->setText(QStringLiteral("XZ9K"));
    ui.lines().replace(0, u"START-OF-LOG: 2.1");
    ui.lines().replace(12, u"SOAPBOX: XX0Q");
    ui.lines().replace(8, u"SOAPBOX: ");
    // A shape that is neither the hourglass nor the view's usual I-beam, so that finding it
    // afterwards proves the earlier shape was restored.
    ui.find(mainWindow::logView)->viewport()->setCursor(Qt::PointingHandCursor);
    ui.find(mainWindow::checkLogAction)->trigger();
    EXPECT_EQ(recording.messages().size(), 2);
    EXPECT_EQ(recording.shapes, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(recording.panels, (QStringList{QString(), QStringLiteral("XX0Q was here!")}));
    EXPECT_EQ(ui.find(mainWindow::logView)->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
} // namespace kvist::testing
