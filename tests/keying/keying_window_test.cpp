// The entry row with and without a keyer: with none nothing changes; with
// one, the keys it takes (F3-F12, Esc while sending, Page Up/Down outside
// the lists) and those it leaves, the "Nyckling" dialog and the menu item.
#include "cwdaemon_harness.h"
#include "keying/keying_dialog.h"
#include "keying/keying_link.h"
#include "platform/accessibility.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

namespace kvist::testing {
namespace {

class Keying : public AppFixture {
  protected:
    // Hands the settings straight to the link, past the dialog and its checks. The daemon has to
    // exist first, since its port goes into them.
    void use(quint16 port, bool enterSends = false) {
        KeyingSettings s;
        s.keyer = KeyerKind::Cwdaemon;
        s.host = QStringLiteral("127.0.0.1");
        s.udpPort = port;
        s.enterSends = enterSends;
        ui.keyingLink().apply(s);
    }
    // Lets the stand-in read what came in.
    void settle(StandInDaemon& daemon, int datagrams) {
        // The count is a lower limit, and the wait ends as soon as it is reached. The further 50
        // ms give a datagram that should not have been sent time to show up, so that a check for
        // its absence means something.
        EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.received().size() >= datagrams; }, 2000));
        QTest::qWait(50);
    }
    QLabel* keyingPanel() { return ui.find(keyingStatus::panel); }
    // A click on a radio button's or check box's mark.
    static void clickBox(QAbstractButton* b) {
        // QCheckBox and QRadioButton react only over the mark and its label, so a click in the
        // middle of a widely stretched button could miss. Six pixels from the left edge hits the
        // mark.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
};

TEST_F(Keying, WithoutAKeyerTheRowIsAsBefore) {
    EXPECT_FALSE(ui.keyingLink().settings().sends());
    // isVisibleTo asks whether the panel would show if the status bar did, so the answer does not
    // hang on the window being on screen.
    EXPECT_FALSE(keyingPanel()->isVisibleTo(ui.find(mainWindow::statusBar)));
    EXPECT_FALSE(ui.find(keyingStatus::speedField)->isVisibleTo(ui.find(mainWindow::statusBar)));
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    const QString log = logText();
    // Qt numbers the function keys consecutively, so the loop presses all ten from F3 to F12.
    for (int k = Qt::Key_F3; k <= Qt::Key_F12; ++k)
        key(ui.find(entryRow::workedCallField), k);
    key(ui.find(entryRow::workedCallField), Qt::Key_PageUp);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QStringLiteral("SM5ABC"));
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    EXPECT_EQ(logText(), log);
    // Checked after the keys, so it also shows that none of them made a keyer come into being.
    EXPECT_EQ(ui.keyingLink().keyer(), nullptr);
    // Esc clears the call, as always.
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QString());
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1"), QStringLiteral("JO77QQ"));
    EXPECT_TRUE(logText().endsWith(QStringLiteral("JO77QQ")));
}

TEST_F(Keying, EscWithNothingBeingSentKeepsItsMeaningInEachField) {
    StandInDaemon daemon;
    ASSERT_TRUE(daemon.listening());
    use(daemon.port());
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    // A message that has been keyed: its answer came.
    key(ui.find(entryRow::workedCallField), Qt::Key_F4);
    // Sending ends here by the daemon's answer, not by an abort. Without this wait the Esc below
    // could still meet a message under way and would stop it instead of clearing the field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.keyingLink().sending(); }, 5000));
    EXPECT_TRUE(daemon.texts().contains("XZ9K"));

    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QString());
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("12"));
    key(ui.find(entryRow::sentNumberField), Qt::Key_Escape);
    // Esc does not empty this field as it does the call: it puts back the 1 that stood there
    // before the 12.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("1"));
    // The F4 text already satisfies the count of one, so what matters here is the extra 50 ms in
    // which a wrongly sent abort would arrive.
    settle(daemon, 1);
    // ESC 4 is cwdaemon's abort request. The literal is split because a hex escape takes in every
    // hex digit that follows, so an unsplit 4 would become part of the escape.
    EXPECT_FALSE(daemon.received().contains("\x1b"
                                            "4"));
}

TEST_F(Keying, EscWhileSendingOnlyStops) {
    StandInDaemon daemon;
    // With the answer held back this long, sending can only end through Esc within the test.
    daemon.setHoldMs(60'000); // keyed for a minute
    use(daemon.port());
    prepareRow();
    ui.find(entryRow::sentNumberField)->setText(QStringLiteral("12"));
    ui.find(entryRow::sentNumberField)->setFocus();
    key(ui.find(entryRow::sentNumberField), Qt::Key_F3);
    ASSERT_TRUE(ui.keyingLink().sending());
    key(ui.find(entryRow::sentNumberField), Qt::Key_Escape);
    // Read without a wait: the link counts itself idle as soon as it aborts and does not wait for
    // the daemon to confirm.
    EXPECT_FALSE(ui.keyingLink().sending());
    // An idle Esc would have put the number back to 1; the 12 shows that this one went to the
    // keyer alone.
    EXPECT_EQ(ui.find(entryRow::sentNumberField)->text(), QStringLiteral("12"));
    settle(daemon, 4);
    EXPECT_EQ(daemon.received().last(), QByteArray("\x1b"
                                                   "4"));
}

TEST_F(Keying, WhatIsSentAndALostKeyerAreSaidAsTheyChange) {
    QSignalSpy said(ui.find(mainWindow::spokenNotice), &SpokenNotice::said);
    // Returns what was said since the last call and empties the spy, so each check below covers
    // just the step before it.
    auto texts = [&said] {
        QStringList t;
        for (const QList<QVariant>& s : said)
            t << s[0].toString();
        said.clear();
        return t;
    };
    StandInDaemon daemon;
    daemon.setHoldMs(60'000);
    use(daemon.port());
    EXPECT_EQ(texts(), QStringList()) << "the idle keyer is no news";
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    // Drops whatever preparing the row and moving the focus may have said, so that the next check
    // sees F3 alone.
    said.clear();
    key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    ASSERT_TRUE(ui.keyingLink().sending());
    // The notice carries the text as keyed, with the station's own call filled in, and not the
    // message's template.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Sänder: CQ TEST XZ9K XZ9K TEST")});
    key(ui.find(entryRow::workedCallField), Qt::Key_PageUp);
    // The message is still being sent here, so a speed change is spoken in the middle of it, and
    // the message is not announced again.
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("%1 WPM").arg(kDefaultWpm + KeyingLink::kSpeedStep)});
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    EXPECT_EQ(texts(), QStringList()) << "stopped: the keyer is idle again";

    // A keyer that cannot be reached.
    KeyingSettings s;
    s.keyer = KeyerKind::Winkeyer;
    // Applying this replaces the cwdaemon keyer with one whose port cannot be opened, since
    // nothing by that name is in the working directory.
    s.device = QDir::current().filePath(QStringLiteral("no-such-port"));
    ui.keyingLink().apply(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Ingen kontakt med nyckeln")});
}

TEST_F(Keying, EnterSendsOffChangesNothing) {
    StandInDaemon daemon;
    use(daemon.port(), false);
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    const int before = ui.lines().count();
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1"), QStringLiteral("JO77QQ"));
    // The QSO has to be logged, otherwise the empty list of texts below would prove nothing.
    EXPECT_EQ(ui.lines().count(), before + 1);
    EXPECT_TRUE(ui.find(entryRow::workedCallField)->hasFocus());
    // The datagram waited for comes from setting up the keyer and is not a text, which is why
    // texts() can still be empty.
    settle(daemon, 1);
    EXPECT_TRUE(daemon.texts().isEmpty()) << daemon.texts().join('|').toStdString();
}

TEST_F(Keying, EnterSendsOnlyWhatALoggedQsoEarns) {
    StandInDaemon daemon;
    use(daemon.port(), true);
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    // Enter in an empty call field moves on and sends nothing; nor does it
    // for a call the row would not log.
    key(ui.find(entryRow::workedCallField), Qt::Key_Return);
    EXPECT_TRUE(ui.find(entryRow::receivedNumberField)->hasFocus());
    // Digits only, letters only, or a stroke with no call behind it. Nothing is checked inside the
    // loop: a text sent for one of them would turn up in the full list compared at the end.
    for (const char* refused : {"21", "SM", "ABC", "S/"}) {
        SCOPED_TRACE(refused);
        ui.find(entryRow::workedCallField)->clear();
        ui.find(entryRow::workedCallField)->setFocus();
        // The carriage return at the end is typed as Enter.
        type(ui.find(entryRow::workedCallField), QLatin1String(refused) + QLatin1Char('\r'));
    }
    ui.find(entryRow::workedCallField)->clear();
    ui.find(entryRow::workedCallField)->setFocus();
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1"), QStringLiteral("JO77QQ"));
    settle(daemon, 4);
    // Comparing the whole list checks three things at once: the exchange goes out before the
    // thanks, each goes out once, and the refused calls sent nothing.
    EXPECT_EQ(daemon.texts(), (QList<QByteArray>{"SM5ABC 599 10 KO18RR", "TU XZ9K"}));
}

TEST_F(Keying, PageUpAndDownSetTheSpeedWhereTheyHadNoUse) {
    StandInDaemon daemon;
    use(daemon.port());
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_PageUp);
    EXPECT_EQ(ui.keyingLink().speed(), kDefaultWpm + KeyingLink::kSpeedStep);
    EXPECT_EQ(ui.find(keyingStatus::speedField)->value(), kDefaultWpm + KeyingLink::kSpeedStep);
    // Down twice from one step above the default: with a step of 2 the speed goes from +2 through
    // the default to -2. The key works in the time field as well as in the call field.
    key(ui.find(entryRow::timeField), Qt::Key_PageDown);
    key(ui.find(entryRow::timeField), Qt::Key_PageDown);
    EXPECT_EQ(ui.keyingLink().speed(), kDefaultWpm - KeyingLink::kSpeedStep);
    settle(daemon, 4);
    // ESC 2 followed by decimal digits is cwdaemon's speed request. The speed looked for is the
    // one after Page Up; the later steps down add datagrams of their own and do not replace it.
    EXPECT_TRUE(daemon.received().contains(QByteArray("\x1b"
                                                      "2") +
                                           QByteArray::number(kDefaultWpm + 2)));

    // The date list keeps its keys.
    ui.find(entryRow::dateList)->setFocus();
    const int date = ui.find(entryRow::dateList)->currentIndex();
    key(ui.find(entryRow::dateList), Qt::Key_PageDown);
    // The list has to move as well: an unchanged speed alone would also pass if the key were
    // simply lost.
    EXPECT_NE(ui.find(entryRow::dateList)->currentIndex(), date);
    EXPECT_EQ(ui.keyingLink().speed(), kDefaultWpm - KeyingLink::kSpeedStep);

    // The status bar's field sets it too, and it is remembered.
    ui.find(keyingStatus::speedField)->setValue(33);
    EXPECT_EQ(ui.keyingLink().speed(), 33);
    // The speed was set in the status bar and not through the dialog, so finding 33 afterwards
    // shows that this path saves it too.
    restart();
    EXPECT_EQ(ui.keyingLink().speed(), 33);
    EXPECT_EQ(ui.find(keyingStatus::speedField)->value(), 33);
}

TEST_F(Keying, TheWheelOverTheSpeedChangesItOnlyOnceItIsClickedInto) {
    StandInDaemon daemon;
    use(daemon.port());
    QSpinBox* speed = ui.find(keyingStatus::speedField);
    QWidget* call = ui.find(entryRow::workedCallField);
    // Gives the keyboard a known owner, so that the test can tell if the wheel takes it. A
    // QSpinBox accepts focus from the wheel by default.
    call->setFocus(Qt::OtherFocusReason);
    const int before = speed->value();
    // Sends one notch of an ordinary mouse wheel (120 in Qt's units) straight to the field.
    // sendEvent returns after delivery, so the value can be read at once.
    auto turn = [speed] {
        const QPointF at(speed->width() / 2.0, speed->height() / 2.0);
        QWheelEvent wheel(at, speed->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(speed, &wheel);
    };
    turn();
    EXPECT_EQ(speed->value(), before) << "the speed changed under the pointer";
    EXPECT_EQ(ui.keyingLink().speed(), before);
    EXPECT_TRUE(call->hasFocus()) << "the wheel took the keyboard";

    // Close to the left edge, in the text and away from the arrows, where a click would itself
    // change the value.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(4, speed->height() / 2));
    ASSERT_TRUE(speed->hasFocus());
    turn();
    // A notch moves the speed by one, not by the larger step of Page Up and Page Down.
    EXPECT_EQ(speed->value(), before + 1);
    EXPECT_EQ(ui.keyingLink().speed(), before + 1);
}

TEST_F(Keying, AWinkeyerThatCannotBeOpenedTakesNoKeyFromTheRow) {
    KeyingSettings s;
    s.keyer = KeyerKind::Winkeyer;
    s.device = QDir::current().filePath(QStringLiteral("no-such-port"));
    ui.keyingLink().apply(s);
    // The panel shows as soon as a keyer is chosen, whether or not it can be reached.
    EXPECT_TRUE(keyingPanel()->isVisibleTo(ui.find(mainWindow::statusBar)));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return ui.keyingLink().panelText() == QStringLiteral("Ingen kontakt med nyckeln");
    }));
    EXPECT_TRUE(ui.keyingLink().panelHint().contains(s.device));
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    type(ui.find(entryRow::workedCallField), QStringLiteral("SM5ABC"));
    key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    EXPECT_FALSE(ui.keyingLink().sending());
    key(ui.find(entryRow::workedCallField), Qt::Key_Escape);
    // F3 started nothing, so Esc is left to the row and clears the call.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->text(), QString());
}

TEST_F(Keying, InAPhoneLogTheCwKeyerSendsNothing) {
    StandInDaemon daemon;
    use(daemon.port(), true);
    settle(daemon, 1);
    prepareRow();
    // Changing the label is enough to put the row in phone mode; no phone log has to be opened.
    // The reports are shortened to two digits to match.
    ui.find(entryRow::modeLabel)->setText(QStringLiteral("PH"));
    ui.find(entryRow::sentReportField)->setText(QStringLiteral("59"));
    ui.find(entryRow::receivedReportField)->setText(QStringLiteral("59"));
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_F3);
    EXPECT_FALSE(ui.keyingLink().sending());
    EXPECT_EQ(ui.keyingLink().panelText(), QStringLiteral("Inga röstmeddelanden"));
    const int before = ui.lines().count();
    typeQso(QStringLiteral("SM5ABC"), QStringLiteral("1"), QStringLiteral("JO77QQ"));
    EXPECT_EQ(ui.lines().count(), before + 1);
    // No datagram is expected, so there is no count to settle on, only a fixed time in which a
    // wrong one could arrive.
    QTest::qWait(100);
    EXPECT_TRUE(daemon.texts().isEmpty()) << daemon.texts().join('|').toStdString();
}

TEST_F(Keying, ThePanelFollowsTheModeOfALogOpened) {
    StandInDaemon daemon;
    ASSERT_TRUE(daemon.listening());
    use(daemon.port());
    settle(daemon, 1);
    EXPECT_EQ(ui.keyingLink().panelText(), QStringLiteral("cwdaemon"));
    // A phone log opened: the panel says at once that its keys send nothing.
    const QString path = QDir::current().filePath(QStringLiteral("xz9k_mt0703_ph.log"));
    // A copy is opened, so the program never works on the shared test data.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIST_TEST_DATA "/check_clean_ph.log"), path));
    // The answer must be in place before the action is triggered, because the file dialog asks for
    // it during the trigger.
    dialogs.answerOpen(path);
    ui.find(mainWindow::openAction)->trigger();
    ASSERT_EQ(ui.find(entryRow::modeLabel)->text(), QStringLiteral("PH"));
    // Read with no wait and no key pressed: opening the log is itself enough to change the panel.
    EXPECT_EQ(ui.keyingLink().panelText(), QStringLiteral("Inga röstmeddelanden"));
}

TEST_F(Keying, TheDialogChoosesTheKeyerAndTheMessages) {
    // The item follows "Kontroll", which stays with "Anropshistorik...".
    const QList<QAction*> items = ui.find(mainWindow::settingsMenu)->actions();
    const qsizetype at = items.indexOf(ui.find(mainWindow::keyingAction));
    // indexOf gives -1 for an item that is missing, and 0 would leave nothing before it, so this
    // also guards the index at - 1 below.
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->text(), QStringLiteral("Kontroll"));
    EXPECT_EQ(ui.find(mainWindow::keyingAction)->text(), QStringLiteral("Nyckling..."));

    StandInDaemon daemon;
    ui.find(mainWindow::keyingAction)->trigger();
    KeyingDialog* d = find(ui.mainWindow(), keyingDialog::dialog);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nyckling"));
    EXPECT_TRUE(find(d, keyingDialog::noKeyerButton)->isChecked());
    EXPECT_FALSE(find(d, keyingDialog::hostField)->isEnabled());

    clickBox(find(d, keyingDialog::cwdaemonButton));
    EXPECT_TRUE(find(d, keyingDialog::hostField)->isEnabled());
    // A host with a blank in it is refused.
    find(d, keyingDialog::hostField)->setText(QStringLiteral("my host"));
    // The refusal shows one message and leaves the dialog open, so the same dialog can be
    // corrected and accepted further down.
    QTest::mouseClick(find(d, keyingDialog::okButton), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(d->isVisible());
    find(d, keyingDialog::hostField)->setText(QStringLiteral("127.0.0.1"));
    find(d, keyingDialog::udpPortField)->setValue(daemon.port());
    clickBox(find(d, keyingDialog::enterSendsBox));
    QTableWidget* table = find(d, keyingDialog::messageTable);
    // Row 0 is F3, so row 1 is F4. The placeholder is stored as typed and filled in only on
    // sending, which gives DE XZ9K K below.
    table->item(1, KeyingDialog::CwColumn)->setText(QStringLiteral("DE {MYCALL} K"));
    // A WAV file for F3, chosen in a file dialog.
    clickBox(find(d, keyingDialog::voiceBox));
    // The current cell decides which message the chosen file goes to, so it has to be set before
    // the button is clicked.
    table->setCurrentCell(0, KeyingDialog::VoiceColumn);
    dialogs.answerOpen(QStringLiteral("/home/op/cq.wav"));
    QTest::mouseClick(find(d, keyingDialog::chooseWavButton), Qt::LeftButton);
    EXPECT_EQ(table->item(0, KeyingDialog::VoiceColumn)->text(), QStringLiteral("/home/op/cq.wav"));
    QTest::mouseClick(find(d, keyingDialog::okButton), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());

    // A reference into the link, not a copy: the comparisons below are made with the settings in
    // force at that moment.
    const KeyingSettings& s = ui.keyingLink().settings();
    EXPECT_EQ(s.keyer, KeyerKind::Cwdaemon);
    EXPECT_TRUE(s.enterSends);
    EXPECT_TRUE(s.voice);
    EXPECT_EQ(s.voiceFiles[0], QStringLiteral("/home/op/cq.wav"));
    // Read back from the file without a restart, which shows that OK saves at once.
    EXPECT_EQ(loadKeyingSettings(paths.settingsFile).settings, s);
    EXPECT_TRUE(keyingPanel()->isVisibleTo(ui.find(mainWindow::statusBar)));

    // Used at once: F4 sends the edited text.
    prepareRow();
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.texts().contains("DE XZ9K K"); }, 5000));

    // Opened again, the dialog shows the choice.
    ui.find(mainWindow::keyingAction)->trigger();
    // Looked up anew, as the pointer from the first opening need not be the dialog shown now.
    d = find(ui.mainWindow(), keyingDialog::dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->settings(), s);
    QTest::mouseClick(find(d, keyingDialog::cancelButton), Qt::LeftButton);
}

} // namespace
} // namespace kvist::testing
