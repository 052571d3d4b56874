/*
 * Drives the program's own window to check the call history: files chosen in a dialog are read on
 * another thread, and the calls in them feed the suggestion window, Ctrl+Space and the locator
 * offered in the entry row. A typical test prepares the row, has the files read, types part of a
 * call and then looks at the lists, the fields, the status bar or the spoken notice. The reading
 * reports through a signal, so a test has to wait for that before it types. Some tests restart the
 * program to see what the settings brought back, and the last one checks that the index of logged
 * calls keeps up with the log text.
 */
#include "support/app_fixture.h"

#include "entry/call_index.h"
#include "entry/entry_row.h"
#include "history/history_dialog.h"
#include "history/history_link.h"
#include "history/partial_call_window.h"
#include "platform/accessibility.h"
#include "platform/qt_text.h"
#include "support/sample_qso.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace kvist::testing {
namespace {

// The tests count on what this file holds: four calls, among them SM5ABC with JO89AB and Kalle,
// SM5ACD with JO89CD and Åsa, and OH2XYZ. A call added to it can change the suggestion lists,
// their order and the "1 av 3" counts expected below.
const QString kFixture = QStringLiteral(KVIST_TEST_DATA "/history/anropshistorik.txt");

// Helpers shared by the tests. An ASSERT that fails inside one of them leaves just that helper,
// and the test itself runs on with the failure recorded. clickCall needs the window open and the
// call among the lines shown.
class History : public AppFixture {
  protected:
    // Chooses the files as OK in the dialog does, and waits for the reading
    // thread to report.
    void choose(const QStringList& files, QWidget* parent = nullptr) {
        // The spy stands ready before the files are applied. wait() runs the event loop for up to
        // 5 s and counts only signals that come during the wait, so this relies on the report
        // arriving through the event loop and not from within apply().
        QSignalSpy loaded(&ui.historyLink(), &HistoryLink::historyLoaded);
        ui.historyLink().apply(files, parent);
        ASSERT_TRUE(loaded.wait(5000));
    }
    // For the reading that a restart sets going by itself. If it is already over, its signal has
    // passed and a spy made now would wait the full 5 s and fail, hence the question first.
    void waitForLoad() {
        if (!ui.historyLink().loading())
            return;
        QSignalSpy loaded(&ui.historyLink(), &HistoryLink::historyLoaded);
        ASSERT_TRUE(loaded.wait(5000));
    }
    void openWindow() {
        // The action is checkable, so triggering it flips it: call this with the window closed, or
        // it would close it.
        ui.find(mainWindow::partialWindowAction)->trigger();
        ASSERT_TRUE(ui.partialCallWindow().isVisible());
    }
    void typeCall(const QString& text) {
        ui.find(entryRow::workedCallField)->setFocus(Qt::TabFocusReason);
        // Esc empties the field, so the text typed next stands alone instead of being added to the
        // last call. With an empty text this just clears the field.
        key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
        type(ui.find(entryRow::workedCallField), text);
    }
    QStringList shownLines() { return ui.partialCallWindow().lines(); }
    void clickCall(const QString& call) {
        PartialCallWindow& w = ui.partialCallWindow();
        const int row = w.rowOf(call);
        // A call not listed gives a negative row. Stopping here keeps item(row) from handing back
        // a null item to the lines below.
        ASSERT_GE(row, 0) << call.toStdString();
        QListWidget* list = find(w, partialCallWindow::callList);
        const QRect r = list->visualItemRect(list->item(row));
        // visualItemRect() answers in the viewport's coordinates, and the viewport is what
        // receives the mouse in a Qt item view, so the click goes there and not to the list
        // itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(History, WithoutHistoryTheRowAndTheFilesAreAsBefore) {
    // The menu items follow "Rigg...".
    const QList<QAction*> items = ui.find(mainWindow::settingsMenu)->actions();
    const qsizetype rig = items.indexOf(ui.find(mainWindow::rigAction));
    ASSERT_GE(rig, 0);
    // Makes sure that both rig + 1 and rig + 2 are valid places in the list before they are read.
    ASSERT_GT(items.size(), rig + 2);
    EXPECT_EQ(items[rig + 1]->text(), QStringLiteral("Anropshistorik..."));
    EXPECT_EQ(items[rig + 2]->text(), QStringLiteral("Kontroll"));
    EXPECT_FALSE(ui.partialCallWindow().isVisible());

    prepareRow();
    typeCall(QStringLiteral("SM5AB"));
    // With no history and no log to suggest from, Ctrl+Space has to leave the text alone and type
    // no space either.
    QTest::keyClick(ui.find(entryRow::workedCallField), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5AB"));
    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    key(ui.find(entryRow::receivedNumberField), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ui.find(entryRow::receivedLocatorField));
    // A single space is what the locator field holds while untouched. Later tests set the same
    // text to bring the field back to that state.
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral(" "));
    EXPECT_FALSE(ui.locatorOffered());
    EXPECT_FALSE(QFile::exists(paths.settingsFile)) << "nothing written to the settings";
}

TEST_F(History, TheDialogRemembersTheFilesAndTheyAreReadAgainAtStart) {
    HistoryDialog* dialog = ui.historyLink().showDialog(window.get());
    ASSERT_NE(dialog, nullptr);
    // The answer to the file dialog is laid ready first, because click() runs the button's handler
    // before it returns.
    dialogs.answerOpen(kFixture);
    find(dialog, historyDialog::addButton)->click();
    EXPECT_EQ(dialog->files(), QStringList{kFixture});
    QSignalSpy loaded(&ui.historyLink(), &HistoryLink::historyLoaded);
    find(dialog, historyDialog::okButton)->click();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(ui.historyLink().history().size(), 4u);
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1),
              QStringLiteral("Anropshistorik: 4 anrop"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The files are not chosen again after this, so what is found below can only come from the
    // settings.
    restart();
    waitForLoad();
    EXPECT_EQ(ui.historyLink().files(), QStringList{kFixture});
    EXPECT_EQ(ui.historyLink().history().size(), 4u);
}

TEST_F(History, ABadOrMissingFileIsReportedAndChangesNothingElse) {
    choose({kFixture});
    const QString bin = inWork(QStringLiteral("binary.txt"));
    {
        // The block ends the file's life, which closes it and puts the bytes on disk before the
        // history reads them.
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the text holds zero bytes: seven for "SM5ABC" and the line
        // break, then three zeros, makes 10. Without it the array would end at the first zero and
        // the file would be plain text.
        f.write(QByteArray("SM5ABC\n\0\0\0", 10));
    }
    choose({bin, inWork(QStringLiteral("gone.txt"))}, window.get());
    // The same two problems, in the order the files were given, are joined by a space in the
    // status bar and by a line break in the message.
    const QString problems =
        QStringLiteral("Filen binary.txt är ingen textfil. Filen gone.txt finns inte.");
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), problems);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Filen binary.txt är ingen textfil.\nFilen gone.txt finns inte.")});
    // The new choice replaces the earlier one: the four calls read from the first file are gone,
    // although neither new file could be used.
    EXPECT_EQ(ui.historyLink().history().size(), 0u);

    // A remembered file that has gone: the program starts as ever.
    restart();
    waitForLoad();
    EXPECT_EQ(ui.find(mainWindow::statusBar)->panelText(1), problems);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(History, TypingShowsTheListsAndAClickTakesTheCallWithItsLocator) {
    Qso q = sampleQso();
    q.call = u"SM5ACD";
    loadLog(u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n" +
            cwLine(q));
    prepareRow();
    // The band matters: the logged SM5ACD is on 3500, and with the row on the same band it is
    // listed as a duplicate.
    ui.find(entryRow::bandList)
        ->setCurrentIndex(ui.find(entryRow::bandList)->findText(QStringLiteral("3500")));
    choose({kFixture});
    openWindow();

    // Typed in small letters, it still matches. SM5ACD comes twice, once from the log and once
    // from the history, each under its own heading.
    typeCall(QStringLiteral("sm5a"));
    EXPECT_EQ(shownLines(),
              (QStringList{QStringLiteral("I loggen"), QStringLiteral("SM5ACD     3500  dubblett"),
                           QStringLiteral("Historik"), QStringLiteral("SM5ABC     JO89AB  Kalle"),
                           QStringLiteral("SM5ACD     JO89CD  Åsa")}));
    // "SM5A" is just the beginning of calls, not one the history holds, so there is no line for a
    // known call.
    EXPECT_EQ(ui.partialCallWindow().knownLine(), QString());

    // No call contains SM5ABD, so the near ones are shown: SM5ABC differs in the sixth character
    // and SM5ACD in the fifth, one error each.
    typeCall(QStringLiteral("SM5ABD"));
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Ett tecken fel"),
                                         QStringLiteral("SM5ABC     JO89AB  Kalle  (1 fel)"),
                                         QStringLiteral("SM5ACD     JO89CD  Åsa  (1 fel)")}));
    clickCall(QStringLiteral("SM5ABC"));
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));
    // The click must not leave the focus in the other window, or the Enter that follows would miss
    // the entry row.
    EXPECT_EQ(QApplication::focusWidget(), ui.find(entryRow::workedCallField));
    EXPECT_EQ(ui.partialCallWindow().knownLine(), QStringLiteral("SM5ABC     JO89AB  Kalle"));

    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("12\r"));
    ASSERT_EQ(QApplication::focusWidget(), ui.find(entryRow::receivedLocatorField));
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral("JO89AB"));
    // The offer is selected as a whole, which is what lets the first key typed replace it.
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->selectedText(), QStringLiteral("JO89AB"));
    EXPECT_TRUE(ui.locatorOffered());
    EXPECT_NE(fieldColor(ui.find(entryRow::receivedLocatorField)), kWhite);

    // Enter takes the offered locator into the logged line.
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    const Text logged = ui.lines().line(ui.lines().count() - 1);
    // The call is padded to its column in the logged line and has to be trimmed before it is
    // compared.
    EXPECT_EQ(trim(fieldOf(logged, QsoField::Call)), u"SM5ABC");
    EXPECT_EQ(fieldOf(logged, QsoField::ReceivedLocator), u"JO89AB");
    EXPECT_FALSE(ui.locatorOffered());
    EXPECT_EQ(fieldColor(ui.find(entryRow::receivedLocatorField)), kWhite);
}

TEST_F(History, TheOfferNeverReplacesWhatWasTyped) {
    prepareRow();
    choose({kFixture});
    struct Step {
        const char* name;
        QString before; // typed in the locator field before it is offered
        QString after;  // typed once the field has the focus
        QString expected;
    };
    // The steps run in one window, one after another, so each round has to undo what the last one
    // left in the call and locator fields.
    const Step steps[] = {
        {"typed after the offer replaces it", {}, QStringLiteral("kp"), QStringLiteral("KP")},
        {"typed before the call was known stays",
         QStringLiteral("JO77"),
         {},
         QStringLiteral("JO77")},
        {"the offer stands until typed over", {}, {}, QStringLiteral("JO89AB")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Without a call there is nothing to offer, so the locator field can take the focus below
        // and be typed in as the operator's own.
        typeCall(QString());
        ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral(" "));
        if (!s.before.isEmpty()) {
            ui.find(entryRow::receivedLocatorField)->setFocus(Qt::TabFocusReason);
            ASSERT_FALSE(ui.locatorOffered());
            // Selects the space the untouched field holds, so that the typed locator replaces it.
            ui.find(entryRow::receivedLocatorField)->selectAll();
            type(ui.find(entryRow::receivedLocatorField), s.before);
        }
        typeCall(QStringLiteral("SM5ABC"));
        ui.find(entryRow::receivedLocatorField)->setFocus(Qt::TabFocusReason);
        type(ui.find(entryRow::receivedLocatorField), s.after);
        EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), s.expected);
        // The offer should stand in the last step alone. In the first it is typed over, and in the
        // second JO77 was there before the call.
        EXPECT_EQ(ui.locatorOffered(), s.expected == QStringLiteral("JO89AB"));
        ui.find(entryRow::workedCallField)->setFocus(Qt::TabFocusReason);
    }
    // An offer for one call is taken back for a call the history lacks; the
    // received number is never filled in.
    typeCall(QStringLiteral("SM5ABC"));
    ui.find(entryRow::receivedLocatorField)->setText(QStringLiteral(" "));
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ui.locatorOffered());
    // SM5XX is not in the history. Going back to the locator field must take JO89AB away and leave
    // the space of an untouched field.
    typeCall(QStringLiteral("SM5XX"));
    ui.find(entryRow::receivedLocatorField)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ui.find(entryRow::receivedLocatorField)->text(), QStringLiteral(" "));
    EXPECT_FALSE(ui.locatorOffered());
    EXPECT_EQ(ui.find(entryRow::receivedNumberField)->text(), QString());
}

TEST_F(History, CtrlSpaceTakesTheFirstSuggestion) {
    prepareRow();
    choose({kFixture});
    typeCall(QStringLiteral("SM5ABD"));
    QTest::keyClick(ui.find(entryRow::workedCallField), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));
    // The match may lie anywhere in a call: XYZ finds OH2XYZ by its end.
    typeCall(QStringLiteral("XYZ"));
    QTest::keyClick(ui.find(entryRow::workedCallField), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("OH2XYZ"));
    // Nothing contains QQQQ or is one character from it, so the key changes nothing.
    typeCall(QStringLiteral("QQQQ"));
    QTest::keyClick(ui.find(entryRow::workedCallField), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("QQQQ"));
}

TEST_F(History, TheOfferedLocatorIsToldAsComingFromTheHistory) {
    prepareRow();
    choose({kFixture});
    // Made before the call is typed, so that the notice given when the locator is offered is
    // caught.
    QSignalSpy said(ui.find(mainWindow::spokenNotice), &SpokenNotice::said);
    FieldEdit* locator = ui.find(entryRow::receivedLocatorField);
    // Asks the accessibility interface anew each time, as a screen reader would, since the
    // description changes with the state of the offer.
    auto description = [locator] {
        return QAccessible::queryAccessibleInterface(locator)->text(QAccessible::Description);
    };
    typeCall(QStringLiteral("SM5ABC"));
    locator->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ui.locatorOffered());
    // The origin is put in front of the field's ordinary description, which must be back by itself
    // once the offer is typed over.
    EXPECT_EQ(description(), QStringLiteral("från anropshistoriken. Mottagen lokator"));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last()[0].toString(), QStringLiteral("från anropshistoriken"));
    // Typed over, it is the operator's own.
    type(locator, QStringLiteral("JO77"));
    EXPECT_FALSE(ui.locatorOffered());
    EXPECT_EQ(description(), QStringLiteral("Mottagen lokator"));
}

TEST_F(History, TheSuggestionsAreSteppedThroughAndTakenFromTheCallField) {
    Qso q = sampleQso();
    q.call = u"SM5ACD";
    loadLog(u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n" +
            cwLine(q));
    prepareRow(); // 3500
    choose({kFixture});
    openWindow();
    FieldEdit* call = ui.find(entryRow::workedCallField);
    QSignalSpy said(ui.find(mainWindow::spokenNotice), &SpokenNotice::said);
    // Presses Ctrl with the key and gives back the last notice said, or an empty text if there is
    // none. The notice is taken out of the spy so that the next step does not read it again.
    auto step = [&](Qt::Key key) {
        QTest::keyClick(call, key, Qt::ControlModifier);
        return said.isEmpty() ? QString() : said.takeLast()[0].toString();
    };
    typeCall(QStringLiteral("sm5a"));
    // The log's SM5ACD, then the history's SM5ABC and SM5ACD, in the window's
    // order, each said with its place; round again after the last, and back.
    EXPECT_EQ(step(Qt::Key_PageDown), QStringLiteral("SM5ACD 3500 dubblett, 1 av 3"));
    EXPECT_EQ(ui.partialCallWindow().markedCall(), QStringLiteral("SM5ACD"));
    EXPECT_EQ(step(Qt::Key_PageDown), QStringLiteral("SM5ABC JO89AB Kalle, 2 av 3"));
    EXPECT_EQ(ui.partialCallWindow().markedCall(), QStringLiteral("SM5ABC"));
    EXPECT_EQ(step(Qt::Key_PageDown), QStringLiteral("SM5ACD JO89CD Åsa, 3 av 3"));
    EXPECT_EQ(step(Qt::Key_PageDown), QStringLiteral("SM5ACD 3500 dubblett, 1 av 3"));
    // The last step down had come round to place 1, so one step up goes to place 3 and the next to
    // place 2.
    EXPECT_EQ(step(Qt::Key_PageUp), QStringLiteral("SM5ACD JO89CD Åsa, 3 av 3"));
    EXPECT_EQ(step(Qt::Key_PageUp), QStringLiteral("SM5ABC JO89AB Kalle, 2 av 3"));
    // The keys stepped nothing else: not the time, not the keyer's speed, not
    // the text.
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1408"));
    EXPECT_EQ(call->text(), QStringLiteral("SM5A"));

    // Ctrl+Space takes the one stepped to.
    QTest::keyClick(call, Qt::Key_Space, Qt::ControlModifier);
    // The stepping ended on place 2, SM5ABC. Had the marked line been ignored, the first
    // suggestion, the log's SM5ACD, would stand here.
    EXPECT_EQ(call->text(), QStringLiteral("SM5ABC"));
    // Typing starts the stepping again from the first.
    typeCall(QStringLiteral("SM5ABD"));
    // Only the two near calls from the history are left, so the count is now out of 2, and the
    // notice says in words that one character is wrong.
    EXPECT_EQ(step(Qt::Key_PageDown),
              QStringLiteral("SM5ABC JO89AB Kalle, ett tecken fel, 1 av 2"));
    typeCall(QStringLiteral("QQQQ"));
    EXPECT_EQ(step(Qt::Key_PageDown), QStringLiteral("Inga förslag"));
    QTest::keyClick(call, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(call->text(), QStringLiteral("QQQQ"));
}

TEST_F(History, TheWindowIsRememberedOpenOrClosedWithItsPlace) {
    openWindow();
    // Below the main window, where nothing else stands.
    ui.partialCallWindow().move(10, ui.mainWindow().frameGeometry().bottom() + 10);
    // The place is read back rather than taken from the numbers asked for, as the platform may put
    // the window elsewhere.
    const QPoint place = ui.partialCallWindow().pos();
    restart();
    // Lets the events of showing and placing the window run before its state is looked at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.partialCallWindow().isVisible());
    EXPECT_TRUE(ui.find(mainWindow::partialWindowAction)->isChecked());
    EXPECT_EQ(ui.partialCallWindow().pos(), place);

    // Closed from the window itself, not by the menu: the action has to follow, and the closed
    // state has to outlast the restart.
    ui.partialCallWindow().close();
    EXPECT_FALSE(ui.find(mainWindow::partialWindowAction)->isChecked());
    restart();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui.partialCallWindow().isVisible());
}

TEST_F(History, TheIndexFollowsEveryChangeOfTheLogText) {
    loadLog(u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K");
    prepareRow();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC\r5\r"));
    type(ui.find(entryRow::receivedLocatorField), QStringLiteral("JO89AB\r"));
    // Edits the document directly, past the entry row. A new cursor stands at the start, so the
    // first text goes in before the header and the second after the last line.
    QTextCursor c(ui.find(mainWindow::logView)->document());
    c.insertText(QStringLiteral("hand edit\n"));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("\nQSO:  7000 typed at the end"));
    // Asked after each change, as the windows ask it at each key.
    const auto index = [this]() -> const LogCallIndex& { return window->entryRow().callIndex(); };
    EXPECT_EQ(toQ(index().text()), toQ(ui.lines().text()));
    // Replaces the whole text. The index must drop the lines it had and count just these two.
    ui.lines().setText(u"START-OF-LOG: 2.0\nopened");
    EXPECT_EQ(toQ(index().text()), toQ(ui.lines().text()));
    EXPECT_EQ(index().lineCount(), 2u);
    // Changes not asked about are taken in once the event loop turns.
    ui.lines().append(u"QSO: later");
    QCoreApplication::processEvents();
    // Holds on to the index instead of asking for it again. After the next append, only the turn
    // of the event loop can have brought it up to date, and that is what the last comparison
    // shows.
    const LogCallIndex& kept = index();
    ui.lines().append(u"QSO: later still");
    QCoreApplication::processEvents();
    EXPECT_EQ(toQ(kept.text()), toQ(ui.lines().text()));
}

} // namespace
} // namespace kvist::testing
