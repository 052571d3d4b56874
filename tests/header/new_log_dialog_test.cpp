/*
 * Drives the dialog for a new log with keys and mouse clicks and checks what comes out of it: the
 * header lines in the log, the entry row and title of the main window, and the bytes of the
 * profile file CallBook.dat. A typical test opens the dialog from the menu, fills the fields with
 * the call sign first, clicks OK and then reads the log text or the file back. The fixture
 * supplies the user interface, the folders in `paths` and scripted answers for message boxes. A
 * test that needs the program to start again, with the same or changed folders, calls restart().
 */
#include "header/call_book.h"
#include "header/new_log_dialog.h"
#include "platform/qt_text.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace kvist::testing {
namespace {

// The title before a call is known. OK appends a blank and the call to it, so an empty call leaves
// a title that ends in a blank.
const QString kTitle = QStringLiteral("XX0ZZQ Kvistlogg för ZRF MT, V2.06");

class NewLogDialogTest : public AppFixture {
  protected:
    // Asked for anew at each call, so that no test has to keep a driver across restart().
    NewLogDriver dlg() { return ui.newLog(); }
    // The folder is joined without a separator, so paths.programFolder must end in a slash. A test
    // that changes it has to keep that.
    QString programBook() const { return paths.programFolder + QStringLiteral("CallBook.dat"); }

    // "Ny Logg" from the menu; the dialog comes up active.
    void openDialog() {
        // The ASSERT lines in this helper return from the helper only, not from the test that
        // called it. When the dialog does not come up, the test runs on and its later checks fail
        // as well.
        ui.find(mainWindow::newLogAction)->trigger();
        ASSERT_TRUE(dlg().window().isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg().window()));
        // The offscreen platform keeps a hidden window as its focus window,
        // so showing it again is no activation there; a desktop activates it.
        if (QApplication::activeWindow() != &dlg().window())
            QApplication::setActiveWindow(&dlg().window());
        ASSERT_EQ(QApplication::activeWindow(), &dlg().window());
    }

    void typeInto(QWidget* w, const QString& text) {
        w->setFocus(Qt::TabFocusReason);
        // With the old text selected, the first typed character replaces it. An empty `text` has
        // no character to do that, so the field has to be emptied another way, with clear() or the
        // "Rensa" button. The check on the type lets other widgets through without a selection.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        type(w, text);
    }

    // Types a call sign and leaves the field with Tab, as a user would.
    void enterCall(const QString& call) {
        typeInto(dlg().find(newLogDialog::callField), call);
        // Tab moves the focus inside the dialog, and that is what makes it look the call up among
        // the profiles. Typing alone looks nothing up.
        key(dlg().find(newLogDialog::callField), Qt::Key_Tab);
    }

    // Picks an item of a closed drop-down list with the arrow keys.
    void pick(QComboBox* box, int index) {
        box->setFocus(Qt::TabFocusReason);
        // From -1, nothing chosen, one Down reaches item 0. `index` has to be an item of the list:
        // at either end the arrow key no longer moves the choice, and the loop would never finish.
        while (box->currentIndex() < index)
            key(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            key(box, Qt::Key_Up);
    }

    void typeClub(const QString& text) {
        // The club box is editable, so the text goes to its inner line edit. Selecting all there
        // first replaces the chosen item's text instead of adding to it.
        dlg().find(newLogDialog::clubBox)->setFocus(Qt::TabFocusReason);
        dlg().find(newLogDialog::clubBox)->lineEdit()->selectAll();
        type(dlg().find(newLogDialog::clubBox)->lineEdit(), text);
    }

    // Everything OK needs, typed through the dialog's fields.
    void fillIn(const QString& call) {
        // The call comes first because leaving its field can load a stored profile over the
        // locator, name, address, club and operators. What is typed after it wins; entered last,
        // the call could overwrite the values the test wants.
        enterCall(call);
        pick(dlg().find(newLogDialog::contestList), 0);
        pick(dlg().find(newLogDialog::categoryList), 0);
        typeInto(dlg().find(newLogDialog::locatorField), QStringLiteral("jo77qq"));
        typeInto(dlg().find(newLogDialog::nameField), QStringLiteral("Åsa Öberg"));
        typeInto(dlg().find(newLogDialog::addressLine1), QStringLiteral("Storgatan 1"));
        typeInto(dlg().find(newLogDialog::addressLine2), QStringLiteral("123 45 Växjö"));
        typeInto(dlg().find(newLogDialog::addressLine3), QString());
        // The line above selects the old text but has nothing to type over it. clear() empties the
        // line, so a third address line from a profile or an earlier round does not stay and bring
        // up the fourth.
        dlg().find(newLogDialog::addressLine3)->clear();
        dlg().find(newLogDialog::clubBox)->setCurrentIndex(18); // SK2AZ
        typeInto(dlg().find(newLogDialog::operatorsField), QStringLiteral("sm5abc"));
    }

    void clickOk() { QTest::mouseClick(dlg().find(newLogDialog::okButton), Qt::LeftButton); }

    QStringList logLines() { return logText().split(QLatin1Char('\n')); }

    // A header line that starts with `tag`, or nothing.
    QString lineWith(const QString& tag) {
        for (const QString& l : logLines())
            if (l.startsWith(tag))
                return l;
        // A visible marker rather than an empty text, so a failed comparison shows that the line
        // was missing and not merely blank. When several lines share a tag, as ADDRESS does, the
        // loop has already returned the first of them.
        return QStringLiteral("<none>");
    }

    QStringList soapboxOfLog() {
        QStringList out;
        for (const QString& l : logLines())
            if (l.startsWith(QStringLiteral("SOAPBOX: ")))
                out << l.mid(9);
        return out;
    }

    // Writes the first `records` records of the book, 148 bytes each: 200 give the full 29600
    // bytes, 10 give a short file of 1480. `records` must not go past the book's 200, or the write
    // would read beyond `bytes`. The file is closed, and its buffer written out, when `f` goes out
    // of scope at the end.
    static void writeBook(const QString& path, const CallBook& book, int records) {
        const std::string bytes = callBookFileBytes(book);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qsizetype>(records) * 148);
    }
};

TEST_F(NewLogDialogTest, IsHiddenAtStartAndModelessOnTopWhenOpened) {
    EXPECT_FALSE(dlg().window().isVisible());
    EXPECT_TRUE(ui.find(mainWindow::newLogAction)->isEnabled());
    openDialog();
    EXPECT_EQ(dlg().window().windowTitle(), QStringLiteral("Ny logg"));
    EXPECT_TRUE(dlg().window().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dlg().window().isModal());
    EXPECT_EQ(dlg().find(newLogDialog::contestList)->currentText(), QStringLiteral("ZRF-MT-CW"));
    // The contest starts on its first item but the category on none, so a user who does nothing
    // about the category is stopped at OK.
    EXPECT_EQ(dlg().find(newLogDialog::categoryList)->currentIndex(), -1);
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QString());
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentText(),
              QStringLiteral("Välj din klubb här"));
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentIndex(), -1);
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->count(), 121);
    EXPECT_TRUE(dlg().find(newLogDialog::addressLine4)->isHidden());
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->toolTip(),
              QStringLiteral("Om din klubb saknas i listan - skriv klubbsignal och klubbnamn i "
                             "\"Soapbox\"."));
    // The main window goes on working beside it.
    EXPECT_TRUE(ui.mainWindow().isEnabled());
    // No profile file is made by opening the dialog.
    EXPECT_FALSE(QFile::exists(programBook()));
}

TEST_F(NewLogDialogTest, TabOrderFollowsTheFields) {
    openDialog();
    NewLogDriver d = dlg();
    // The fourth address line is not in the list: it stays hidden while the third is empty, and
    // Tab skips hidden widgets. The overlay list comes last, after the three buttons.
    const QList<QWidget*> expected = {
        d.find(newLogDialog::contestList),    d.find(newLogDialog::categoryList),
        d.find(newLogDialog::locatorField),   d.find(newLogDialog::nameField),
        d.find(newLogDialog::addressLine1),   d.find(newLogDialog::addressLine2),
        d.find(newLogDialog::addressLine3),   d.find(newLogDialog::clubBox),
        d.find(newLogDialog::operatorsField), d.find(newLogDialog::claimedScoreField),
        d.find(newLogDialog::soapboxEdit),    d.find(newLogDialog::okButton),
        d.find(newLogDialog::cancelButton),   d.find(newLogDialog::clearButton),
        d.find(newLogDialog::overlayList)};
    d.find(newLogDialog::callField)->setFocus(Qt::TabFocusReason);
    for (QWidget* w : expected) {
        // The key goes to whatever has the focus at that moment, so one wrong step also shows in
        // the steps after it.
        key(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // The club box's focus is its line edit's.
        if (now && now->parentWidget() == d.find(newLogDialog::clubBox))
            now = d.find(newLogDialog::clubBox);
        EXPECT_EQ(now, w) << (w ? w->objectName().toStdString() : "");
    }
}

TEST_F(NewLogDialogTest, LeavingTheCallFieldFillsInTheExampleProfile) {
    openDialog();
    // Set before the lookup and checked at the end: the claimed score is not part of a profile, so
    // loading one must leave the 77 alone.
    dlg().find(newLogDialog::claimedScoreField)->setText(QStringLiteral("77"));
    typeInto(dlg().find(newLogDialog::callField), QStringLiteral("xx0q"));
    EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), QStringLiteral("XX0Q"));
    // The release of an Enter pressed elsewhere (choosing "Ny Logg" from the
    // menu by keyboard) does not count.
    QTest::keyRelease(dlg().find(newLogDialog::callField), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg().find(newLogDialog::callField));
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QString());
    // Enter moves on to the contest box, which leaves the field.
    key(dlg().find(newLogDialog::callField), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg().find(newLogDialog::contestList));
    // No file exists yet, so this profile comes from the dialog itself. It is found under XX0Q,
    // while the operators field it fills in says XX0ZZQ.
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QStringLiteral("JO77QQ"));
    EXPECT_EQ(dlg().find(newLogDialog::operatorsField)->text(), QStringLiteral("XX0ZZQ"));
    EXPECT_FALSE(dlg().find(newLogDialog::nameField)->text().isEmpty());
    EXPECT_FALSE(dlg().find(newLogDialog::addressLine1)->text().isEmpty());
    EXPECT_FALSE(dlg().find(newLogDialog::addressLine2)->text().isEmpty());
    EXPECT_EQ(dlg().find(newLogDialog::addressLine3)->text(), QString());
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentIndex(), 16);
    EXPECT_TRUE(
        dlg().find(newLogDialog::clubBox)->currentText().startsWith(QStringLiteral("SK2AT  - ")));
    // What a profile does not hold stays.
    EXPECT_EQ(dlg().find(newLogDialog::claimedScoreField)->text(), QStringLiteral("77"));
    EXPECT_EQ(dlg().find(newLogDialog::contestList)->currentIndex(), 0);
}

TEST_F(NewLogDialogTest, OkWritesTheHeaderSetsTheEntryRowAndStoresTheProfile) {
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO:  old line"));
    // Any number other than 1 will do here; the check further down shows that OK starts the count
    // again.
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("42"));
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    clickOk();

    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dlg().window().isVisible());
    // The header replaces the whole log, so the old QSO line is gone. Overlay and claimed score
    // are written though empty, the empty third and fourth address lines are left out, and two
    // SOAPBOX lines are there even with no text. That makes 14 lines, the number the line counts
    // in the other tests build on.
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\n"
                                        "CALLSIGN: SM5XYZ\n"
                                        "CATEGORY: SINGLE-OP\n"
                                        "CATEGORY-OVERLAY: \n"
                                        "CLAIMED-SCORE: \n"
                                        "CLUB: SK2AZ  - Radioklubb 18\n"
                                        "CONTEST: ZRF-MT-CW\n"
                                        "CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\n"
                                        "NAME: Åsa Öberg\n"
                                        "ADDRESS: Storgatan 1\n"
                                        "ADDRESS: 123 45 Växjö\n"
                                        "OPERATORS: SM5ABC\n"
                                        "SOAPBOX: \n"
                                        "SOAPBOX: "));
    EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle + QStringLiteral(" SM5XYZ"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM5XYZ"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("CW"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("599"));
    EXPECT_EQ(ui.find(entryRow::receivedReportField)->text(), QStringLiteral("599"));
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("JO77QQ"));
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));
    // The keyboard may reach the main window only after the dialog's hiding has been worked
    // through by the event loop, so the test waits for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == ui.find(entryRow::workedCallField); }));
    // A log that holds nothing but its new header counts as saved.
    EXPECT_TRUE(ui.logSaved());

    // The example profile (never written before) in slot 0, ours in slot 1.
    const QByteArray file = fileBytes(programBook());
    // 200 slots of 148 bytes. The file is written at full size however few profiles it holds.
    ASSERT_EQ(file.size(), 29600);
    // A text in a record starts with its length in one byte, here 4 for XX0Q. Slot 1 begins at
    // byte 148, where the 6 stands before SM5XYZ.
    EXPECT_EQ(file.mid(0, 5), QByteArray("\x04XX0Q"));
    EXPECT_EQ(file.mid(148, 7), QByteArray("\x06SM5XYZ"));
    // The name lies 30 bytes into the record: length 9, then one byte for each character, with Å
    // as C5 and Ö as D6. The literal is split after D6 because the b and e of "berg" are hex
    // digits and would be read as part of the escape.
    EXPECT_EQ(file.mid(148 + 30, 10), QByteArray("\x09\xC5sa \xD6"
                                                 "berg"));
    // The last four bytes of a record hold the index of the club, lowest byte first: hex 12 is 18,
    // the item fillIn chose. The explicit length 4 is needed, as QByteArray would otherwise stop
    // at the first zero byte.
    EXPECT_EQ(file.mid(148 + 144, 4), QByteArray("\x12\x00\x00\x00", 4));
    // Two records take 296 bytes; the other 198 slots are zeros.
    EXPECT_EQ(file.mid(296), QByteArray(29600 - 296, '\0'));
}

TEST_F(NewLogDialogTest, FourAddressLinesPhoneContestOverlayAndClaimedScore) {
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    pick(dlg().find(newLogDialog::contestList), 1);
    pick(dlg().find(newLogDialog::overlayList), 1);
    pick(dlg().find(newLogDialog::categoryList), 1);
    typeInto(dlg().find(newLogDialog::claimedScoreField), QStringLiteral("1234"));
    typeInto(dlg().find(newLogDialog::addressLine3), QStringLiteral("Box 3"));
    // Text in the third address line is what brings up the fourth, so the third has to be typed
    // before the fourth can be used.
    EXPECT_FALSE(dlg().find(newLogDialog::addressLine4)->isHidden());
    typeInto(dlg().find(newLogDialog::addressLine4), QStringLiteral("Sverige"));
    clickOk();
    const QStringList lines = logLines();
    // The 14 lines of a plain header plus the two extra ADDRESS lines. The indexes below count
    // from START-OF-LOG as 0, which puts NAME at 8 and the addresses at 9 to 12.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[2], QStringLiteral("CATEGORY: SINGLE-OP QRP"));
    EXPECT_EQ(lines[3], QStringLiteral("CATEGORY-OVERLAY: ROOKIE"));
    EXPECT_EQ(lines[4], QStringLiteral("CLAIMED-SCORE: 1234"));
    EXPECT_EQ(lines[6], QStringLiteral("CONTEST: ZRF-MT-SSB"));
    EXPECT_EQ(lines.mid(9, 4),
              (QStringList{QStringLiteral("ADDRESS: Storgatan 1"),
                           QStringLiteral("ADDRESS: 123 45 Växjö"),
                           QStringLiteral("ADDRESS: Box 3"), QStringLiteral("ADDRESS: Sverige")}));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("59"));
    EXPECT_EQ(ui.find(entryRow::receivedReportField)->text(), QStringLiteral("59"));
}

TEST_F(NewLogDialogTest, OkRefusesWhatItCannotUse) {
    // One refused OK. `category` says whether a category is chosen, and an empty `message` means
    // that no message box may appear. `refused` names the field that is expected to turn red; its
    // default, the locator, is also the field checked to be white when the category or the club is
    // at fault.
    struct Case {
        const char* name;
        QString locator;
        bool category;
        QString club; // typed; empty picks item 18
        QString message;
        QString ownLocatorAfter;
        QString call = QStringLiteral("SM5XYZ");
        // The field refused, red with the keyboard; none for the club.
        ControlName<FieldEdit> refused = newLogDialog::locatorField;
    };
    const QString clubMsg = QStringLiteral("Fel format på Klubb Exempel: \"SK2AZ - namn\"");
    // The text comes in as UTF-8 bytes because it holds an "ä", so it needs fromUtf8 to become a
    // QString.
    auto locMsg = [](const char* why) {
        return QString::fromUtf8(why) + QStringLiteral(". Exempel: \"KO18RR\"");
    };
    // Each row has a single fault, so the message shows which rule stopped OK. For the club the
    // place of the dash counts: "SK2AZ-namn" has it at index 5 and "SK2 - namn" at 4, and both are
    // refused, while "SK2AZ - namn" with the dash at 6 is accepted in the club test below.
    const Case cases[] = {
        {"short locator", QStringLiteral("JO7"), true, QString(), locMsg("JO7 är ingen lokator"),
         QStringLiteral("KO18RR")},
        {"no locator", QString(), true, QString(), locMsg("Lokator saknas"),
         QStringLiteral("KO18RR")},
        // A call typed into the locator field, and a parish code of old.
        {"call as locator", QStringLiteral("SE4JGW"), true, QString(),
         locMsg("SE4JGW är ingen lokator"), QStringLiteral("KO18RR")},
        {"parish code", QStringLiteral("K409"), true, QString(), locMsg("K409 är ingen lokator"),
         QStringLiteral("KO18RR")},
        {"no category", QStringLiteral("JO77"), false, QString(), QString(),
         QStringLiteral("KO18RR")},
        {"no digit in the call", QStringLiteral("JO77"), true, QString(),
         QStringLiteral("SMXYZ är ingen anropssignal. Exempel: \"SM5ABC\""),
         QStringLiteral("KO18RR"), QStringLiteral("SMXYZ"), newLogDialog::callField},
        {"club without dash", QStringLiteral("JO77"), true, QStringLiteral("SK2AZ-namn"), clubMsg,
         QStringLiteral("KO18RR")},
        {"dash too early", QStringLiteral("JO77QQ"), true, QStringLiteral("SK2 - namn"), clubMsg,
         QStringLiteral("KO18RR")},
        {"start text", QStringLiteral("JO77QQ"), true, QStringLiteral("Välj din klubb här"),
         clubMsg, QStringLiteral("KO18RR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        // The count of beeps is not assumed to start at 0 in each round, so the difference is what
        // gets compared.
        const int beepsBefore = dialogs.beeps();
        loadLog(QStringLiteral("START-OF-LOG: 2.0"));
        ui.find(entryRow::ownLocatorField)->setText(QStringLiteral("KO18RR"));
        ui.find(entryRow::sentNumberField)->setText(QStringLiteral("9"));
        openDialog();
        // A refused OK leaves the dialog open with its fields filled. Clearing it takes away the
        // last row's locator, which typing an empty one would not, and the last row's category,
        // which a row without one depends on.
        dlg().find(newLogDialog::clearButton)->click();
        typeInto(dlg().find(newLogDialog::callField), c.call);
        typeInto(dlg().find(newLogDialog::locatorField), c.locator);
        if (c.category)
            pick(dlg().find(newLogDialog::categoryList), 0);
        if (c.club.isEmpty())
            dlg().find(newLogDialog::clubBox)->setCurrentIndex(18);
        else
            typeClub(c.club);
        clickOk();

        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(dlg().window().isVisible());
        EXPECT_EQ(fieldColor(dlg().find(newLogDialog::categoryList)), c.category ? kWhite : kRed);
        // A field against the rules is red, has the keyboard and beeps; the
        // club's box says it alone, as before.
        const bool fieldRefused = c.message.contains(QStringLiteral("ingen")) ||
                                  c.message.contains(QStringLiteral("saknas"));
        // The kind of refusal is read from the message: the call and locator texts contain "ingen"
        // or "saknas", the club text neither. The row without a category has no message at all, so
        // its locator must stay white.
        EXPECT_EQ(fieldColor(dlg().find(c.refused)), fieldRefused ? kRed : kWhite);
        if (fieldRefused) {
            EXPECT_EQ(dlg().window().focusWidget(), dlg().find(c.refused));
        }
        // One beep for a refused field and one for a missing category, but none for the club,
        // where the message box is the only sign.
        EXPECT_EQ(dialogs.beeps() - beepsBefore, fieldRefused || !c.category ? 1 : 0);
        EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), c.ownLocatorAfter);
        EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0"));
        EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle);
        EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("9"));
        // A refused OK stops before the profile is stored, so not even the example profile reaches
        // the disk.
        EXPECT_FALSE(QFile::exists(programBook()));
        // What was typed is still there.
        EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), c.call);
        EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), c.locator);
    }
}

TEST_F(NewLogDialogTest, ARedCategoryBoxTurnsWhiteWhenACategoryIsChosen) {
    openDialog();
    typeInto(dlg().find(newLogDialog::locatorField), QStringLiteral("JO77QQ"));
    // The call is still empty here, and the category is asked for all the same. So that check
    // comes before the rule that OK with an empty call only closes the dialog.
    clickOk();
    EXPECT_EQ(fieldColor(dlg().find(newLogDialog::categoryList)), kRed);
    // Emptying the fields leaves it red; choosing a category makes it white.
    dlg().find(newLogDialog::clearButton)->click();
    EXPECT_EQ(fieldColor(dlg().find(newLogDialog::categoryList)), kRed);
    // From no choice this takes three presses of Down, past items 0 and 1.
    pick(dlg().find(newLogDialog::categoryList), 2);
    EXPECT_EQ(dlg().find(newLogDialog::categoryList)->currentText(), QStringLiteral("CHECKLOG"));
    EXPECT_EQ(fieldColor(dlg().find(newLogDialog::categoryList)), kWhite);
}

TEST_F(NewLogDialogTest, ClubTextIsWrittenWithItsCallSignInCapitals) {
    struct Case {
        QString typed; // empty: choose item 0
        QString line;
    };
    // In a typed text the part before the dash is put into capitals, also when it is the word
    // "ingen", and the rest stays as typed. Item 0 chosen from the list is written as it stands,
    // with "Ingen" in mixed case and two blanks.
    const Case cases[] = {
        {QStringLiteral("sk2az - namn"), QStringLiteral("CLUB: SK2AZ - namn")},
        {QStringLiteral("ingen - ingen klubb"), QStringLiteral("CLUB: INGEN - ingen klubb")},
        {QString(), QStringLiteral("CLUB: Ingen  - Ej angett någon klubb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        openDialog();
        // From the second round on SM5XYZ is a stored profile, so leaving the call field loads the
        // last round's values, and the lines after it type over them.
        fillIn(QStringLiteral("SM5XYZ"));
        if (c.typed.isEmpty())
            pick(dlg().find(newLogDialog::clubBox), 0);
        else
            typeClub(c.typed);
        clickOk();
        EXPECT_EQ(lineWith(QStringLiteral("CLUB:")), c.line);
        // The box itself keeps what was typed.
        EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentText(),
                  c.typed.isEmpty() ? dlg().find(newLogDialog::clubBox)->itemText(0) : c.typed);
    }
}

TEST_F(NewLogDialogTest, SoapboxLinesAreTheLinesAsShownAtMostEleven) {
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    const QString paragraph =
        QStringLiteral("Tack for testen! Bra forhallanden pa 80 m men mycket QRM pa 40 m under den "
                       "andra halvtimmen. Vi hors nasta manad igen med ny antenn och mer effekt.");
    dlg()
        .find(newLogDialog::soapboxEdit)
        ->setPlainText(paragraph + QStringLiteral("\nSista raden"));
    clickOk();
    const QStringList box = soapboxOfLog();
    // One line for "Sista raden" and at least two for the paragraph; with fewer, nothing would
    // have wrapped and the width checks below would have nothing to compare.
    ASSERT_GE(box.size(), 3);
    // The paragraph wrapped into several lines, each as wide as the box
    // allows: the next line's first word would not have fitted.
    EXPECT_EQ(box.mid(0, box.size() - 1).join(QLatin1Char(' ')), paragraph);
    EXPECT_EQ(box.last(), QStringLiteral("Sista raden"));
    const QFontMetrics fm(dlg().find(newLogDialog::soapboxEdit)->font());
    // The text has the width of the viewport less the document margin on both sides.
    const qreal width = dlg().find(newLogDialog::soapboxEdit)->viewport()->width() -
                        2 * dlg().find(newLogDialog::soapboxEdit)->document()->documentMargin();
    // The last line of the paragraph is left out, since what follows it is the next paragraph and
    // not a wrapped word. With three lines in the box, i takes only the value 0.
    for (int i = 0; i + 1 < box.size() - 1; ++i) {
        EXPECT_LE(fm.horizontalAdvance(box[i]), width) << i;
        const QString next = box[i + 1].section(QLatin1Char(' '), 0, 0);
        // The 2 leaves two pixels of room for differences between the font metrics and the layout
        // of the text box.
        EXPECT_GT(fm.horizontalAdvance(box[i] + QLatin1Char(' ') + next), width - 2) << i;
    }

    // Fifteen short lines: only the first eleven are written.
    openDialog();
    QStringList many;
    for (int i = 1; i <= 15; ++i)
        many << QStringLiteral("rad %1").arg(i);
    // Nothing else is filled in again: OK hides the dialog and keeps its fields, so only the
    // soapbox has to change.
    dlg().find(newLogDialog::soapboxEdit)->setPlainText(many.join(QLatin1Char('\n')));
    clickOk();
    EXPECT_EQ(soapboxOfLog(), many.mid(0, 11));
    // The header has 12 lines besides the soapbox, and 12 + 11 is 23.
    EXPECT_EQ(logLines().size(), 23);

    // Empty lines among them are left out from the third line on.
    openDialog();
    // The box shows five lines: two empty, "tre", one empty, "fem". The first two are written even
    // when empty, the fourth is dropped.
    dlg().find(newLogDialog::soapboxEdit)->setPlainText(QStringLiteral("\n\ntre\n\nfem"));
    clickOk();
    EXPECT_EQ(soapboxOfLog(),
              (QStringList{QString(), QString(), QStringLiteral("tre"), QStringLiteral("fem")}));
}

TEST_F(NewLogDialogTest, OkWithAnEmptyCallSignOnlyClosesAndResetsTheSerial) {
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
    ui.find(entryRow::ownLocatorField)->setText(QStringLiteral("KO18RR"));
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("17"));
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    openDialog();
    typeInto(dlg().find(newLogDialog::locatorField), QStringLiteral("JO77QQ"));
    pick(dlg().find(newLogDialog::categoryList), 0);
    // This club text would be refused with a call filled in. Here it passes without a message,
    // because an empty call ends OK before the club is looked at.
    typeClub(QStringLiteral("no dash at all"));
    clickOk();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(dlg().window().isVisible());
    EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle + QLatin1Char(' '));
    // The sent number is the one value in the entry row that this OK changes. Locator, own call
    // and mode keep what they had, and the locator typed in the dialog is not carried over.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("KO18RR"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("Mycallsign"));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    EXPECT_FALSE(QFile::exists(programBook()));
}

TEST_F(NewLogDialogTest, RensaEmptiesTheFieldsButKeepsAddressFourAndTheOverlay) {
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    pick(dlg().find(newLogDialog::overlayList), 1);
    typeInto(dlg().find(newLogDialog::claimedScoreField), QStringLiteral("55"));
    typeInto(dlg().find(newLogDialog::addressLine3), QStringLiteral("Box 3"));
    typeInto(dlg().find(newLogDialog::addressLine4), QStringLiteral("Sverige"));
    dlg().find(newLogDialog::soapboxEdit)->setPlainText(QStringLiteral("hej"));
    QTest::mouseClick(dlg().find(newLogDialog::clearButton), Qt::LeftButton);

    NewLogDriver d = dlg();
    // The fields have different edit types, and a braced list in a range loop needs one type for
    // its elements, hence the casts to the common base.
    for (QLineEdit* e : {static_cast<QLineEdit*>(d.find(newLogDialog::callField)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::operatorsField)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::claimedScoreField)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::nameField)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::addressLine1)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::addressLine2)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::addressLine3)),
                         static_cast<QLineEdit*>(d.find(newLogDialog::locatorField))})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(d.find(newLogDialog::clubBox)->currentIndex(), 0);
    EXPECT_EQ(d.find(newLogDialog::clubBox)->currentText(),
              QStringLiteral("Ingen  - Ej angett någon klubb"));
    EXPECT_EQ(d.find(newLogDialog::soapboxEdit)->toPlainText(), QString());
    EXPECT_EQ(d.find(newLogDialog::categoryList)->currentIndex(), -1);
    EXPECT_EQ(d.find(newLogDialog::contestList)->currentIndex(), -1);
    EXPECT_TRUE(d.find(newLogDialog::addressLine4)->isHidden());
    EXPECT_EQ(d.find(newLogDialog::addressLine4)->text(), QStringLiteral("Sverige"));
    EXPECT_EQ(d.find(newLogDialog::overlayList)->currentText(), QStringLiteral("ROOKIE"));

    // The hidden fourth line is still written; no contest means phone.
    typeInto(d.find(newLogDialog::callField), QStringLiteral("SM5XYZ"));
    // SM5XYZ was never stored in this test, since OK had not been clicked, so leaving the call
    // field loads nothing and the hidden fourth line keeps its text.
    typeInto(d.find(newLogDialog::locatorField), QStringLiteral("JO77QQ"));
    pick(d.find(newLogDialog::categoryList), 0);
    clickOk();
    // The first two address lines are written even when empty, the empty third is left out, and
    // the fourth follows directly.
    EXPECT_EQ(logLines().mid(9, 3),
              (QStringList{QStringLiteral("ADDRESS: "), QStringLiteral("ADDRESS: "),
                           QStringLiteral("ADDRESS: Sverige")}));
    EXPECT_EQ(lineWith(QStringLiteral("CONTEST:")), QStringLiteral("CONTEST: "));
    EXPECT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    EXPECT_EQ(ui.find(entryRow::sentReportField)->text(), QStringLiteral("59"));
}

TEST_F(NewLogDialogTest, AvbrytEscAndTheCloseBoxHideTheDialogAndKeepItsFields) {
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
    // The two Esc keys go to a one-line field and to the text box, which handle keys differently;
    // both have to pass the key on to the dialog.
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(dlg().find(newLogDialog::cancelButton), Qt::LeftButton); },
        [&] { key(dlg().find(newLogDialog::callField), Qt::Key_Escape); },
        [&] { key(dlg().find(newLogDialog::soapboxEdit), Qt::Key_Escape); },
        [&] { dlg().window().close(); },
    };
    for (const auto& hideIt : ways) {
        openDialog();
        // A call sign that is not stored: leaving the field changes nothing.
        typeInto(dlg().find(newLogDialog::callField), QStringLiteral("SM7NONE"));
        typeInto(dlg().find(newLogDialog::nameField), QStringLiteral("Åsa"));
        dlg().find(newLogDialog::callField)->setFocus();
        // The call field has the focus at this point, so hiding the dialog must not count as
        // leaving it for another field.
        hideIt();
        EXPECT_FALSE(dlg().window().isVisible());
        EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa"));
        EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
        EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle);
    }
    EXPECT_TRUE(ui.mainWindow().isVisible());
}

TEST_F(NewLogDialogTest, OnlyMovingToAnotherFieldOfTheDialogLeavesTheCallField) {
    openDialog();
    typeInto(dlg().find(newLogDialog::nameField), QStringLiteral("Åsa"));
    // An empty call field would match the first empty slot and empty the
    // fields, but going over to the main window is not leaving the field.
    dlg().find(newLogDialog::callField)->setFocus(Qt::MouseFocusReason);
    QApplication::setActiveWindow(&ui.mainWindow());
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa"));
    openDialog();
    EXPECT_EQ(QApplication::focusWidget(), dlg().find(newLogDialog::callField));
    key(dlg().find(newLogDialog::callField), Qt::Key_Escape);
    EXPECT_FALSE(dlg().window().isVisible());
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa"));
    openDialog();
    dlg().find(newLogDialog::callField)->setFocus(Qt::MouseFocusReason);
    // The click moves the focus to another field of the same dialog. That does count as leaving,
    // so the empty call is looked up and the name is emptied.
    QTest::mouseClick(dlg().find(newLogDialog::nameField), Qt::LeftButton);
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QString());
}

TEST_F(NewLogDialogTest, AStoredProfileFillsTheDialogAgainAfterARestart) {
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    typeInto(dlg().find(newLogDialog::addressLine3), QStringLiteral("Box 3"));
    typeInto(dlg().find(newLogDialog::addressLine4), QStringLiteral("Sverige"));
    typeClub(QStringLiteral("SK9ZZ - egen klubb")); // not an item: no index
    clickOk();
    ASSERT_TRUE(QFile::exists(programBook()));

    // The program starts again.
    restart();
    openDialog();
    enterCall(QStringLiteral("SM5XYZ"));
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QStringLiteral("JO77QQ"));
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa Öberg"));
    EXPECT_EQ(dlg().find(newLogDialog::addressLine1)->text(), QStringLiteral("Storgatan 1"));
    EXPECT_EQ(dlg().find(newLogDialog::addressLine2)->text(), QStringLiteral("123 45 Växjö"));
    EXPECT_EQ(dlg().find(newLogDialog::addressLine3)->text(), QStringLiteral("Box 3"));
    EXPECT_EQ(dlg().find(newLogDialog::addressLine4)->text(), QStringLiteral("Sverige"));
    EXPECT_FALSE(dlg().find(newLogDialog::addressLine4)->isHidden());
    EXPECT_EQ(dlg().find(newLogDialog::operatorsField)->text(), QStringLiteral("SM5ABC"));
    // The club is stored as an index and not as text. The typed club had none, so -1 comes back
    // and the box is empty; its name is lost from the profile.
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentIndex(), -1);
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentText(), QString());

    // The example profile came along into the file.
    enterCall(QStringLiteral("XX0Q"));
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QStringLiteral("JO77QQ"));
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentIndex(), 16);

    // A call sign that is not stored changes nothing; an empty one matches
    // the first empty slot and empties the fields.
    enterCall(QStringLiteral("SM7NONE"));
    // XX0ZZQ is still there from the example profile looked up just before.
    EXPECT_EQ(dlg().find(newLogDialog::operatorsField)->text(), QStringLiteral("XX0ZZQ"));
    dlg().find(newLogDialog::callField)->clear();
    dlg().find(newLogDialog::callField)->setFocus();
    key(dlg().find(newLogDialog::callField), Qt::Key_Tab);
    EXPECT_EQ(dlg().find(newLogDialog::locatorField)->text(), QString());
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QString());
    // An empty slot is all zeros, so its club index reads as 0 and chooses the first item,
    // "Ingen", rather than nothing.
    EXPECT_EQ(dlg().find(newLogDialog::clubBox)->currentIndex(), 0);
}

TEST_F(NewLogDialogTest, ABlankTypedInTheCallNeverEntersIt) {
    // No call holds a blank: "SM5XYZ " stays "SM5XYZ", so the CALLSIGN line,
    // the title and the QSO lines' own call agree with the profile.
    openDialog();
    fillIn(QStringLiteral("SM5XYZ "));
    EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), QStringLiteral("SM5XYZ"));
    clickOk();
    EXPECT_EQ(lineWith(QStringLiteral("CALLSIGN:")), QStringLiteral("CALLSIGN: SM5XYZ"));
    EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle + QStringLiteral(" SM5XYZ"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM5XYZ"));
    const QByteArray file = fileBytes(programBook());
    // The length byte is 6 and not 7: the blank is not in the profile either, so a later lookup of
    // SM5XYZ finds it.
    EXPECT_EQ(file.mid(148, 7), QByteArray("\x06SM5XYZ"));
}

TEST_F(NewLogDialogTest, TheCallSignHoldsWhatTheOwnCallColumnHolds) {
    // Typed on past 13 characters, or a long call pasted: 13 stay, as many
    // as the own-call column of a QSO line holds.
    openDialog();
    dlg().find(newLogDialog::callField)->setFocus(Qt::TabFocusReason);
    // Sixteen characters are typed and the last three, k, l and m, do not get in.
    type(dlg().find(newLogDialog::callField), QStringLiteral("sm0abcdefghijklm"));
    EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), QStringLiteral("SM0ABCDEFGHIJ"));
    // Without the selection the 13 characters already there would leave no room, and the long text
    // could not show where it is cut.
    dlg().find(newLogDialog::callField)->selectAll();
    dlg().find(newLogDialog::callField)->enter(QString(300, QLatin1Char('X')));
    EXPECT_EQ(dlg().find(newLogDialog::callField)->text(), QString(13, QLatin1Char('X')));

    fillIn(QStringLiteral("sm0abcdefghijklm"));
    clickOk();
    EXPECT_EQ(lineWith(QStringLiteral("CALLSIGN:")), QStringLiteral("CALLSIGN: SM0ABCDEFGHIJ"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("SM0ABCDEFGHIJ"));
    EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle + QStringLiteral(" SM0ABCDEFGHIJ"));
}

TEST_F(NewLogDialogTest, AFullTableIsShownInTheStatusBarAndTheHeaderStillWritten) {
    CallBook book;
    // The calls SM0A0 to SM0A198 all differ, so each takes a slot of its own, 0 to 198. The table
    // already counts as full with 199 profiles in its 200 slots; the last one stays empty.
    for (int i = 0; i < 199; ++i) {
        StationProfile p;
        p.callsign = u"SM0A" + toText(i);
        ASSERT_TRUE(storeCallBookRecord(book, p));
    }
    writeBook(programBook(), book, 200);
    const QByteArray before = fileBytes(programBook());

    openDialog();
    fillIn(QStringLiteral("SM5NEW"));
    clickOk();
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), QStringLiteral("CallBoock full"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The new profile is dropped and the file not touched, yet OK goes on: a full table does not
    // stop the log from being started.
    EXPECT_EQ(fileBytes(programBook()), before);
    EXPECT_EQ(lineWith(QStringLiteral("CALLSIGN:")), QStringLiteral("CALLSIGN: SM5NEW"));
    EXPECT_FALSE(dlg().window().isVisible());
}

TEST_F(NewLogDialogTest, TheProfileFileIsLookedForBesideTheProgramThenInTheCurrentFolder) {
    // The name is set to the call as well, so the name field shows which file a profile came from.
    auto bookWith = [](const char16_t* call) {
        CallBook b;
        StationProfile p;
        p.callsign = call;
        p.name = call;
        storeCallBookRecord(b, p);
        return b;
    };
    // Ten records, as an older program wrote them: a short file is fine.
    writeBook(inWork(QStringLiteral("CallBook.dat")), bookWith(u"SM1CUR"), 10);
    openDialog();
    enterCall(QStringLiteral("SM1CUR"));
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("SM1CUR"));
    // The example profile is not put in when a file was read.
    EXPECT_EQ(findCallBookRecord(dlg().profiles(), u"XX0Q"), std::nullopt);

    // Beside the program wins over the current folder.
    writeBook(programBook(), bookWith(u"SM1PRG"), 200);
    // There is no restart before this, so opening the dialog has to read the profiles again, and
    // the file just written takes the place of the one used a moment ago.
    openDialog();
    EXPECT_EQ(findCallBookRecord(dlg().profiles(), u"SM1PRG"), 0);
    EXPECT_EQ(findCallBookRecord(dlg().profiles(), u"SM1CUR"), std::nullopt);

    // Storing always writes beside the program.
    fillIn(QStringLiteral("SM1NEW"));
    clickOk();
    EXPECT_EQ(fileBytes(programBook()).size(), 29600);
    // Still 10 records of 148 bytes. The file in the current folder is a place to read from;
    // storing does not touch it.
    EXPECT_EQ(fileBytes(inWork(QStringLiteral("CallBook.dat"))).size(), 1480);
}

TEST_F(NewLogDialogTest, AProgramFolderThatCannotBeWrittenKeepsProfilesInTheDataFolder) {
    // As if the program were installed in a system folder.
    paths.programFolder = programDir.path() + QStringLiteral("/not-there/");
    // The program has to start again with the changed folder before the paths below are asked for.
    restart();
    const QString dataBook = paths.dataFolder + QStringLiteral("CallBook.dat");
    EXPECT_EQ(dlg().profileWritePath(), dataBook);
    // When the program folder cannot be written, the data folder is read first. It is also where
    // profiles are stored, so the newest file wins over an older one beside the program. With a
    // writable program folder the order is program, current, data.
    EXPECT_EQ(dlg().profileReadPaths(), (QStringList{dataBook, ui.programProfilePath(),
                                                     inWork(QStringLiteral("CallBook.dat"))}));

    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));
    clickOk();
    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fileBytes(dataBook).size(), 29600);
    EXPECT_FALSE(dlg().window().isVisible());

    // Read back after a restart, after the program folder and the current
    // folder (neither of which has one).
    restart();
    openDialog();
    enterCall(QStringLiteral("SM5XYZ"));
    EXPECT_EQ(dlg().find(newLogDialog::nameField)->text(), QStringLiteral("Åsa Öberg"));
}

TEST_F(NewLogDialogTest, AReadOnlyProfileFileBesideTheProgramSendsTheProfilesToTheDataFolder) {
    CallBook book;
    StationProfile p;
    p.callsign = u"SM1OLD";
    storeCallBookRecord(book, p);
    writeBook(programBook(), book, 200);
    const QByteArray before = fileBytes(programBook());
    // The folder stays writable and only the file is locked, so the choice of the write path has
    // to look at the file as well.
    ASSERT_TRUE(QFile::setPermissions(programBook(), QFile::ReadOwner | QFile::ReadGroup));
    const QString dataBook = paths.dataFolder + QStringLiteral("CallBook.dat");
    // The path follows the permissions at the time it is asked for; no restart is needed in
    // between.
    EXPECT_EQ(dlg().profileWritePath(), dataBook);

    openDialog();
    enterCall(QStringLiteral("SM1OLD")); // still read from beside the program
    fillIn(QStringLiteral("SM5XYZ"));
    clickOk();
    EXPECT_TRUE(dialogs.messages().isEmpty())
        << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dlg().window().isVisible());
    EXPECT_EQ(fileBytes(dataBook).size(), 29600);
    // The locked file keeps its bytes, while the profiles, the new one included, are written to
    // the data folder as a full file.
    EXPECT_EQ(fileBytes(programBook()), before);
    QFile::setPermissions(programBook(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(NewLogDialogTest, AStoppedOkChangesNothingInTheLogOrTheEntryRow) {
    // One QSO not yet saved, own locator KO18RR.
    prepareRow();
    ui.find(entryRow::workedCallField)->setText(QStringLiteral("XX0ZZQ"));
    ui.find(entryRow::receivedNumberField)->setText(QStringLiteral("8"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral("JO77QQ"));
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    const QString logged = logText();

    // "Avbryt" to the question, then "&Ja" and a cancelled save dialog.
    dialogs.answerQuestion(SaveAnswer::Cancel);
    dialogs.answerQuestion(SaveAnswer::Yes);
    dialogs.answerSave(std::nullopt);
    openDialog();
    fillIn(QStringLiteral("SM5XYZ")); // locator JO77QQ
    clickOk();
    clickOk();
    for (const auto& shown : dialogs.shownOf(ScriptedDialogs::Kind::Question))
        EXPECT_EQ(shown.text, QStringLiteral("Ny logg"));
    EXPECT_TRUE(dlg().window().isVisible());
    EXPECT_EQ(logText(), logged);
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QStringLiteral("KO18RR"));
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("XZ9K"));
    // The QSO above was logged with number 10, so the row waits with 11. A 1 here would mean that
    // the stopped OK had already reset it.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("11"));
    EXPECT_FALSE(ui.logSaved());
}

TEST_F(NewLogDialogTest, AProfileFileInTheDataFolderIsReadLast) {
    // A writable program folder: program folder, current folder, data folder.
    const QString dataBook = paths.dataFolder + QStringLiteral("CallBook.dat");
    EXPECT_EQ(dlg().profileReadPaths(),
              (QStringList{programBook(), inWork(QStringLiteral("CallBook.dat")), dataBook}));
    // writeBook only opens the file and makes no folders, so the data folder must be there first.
    // mkpath also succeeds when it already exists.
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder));
    CallBook b;
    StationProfile p;
    p.callsign = u"SM2DAT";
    storeCallBookRecord(b, p);
    writeBook(dataBook, b, 200);
    openDialog();
    EXPECT_EQ(findCallBookRecord(dlg().profiles(), u"SM2DAT"), 0);
}

TEST_F(NewLogDialogTest, AFailedWriteLeavesTheOldFileWholeAndTheLogAsItWas) {
    CallBook old;
    StationProfile p;
    p.callsign = u"SM1OLD";
    storeCallBookRecord(old, p);
    // A short file of 1480 bytes, so the old content cannot be mistaken for a newly written one of
    // 29600.
    writeBook(programBook(), old, 10);
    const QByteArray before = fileBytes(programBook());
    loadLog(QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
    openDialog();
    fillIn(QStringLiteral("SM5XYZ"));

    // A disk that fills up after 8 KiB.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 8192 bytes are less than the 29600 of a full file, so the write breaks off midway. Only the
    // soft limit is lowered: the hard one stays, because a process without privileges could not
    // raise it again afterwards.
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    clickOk();
    // Put back right after the click, before any check can leave the test, since the limit holds
    // for the whole process. The limit goes before the signal handler, so no write can meet the
    // low limit with the old handler in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(fileBytes(programBook()), before);
    EXPECT_TRUE(dlg().window().isVisible());
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nQSO:  kept"));
    EXPECT_EQ(ui.mainWindow().windowTitle(), kTitle);
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->text(), QStringLiteral("Mycallsign"));
    EXPECT_EQ(ui.find(entryRow::ownLocatorField)->text(), QString())
        << "a stopped OK changes nothing";
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(paths.programFolder).entryList(QDir::Files),
              QStringList{QStringLiteral("CallBook.dat")});

    // The next OK writes it.
    clickOk();
    // The dialog stayed open with its fields, so the second click needs no new input. The file
    // grows from 10 records to the full 200.
    EXPECT_EQ(fileBytes(programBook()).size(), 29600);
}

} // namespace
} // namespace kvist::testing
