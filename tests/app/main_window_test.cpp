// The main window as it stands after start-up.
#include "support/app_fixture.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "check/result_window.h"
#include "files/exit_question.h"
#include "header/new_log_dialog.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTest>
#include <QToolTip>

namespace kvist::testing {
namespace {

using MainWindow = AppFixture;

TEST_F(MainWindow, StartsWithTheDesignedContents) {
    TForm1& f = form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("XX0ZZQ Kvistlogg för ZRF MT, V2.06"));
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0"));
    EXPECT_EQ(f.Mycallsign->text(), QStringLiteral("Mycallsign"));
    EXPECT_EQ(f.MyMod->text(), QStringLiteral("CW"));
    EXPECT_EQ(f.TimeEdit->text(), QStringLiteral("1400"));
    EXPECT_EQ(f.MyNrEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(f.MyRST->text(), QStringLiteral("599"));
    EXPECT_EQ(f.RST->text(), QStringLiteral("599"));
    EXPECT_EQ(f.RFGEdit->text(), QStringLiteral(" "));
    EXPECT_TRUE(f.CallEdit->text().isEmpty());
    EXPECT_TRUE(f.EFGEdit->text().isEmpty());
    EXPECT_EQ(f.BandEdit->currentIndex(), -1);
    EXPECT_EQ(f.DateEdit->currentIndex(), -1);
    EXPECT_EQ(f.BandEdit->count(), 2);
    EXPECT_EQ(f.BandEdit->itemText(0), QStringLiteral("7000"));
    EXPECT_EQ(f.BandEdit->itemText(1), QStringLiteral("3500"));
    EXPECT_EQ(f.Xradn->text(), QStringLiteral("QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 "
                                              "KO18RR XX0ZZQ        599   08 JO77QQ  "));
    EXPECT_TRUE(f.Xradn->isReadOnly());
    EXPECT_TRUE(f.EFGEdit->isReadOnly());
    EXPECT_EQ(f.CallEdit->maxLength(), 14);
    EXPECT_EQ(f.MyNrEdit->maxLength(), 4);
    EXPECT_EQ(f.RecNrEdit->maxLength(), 4);
    EXPECT_TRUE(f.LogSaved);
    EXPECT_EQ(f.CallBookPath, paths.programFolder + QStringLiteral("CallBook.dat"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f.StatusBar1->panelText(i).isEmpty());
    EXPECT_EQ(f.StatusBar1->panel(0)->width(), 75);
    EXPECT_EQ(f.StatusBar1->panel(1)->width(), 303);
    EXPECT_EQ(f.StatusBar1->panel(2)->width(), 50);
    EXPECT_EQ(f.Memo1->geometry(), QRect(0, 0, 665, 233));
    EXPECT_EQ(f.BandEdit->geometry().topLeft(), QPoint(9, 258));
    EXPECT_EQ(f.RFGEdit->geometry(), QRect(581, 258, 84, 21));
    EXPECT_EQ(f.StaticText10->pos(), QPoint(581, 280));
    EXPECT_EQ(f.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(MainWindow, CreatesTheSixWindowsWithOnlyTheMainOneShown) {
    EXPECT_EQ(forms.Form2->windowTitle(), QStringLiteral("Ny logg"));
    EXPECT_EQ(forms.Form3->windowTitle(), QStringLiteral("Avsluta"));
    EXPECT_EQ(forms.Form4->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(forms.Form5->windowTitle(), QStringLiteral("Om Kvistlogg"));
    EXPECT_EQ(forms.Form6->windowTitle(), QStringLiteral("Resultat"));
    EXPECT_TRUE(form().isVisible());
    for (QWidget* w : {static_cast<QWidget*>(forms.Form2.get()), static_cast<QWidget*>(forms.Form3.get()),
                       static_cast<QWidget*>(forms.Form4.get()), static_cast<QWidget*>(forms.Form5.get()),
                       static_cast<QWidget*>(forms.Form6.get())})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(MainWindow, ClosingTheMainWindowEndsTheProgramWhileOtherWindowsAreOpen) {
    QApplication::setQuitOnLastWindowClosed(true);
    forms.Form6->show();
    forms.Form4->show();
    // Run the program's event loop: closing the main window must end it. The
    // guard only keeps a broken build from hanging the suite.
    bool endedByGuard = false;
    QTimer::singleShot(0, &form(), [this] { form().close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        endedByGuard = true;
        QCoreApplication::quit();
    });
    guard.start(10000);
    QApplication::exec();
    EXPECT_FALSE(endedByGuard);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(MainWindow, TheMenuHasEveryItemWithItsCaption) {
    TForm1& f = form();
    const QList<QPair<QString, QStringList>> expected = {
        {"Arkiv", {"Ny Logg", "Öppna...", "&Spara", "Spara som...", "", "Avsluta"}},
        {"&Sök", {"Sök...", "Ersätt..."}},
        {"Verktyg", {"Kolla Loggen", "Resultat"}},
        {"Inställningar", {"Teckensnitt...", "", "Stäng Popup hjälpen", "Realtid"}},
        {"Hjälp", {"Hjälp", "", "Om..."}},
    };
    const QList<QAction*> menus = f.menuBar()->actions();
    ASSERT_EQ(menus.size(), expected.size());
    for (int m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        QStringList items;
        for (QAction* a : menus[m]->menu()->actions())
            items << (a->isSeparator() ? QString() : a->text());
        EXPECT_EQ(items, expected[m].second);
    }
    EXPECT_TRUE(f.Realtid1->isCheckable());
    EXPECT_FALSE(f.Realtid1->isChecked());
    EXPECT_FALSE(f.StngPopuphjlpen1->isCheckable());
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("mnSave")), f.mnSave);
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("SaveAs1")), f.SaveAs1);
}

TEST_F(MainWindow, TabWalksTheEntryRowThenTheLogView) {
    TForm1& f = form();
    const QList<QWidget*> order = {f.BandEdit, f.DateEdit, f.TimeEdit,  f.MyRST,   f.MyNrEdit,
                                   f.CallEdit, f.RST,      f.RecNrEdit, f.RFGEdit, f.Memo1};
    f.BandEdit->setFocus(Qt::OtherFocusReason);
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    }
    for (int i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "back to " << i;
    }
}

TEST_F(MainWindow, EditFieldsSelectTheirTextOnEntryButNotOnAClick) {
    TForm1& f = form();
    f.RecNrEdit->setFocus(Qt::OtherFocusReason);
    key(f.RecNrEdit, Qt::Key_Tab);
    EXPECT_EQ(f.RFGEdit->selectedText(), QStringLiteral(" "));
    f.MyNrEdit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f.MyNrEdit->selectedText(), QStringLiteral("1"));
    f.Memo1->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.TimeEdit, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(f.TimeEdit->hasFocus());
    EXPECT_TRUE(f.TimeEdit->selectedText().isEmpty());
}

TEST_F(MainWindow, AFieldComingBackFromAMenuOrAnotherWindowKeepsWhatWasTyped) {
    TForm1& f = form();
    f.CallEdit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.CallEdit->hasFocus());
    type(f.CallEdit, QStringLiteral("sm5"));

    // A menu opened and closed again (to switch on "Realtid", say).
    f.Instllningar1->popup(f.mapToGlobal(QPoint(100, 0)));
    ASSERT_TRUE(f.Instllningar1->isVisible());
    f.Instllningar1->close();
    ASSERT_TRUE(f.CallEdit->hasFocus());
    EXPECT_FALSE(f.CallEdit->hasSelectedText());
    type(f.CallEdit, QStringLiteral("x"));
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5X"));

    // A message box of the program, or another program's window, in between.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(f.CallEdit->hasFocus());
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.CallEdit->hasFocus());
    EXPECT_FALSE(f.CallEdit->hasSelectedText());
    type(f.CallEdit, QStringLiteral("yz"));
    EXPECT_EQ(f.CallEdit->text(), QStringLiteral("SM5XYZ"));

    // Entering a field is still what selects its text.
    f.RecNrEdit->setText(QStringLiteral("12"));
    key(f.CallEdit, Qt::Key_Right);
    EXPECT_EQ(f.RecNrEdit->selectedText(), QStringLiteral("12"));
}

TEST_F(MainWindow, ShiftEnterInTheLogViewBreaksTheLineAsTheFileWillHoldIt) {
    TForm1& f = form();
    f.Memo1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.Memo1, Qt::Key_End, Qt::ControlModifier);
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(f.Memo1, k, Qt::ShiftModifier);
        type(f.Memo1, QStringLiteral("SOAPBOX: %1").arg(f.lines().count()));
    }
    EXPECT_EQ(logText(), QStringLiteral("START-OF-LOG: 2.0\nSOAPBOX: 1\nSOAPBOX: 2"));
    EXPECT_EQ(f.lines().count(), 3);
    EXPECT_EQ(f.lines().line(1), u"SOAPBOX: 1");

    // What is shown is what the file gets.
    f.RFGEdit->setFocus(Qt::OtherFocusReason);
    key(f.RFGEdit, Qt::Key_Return);
    EXPECT_EQ(fileBytes(inWork(QStringLiteral("Backup.log"))),
              QByteArray("START-OF-LOG: 2.0\r\nSOAPBOX: 1\r\nSOAPBOX: 2"));
}

TEST_F(MainWindow, ClosingPopupHintsSilencesAllButTimeAndSentReport) {
    TForm1& f = form();
    EXPECT_TRUE(f.hintShownFor(f.CallEdit));
    EXPECT_EQ(f.CallEdit->toolTip(), QStringLiteral("Mottagen anropssignal"));
    f.StngPopuphjlpen1->trigger();
    EXPECT_FALSE(f.showHint());
    EXPECT_FALSE(f.StngPopuphjlpen1->isChecked());
    // A hint request on a silenced control is swallowed; the time field's goes through.
    QToolTip::hideText();
    QHelpEvent onCall(QEvent::ToolTip, QPoint(5, 5), f.CallEdit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.CallEdit, &onCall);
    EXPECT_FALSE(QToolTip::isVisible());
    QHelpEvent onTime(QEvent::ToolTip, QPoint(5, 5), f.TimeEdit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.TimeEdit, &onTime);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), f.TimeEdit->toolTip());
    QToolTip::hideText();
    EXPECT_TRUE(f.hintShownFor(f.MyRST));
    f.StngPopuphjlpen1->trigger();
    EXPECT_FALSE(f.showHint()) << "the item does not toggle";
}

} // namespace
} // namespace kvist::testing
