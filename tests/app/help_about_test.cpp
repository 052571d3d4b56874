#include "app/about_window.h"
#include "app/help_window.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace kvist::testing {
namespace {

class HelpAndAbout : public AppFixture {
  protected:
    HelpDriver help() { return ui.help(); }
    AboutDriver about() { return ui.about(); }
};

TEST_F(HelpAndAbout, HelpShowsTheGuideInAFixedWidthFont) {
    ASSERT_FALSE(help().window().isVisible());
    ui.find(mainWindow::helpAction)->trigger();
    EXPECT_TRUE(help().window().isVisible());
    EXPECT_EQ(help().window().windowTitle(), QStringLiteral("Hjälp"));
    const QString text = help().find(helpWindow::helpView)->toPlainText();
    for (const char* heading :
         {"Kvistlogg för ZRF Månadstest", "Version 2.06 - 2007-03-11",
          "Så här gör du din Cabrillo-log för MT\n",
          "Så här gör du din Cabrillo-log för MT (Detaljerad information)", "Huvudfönstret",
          "Inmatningsfälten", "Hur man skriver in sina QSOn", "Att tänka på", "När testen är slut",
          "Slutord", "XZ9K_MT0703_CW.log", "ZRF-MT-SSB", "SINGLE-OP QRP", "ROOKIE",
          "CLAIMED-SCORE:", "Backup.log", "2007-03-18"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(QFontInfo(help().find(helpWindow::helpView)->font()).fixedPitch());
    // A fixed-width layout: no line wider than the window shows at the start.
    for (const QString& line : text.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 72) << line.toStdString();
}

// The guide's words, with its line breaks and indentation evened out.
QString guideProse() {
    return helpText().simplified();
}

TEST_F(HelpAndAbout, TheGuideDescribesTheProgramAsItBehaves) {
    const QString guide = guideProse();
    // The example line is drawn in the platform's tooltip colour, which is
    // not grey on most desktops: the guide names it by its place.
    EXPECT_FALSE(guide.contains(QStringLiteral("grå raden")));
    EXPECT_TRUE(guide.contains(QStringLiteral("Raden direkt under loggfönstret visar")));
    // A program folder that cannot be written keeps the profiles elsewhere.
    EXPECT_TRUE(guide.contains(QStringLiteral("CallBook.dat bredvid programfilen. Får programmet "
                                              "inte skriva i sin egen mapp")));
    EXPECT_TRUE(guide.contains(QStringLiteral("~/.local/share/Kvistlogg")));
    // OK: a missing category only turns red; unsaved QSOs bring a question.
    EXPECT_TRUE(guide.contains(QStringLiteral("saknas kategori blir fältet Category rött")));
    EXPECT_TRUE(guide.contains(QStringLiteral("frågar programmet först om loggen ska sparas")));
    // The check shows every header fault, then the first QSO-line fault with
    // its field selected, and nothing at all for a clean log.
    EXPECT_TRUE(guide.contains(QStringLiteral("visar varje fel det hittar där")));
    EXPECT_TRUE(guide.contains(QStringLiteral("med det felaktiga fältet markerat")));
    EXPECT_TRUE(
        guide.contains(QStringLiteral("Är loggen felfri visas inget meddelande; statusraden "
                                      "säger \"Kolla Loggen: inga fel hittades\"")));
    // No address that goes nowhere: the guide says where the real one is.
    EXPECT_FALSE(guide.contains(QStringLiteral("example.org")));
    EXPECT_TRUE(guide.contains(QStringLiteral(
        "E-postadressen står i reglerna för ZRF Månadstest på arrangörens (ZRF:s) webbplats")));
    // Replace All says how it ends on a text that would keep it going.
    EXPECT_TRUE(guide.contains(QStringLiteral("slutar programmet att söka om")));
}

TEST_F(HelpAndAbout, TheGuidesMenuListHasEveryItemWithItsKeys) {
    // The list as the guide writes it: from its heading to the next part.
    const QString guide = helpText();
    const int from = guide.indexOf(QStringLiteral(" • Menyraden"));
    ASSERT_GE(from, 0);
    const QString list = guide.mid(from, guide.indexOf(QStringLiteral(" • Loggfönstret")) - from);
    for (QAction* menu : ui.mainWindow().menuBar()->actions()) {
        ASSERT_TRUE(menu->menu());
        for (QAction* a : menu->menu()->actions()) {
            if (a->isSeparator())
                continue;
            const QString caption = QString(a->text()).remove(QLatin1Char('&'));
            EXPECT_TRUE(list.contains(caption)) << caption.toStdString();
            if (!a->shortcut().isEmpty()) {
                const QString keys = QLatin1Char('(') + a->shortcut().toString() + QLatin1Char(')');
                EXPECT_TRUE(list.contains(keys)) << caption.toStdString();
            }
        }
    }
    // Redo in the log view, and the radio's own part of the guide.
    EXPECT_TRUE(list.contains(QStringLiteral("Ctrl+Y")));
    EXPECT_TRUE(guide.contains(QStringLiteral("Riggen (Rigg...)\n----------------")));
    EXPECT_TRUE(guideProse().contains(QStringLiteral("\"rigctld i nätverket\"")));
}

TEST_F(HelpAndAbout, TheQsoExampleStartsInTheWorkedCallField) {
    // A date chosen in its list keeps the focus there, and the Up key then
    // changes the date, not the time: the example has to say where to start.
    ui.find(entryRow::dateList)->setFocus();
    ui.find(entryRow::dateList)->setCurrentIndex(3);
    key(ui.find(entryRow::dateList), Qt::Key_Up);
    EXPECT_EQ(ui.find(entryRow::dateList)->currentIndex(), 2);
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1400"));
    EXPECT_TRUE(guideProse().contains(
        QStringLiteral("Tiden står på 1400. Klicka i fältet Körd station innan du börjar")));
    // From the worked-call field the same key steps the time, as the
    // example's first step says.
    ui.find(entryRow::workedCallField)->setFocus();
    key(ui.find(entryRow::workedCallField), Qt::Key_Up);
    EXPECT_EQ(ui.find(entryRow::timeField)->text(), QStringLiteral("1401"));
    EXPECT_TRUE(guideProse().contains(QStringLiteral("Pil Upp tiden blir 1401")));
}

TEST_F(HelpAndAbout, HelpChosenTwiceIsOneWindowBroughtToTheFront) {
    ui.find(mainWindow::helpAction)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help().window()));
    help().find(helpWindow::helpView)->appendPlainText(QStringLiteral("egen rad"));
    ui.mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    ui.find(mainWindow::helpAction)->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&help().window()));
    int helpWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        helpWindows += qobject_cast<HelpWindow*>(w) ? 1 : 0;
    EXPECT_EQ(helpWindows, 1);
    // Edits of the earlier showing are still there.
    EXPECT_TRUE(
        help().find(helpWindow::helpView)->toPlainText().endsWith(QStringLiteral("egen rad")));
}

TEST_F(HelpAndAbout, HelpOpensReadableAndEscOrStangGoBackToTheRow) {
    QWidget* call = ui.find(entryRow::workedCallField);
    call->setFocus(Qt::OtherFocusReason);
    ui.find(mainWindow::helpAction)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help().window()));
    QPlainTextEdit* view = help().find(helpWindow::helpView);
    // Its widest line shows whole, on many lines, within the screen.
    const QFontMetrics m(view->font());
    int widest = 0;
    for (const QString& line : helpText().split(QLatin1Char('\n')))
        widest = std::max(widest, m.horizontalAdvance(line));
    EXPECT_GE(view->viewport()->width(), widest);
    const QRect room = help().window().screen()->availableGeometry();
    EXPECT_GE(view->viewport()->height(), std::min(40 * m.lineSpacing(), room.height() * 3 / 4));
    EXPECT_LE(help().window().width(), room.width());
    EXPECT_LE(help().window().height(), room.height());

    // Esc, and the keyboard is back in the entry row where it was.
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(help().window().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    EXPECT_EQ(QApplication::focusWidget(), call);

    // The same with the window's own "Stäng" button.
    ui.find(mainWindow::helpAction)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help().window()));
    QPushButton* close = help().find(helpWindow::closeButton);
    EXPECT_EQ(close->text(), QStringLiteral("Stäng"));
    EXPECT_TRUE(close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(help().window().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    EXPECT_EQ(QApplication::focusWidget(), call);
}

TEST_F(HelpAndAbout, StangAndTheCloseBoxOnlyHide) {
    ui.find(mainWindow::helpAction)->trigger();
    help().find(helpWindow::closeAction)->trigger();
    EXPECT_FALSE(help().window().isVisible());
    ui.find(mainWindow::helpAction)->trigger();
    EXPECT_TRUE(help().window().isVisible());
    help().window().close();
    EXPECT_FALSE(help().window().isVisible());
    ui.find(mainWindow::helpAction)->trigger();
    EXPECT_TRUE(help().window().isVisible());
}

TEST_F(HelpAndAbout, PopupMenuHasPrintAndClose) {
    const auto actions = help().find(helpWindow::contextMenu)->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Skrivut..."));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Stäng"));
    EXPECT_EQ(help().find(helpWindow::helpView)->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(HelpAndAbout, TheMenuOpensWhereTheTextWasClicked) {
    ui.find(mainWindow::helpAction)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help().window()));
    QWidget* viewport = help().find(helpWindow::helpView)->viewport();
    // The text area sits inside the view's frame.
    ASSERT_NE(viewport->pos(), QPoint(0, 0));
    const QPoint click(40, 30);
    QContextMenuEvent e(QContextMenuEvent::Mouse, click, viewport->mapToGlobal(click));
    QApplication::sendEvent(viewport, &e);
    ASSERT_TRUE(help().find(helpWindow::contextMenu)->isVisible());
    EXPECT_EQ(help().find(helpWindow::contextMenu)->pos(), viewport->mapToGlobal(click));
    help().find(helpWindow::contextMenu)->hide();
}

TEST_F(HelpAndAbout, PrintCancelledPrintsNothing) {
    dialogs.answerPrint(std::nullopt);
    ui.find(mainWindow::helpAction)->trigger();
    help().find(helpWindow::printAction)->trigger();
    EXPECT_EQ(dialogs.shownOf(ScriptedDialogs::Kind::Print).size(), 1u);
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(HelpAndAbout, PrintConfirmedToAPdfWritesTheGuide) {
    const QString pdf = inWork(QStringLiteral("hjalp.pdf"));
    dialogs.answerPrint(pdf);
    help().find(helpWindow::printAction)->trigger();
    const QByteArray bytes = fileBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << "no PDF written";
    // The job's title, as UTF-16 in the document information.
    const QString title = QStringLiteral("Hjälptext till MT manuell");
    QByteArray utf16("\xfe\xff", 2);
    for (QChar c : title) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xff));
    }
    const bool titled = bytes.contains(utf16) || bytes.contains(utf16.toHex()) ||
                        bytes.contains(utf16.toHex().toUpper());
    EXPECT_TRUE(titled);
    // The whole guide: many pages, in the fixed-width font.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              4);
    EXPECT_TRUE(bytes.contains("Mono")) << "not in the text's font";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(HelpAndAbout, PrintTakesTheTextAsItStandsInTheWindow) {
    // Edits last until the program ends, and a printout shows them.
    help().find(helpWindow::helpView)->setPlainText(QStringLiteral("Bara en rad"));
    const QString pdf = inWork(QStringLiteral("kort.pdf"));
    dialogs.answerPrint(pdf);
    help().find(helpWindow::printAction)->trigger();
    const QByteArray bytes = fileBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                  bytes.count("/Type /Page "),
              1);
}

TEST_F(HelpAndAbout, PrintThatCannotBeWrittenSaysSo) {
    const QString pdf = inWork(QStringLiteral("saknas/hjalp.pdf"));
    dialogs.answerPrint(pdf);
    help().find(helpWindow::printAction)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_TRUE(dialogs.messages()[0].contains(pdf));
}

TEST_F(HelpAndAbout, AboutWindowShowsNameVersionDateAndMaker) {
    ui.find(mainWindow::aboutAction)->trigger();
    EXPECT_TRUE(about().window().isVisible());
    EXPECT_EQ(about().window().windowTitle(), QStringLiteral("Om Kvistlogg"));
    EXPECT_EQ(about().window().size(), QSize(270, 129));
    EXPECT_EQ(about().window().minimumSize(), about().window().maximumSize());
    const std::pair<QLabel*, QString> labels[] = {
        {about().find(aboutWindow::programNameLabel),
         QStringLiteral("Kvistlogg för ZRF Månadstest")},
        {about().find(aboutWindow::versionLabel), QStringLiteral("Version 2.06")},
        {about().find(aboutWindow::dateLabel), QStringLiteral("2007-03-13")},
        {about().find(aboutWindow::writtenByLabel), QStringLiteral("Programmet är skrivet av")},
        {about().find(aboutWindow::makerCallLabel), QStringLiteral("XX0ZZQ")},
    };
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->x(), 40);
    }
    EXPECT_TRUE(about().find(aboutWindow::makerNameLabel)->font().bold());
    EXPECT_FALSE(about().find(aboutWindow::makerNameLabel)->text().isEmpty());
}

TEST_F(HelpAndAbout, Label3TogglesTheCallSign) {
    ui.find(mainWindow::aboutAction)->trigger();
    QTest::mouseClick(about().find(aboutWindow::makerCallLabel), Qt::LeftButton);
    EXPECT_EQ(about().find(aboutWindow::makerCallLabel)->text(), QStringLiteral("XX0Q"));
    QTest::mouseClick(about().find(aboutWindow::makerCallLabel), Qt::LeftButton);
    EXPECT_EQ(about().find(aboutWindow::makerCallLabel)->text(), QStringLiteral("XX0ZZQ"));
    EXPECT_TRUE(about().window().isVisible());
    // Any other text goes back to the long call.
    about().find(aboutWindow::makerCallLabel)->setText(QStringLiteral("annat"));
    about().toggleMakerCall();
    EXPECT_EQ(about().find(aboutWindow::makerCallLabel)->text(), QStringLiteral("XX0ZZQ"));
}

TEST_F(HelpAndAbout, ClickOnALabelDoesNothingClickOnTheBackgroundHides) {
    ui.find(mainWindow::aboutAction)->trigger();
    QTest::mouseClick(about().find(aboutWindow::versionLabel), Qt::LeftButton);
    EXPECT_TRUE(about().window().isVisible());
    EXPECT_EQ(about().find(aboutWindow::versionLabel)->text(), QStringLiteral("Version 2.06"));
    QTest::mouseClick(&about().window(), Qt::LeftButton, {}, QPoint(250, 20));
    EXPECT_FALSE(about().window().isVisible());
}

TEST_F(HelpAndAbout, AboutTurnsTheHintsBackOn) {
    ui.find(mainWindow::hintsOffAction)->trigger();
    ASSERT_FALSE(ui.hintsOn());
    ASSERT_FALSE(ui.hintShownFor(ui.find(entryRow::workedCallField)));
    ui.find(mainWindow::aboutAction)->trigger();
    EXPECT_TRUE(ui.hintsOn());
    EXPECT_TRUE(ui.hintShownFor(ui.find(entryRow::workedCallField)));
}

} // namespace
} // namespace kvist::testing
