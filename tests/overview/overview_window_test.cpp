#include "platform/qt_text.h"
#include "platform/text_file.h"
#include "support/app_fixture.h"
#include "support/overview_driver.h"
#include "support/sample_qso.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QSettings>
#include <QTest>
#include <QToolTip>

namespace kvist::testing {
namespace {

using Kind = ScriptedDialogs::Kind;

// What a widget it watches drew, added up.
struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return QObject::eventFilter(o, e);
    }
};

class OverviewTest : public AppFixture {
  protected:
    // Built from the base class's window, which exists by then because base classes are
    // constructed before members.
    OverviewDriver ov{window};

    void open() {
        ov.overviewAction()->trigger();
        ASSERT_TRUE(ov.window().isVisible());
        // The offscreen platform takes the keyboard from the main window for
        // any window it shows; a window manager leaves it there (checked by
        // blackbox.dialog_stacking).
        ui.mainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.mainWindow()));
    }
    static Text exampleLog() {
        return readLogFile(QStringLiteral(KVIST_TEST_DATA "/score_example.log"));
    }
    // Four QSOs from KO18RR: JO89 on both bands, JO11 on 40 m, KO29 on 80 m.
    static Text fourSquaresLog() {
        VectorLines log({u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: "});
        for (auto [band, call, locator] :
             {std::tuple{u"7000", u"XZ1A", u"JO89AB"}, std::tuple{u"3500", u"XZ2A", u"JO89CD"},
              std::tuple{u"7000", u"XZ3A", u"JO11AA"}, std::tuple{u"3500", u"XZ4A", u"KO29AA"}}) {
            Qso f = sampleQso();
            f.band = band;
            f.call = call;
            f.receivedLocator = locator;
            log.append(cwLine(f));
        }
        return log.text();
    }
    // Lets the waiting update run, as the event loop does after the key.
    static void settle() { QApplication::processEvents(); }

    // The overview's numbers are those of "Resultat" over the log as it is.
    void expectResultatNumbers(const std::string& what) {
        SCOPED_TRACE(what);
        // Counted afresh from the lines, so an overview that missed an update differs from it.
        const Score want = computeScore(ui.lines());
        const Score& got = ov.overview().score;
        EXPECT_EQ(got.band40.qsos, want.band40.qsos);
        EXPECT_EQ(got.band80.qsos, want.band80.qsos);
        EXPECT_EQ(got.band40.squares, want.band40.squares);
        EXPECT_EQ(got.band80.squares, want.band80.squares);
        EXPECT_EQ(got.total(), want.total());
        // The shown text is checked as well as the numbers behind it, so a stale label fails even
        // when the score is right.
        EXPECT_TRUE(ov.window().scoreText().endsWith(
            QStringLiteral("Preliminärt resultat: %1").arg(want.total())))
            << ov.window().scoreText().toStdString();
    }
};

TEST_F(OverviewTest, FollowsEveryQsoAndEveryEditAsResultatCountsThem) {
    loadLog(exampleLog());
    prepareRow();
    open();
    expectResultatNumbers("the opened log");

    ui.find(entryRow::bandList)->setCurrentIndex(0); // 7000
    typeQso(QStringLiteral("XZ5NEW"), QStringLiteral("3"), QStringLiteral("JO01AA"));
    // The QSO is logged at once; the window follows after the key.
    const long long before = ov.overview().score.qsos();
    settle();
    EXPECT_EQ(ov.overview().score.qsos(), before + 1);
    expectResultatNumbers("a QSO on 40 m");

    ui.find(entryRow::bandList)->setCurrentIndex(1); // 3500
    typeQso(QStringLiteral("XZ5NEW"), QStringLiteral("4"), QStringLiteral("JO01AA"));
    settle();
    expectResultatNumbers("the same station on 80 m");

    // Hand edits: a line taken away, a call changed into a duplicate.
    ui.lines().remove(ui.lines().count() - 3);
    settle();
    expectResultatNumbers("a line removed");
    int last = ui.lines().count() - 1;
    while (!isQsoLine(ui.lines().line(last)))
        --last;
    Text line = ui.lines().line(last);
    line.replace(60, 6, u"XZ1AA ");
    ui.lines().replace(last, line);
    settle();
    expectResultatNumbers("a call changed");

    // Without the end line a QSO becomes the last line.
    ASSERT_EQ(ui.lines().lastLine(), kEndOfLog);
    ui.lines().remove(ui.lines().count() - 1);
    typeQso(QStringLiteral("XZ5NEX"), QStringLiteral("5"), QStringLiteral("JO02AA"));
    settle();
    ASSERT_TRUE(isQsoLine(ui.lines().lastLine()));
    expectResultatNumbers("a QSO as the last line");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(OverviewTest, TheMapColoursTheSquaresByBandAndMarksTheOwnOne) {
    loadLog(fourSquaresLog());
    open();
    const SquareMapView& view = ov.window().mapView();
    const SquareMap& map = view.map();
    EXPECT_EQ(map.columns, 20); // fields JO and KO
    EXPECT_EQ(map.rows, 10);
    struct Want {
        TextView square;
        unsigned bands;
        bool own;
    };
    for (const Want& w :
         {Want{u"JO89", kOn40 | kOn80, false}, Want{u"JO11", kOn40, false},
          Want{u"KO29", kOn80, false}, Want{u"KO18", 0, true}, Want{u"JO50", 0, false}}) {
        const MapCell* c = map.cellOf(w.square);
        ASSERT_NE(c, nullptr) << toUtf8(w.square);
        EXPECT_EQ(c->bands, w.bands) << toUtf8(w.square);
        EXPECT_EQ(c->own, w.own) << toUtf8(w.square);
        // The painted cell carries the band's colour just inside its corner.
        const QImage image = const_cast<SquareMapView&>(view).grab().toImage();
        const QRect r = view.cellRect(w.square);
        if (!w.own) {
            EXPECT_EQ(QColor(image.pixel(r.topLeft() + QPoint(3, 3))),
                      SquareMapView::colorOf(w.bands))
                << toUtf8(w.square);
        }
    }
    EXPECT_EQ(map.cellOf(u"JO89")->calls, (std::vector<Text>{u"XZ1A", u"XZ2A"}));
    // The hint over a square names the calls worked there.
    auto hintOver = [&](TextView square) {
        auto& v = const_cast<SquareMapView&>(view);
        const QPoint at = view.cellRect(square).center();
        QHelpEvent help(QEvent::ToolTip, at, v.mapToGlobal(at));
        QApplication::sendEvent(&v, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(hintOver(u"JO89"), QStringLiteral("JO89: XZ1A, XZ2A"));
    EXPECT_EQ(hintOver(u"KO18"), QStringLiteral("KO18 (egen ruta)"));
    // Each band's colour differs from the others and from an unworked square.
    const QColor colours[] = {SquareMapView::colorOf(0), SquareMapView::colorOf(kOn40),
                              SquareMapView::colorOf(kOn80), SquareMapView::colorOf(kOn40 | kOn80)};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(colours[i], colours[j]);
}

// What a QSO draws of the map: the squares it changes, nothing else; and a
// map wider than the view stays where it was shown.
TEST_F(OverviewTest, AQsoDrawsOnlyTheSquaresItChangesAndTheMapStaysPut) {
    // Squares from field AA to field RR: far wider than the view.
    VectorLines log({u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: "});
    for (auto [call, locator] : {std::pair{u"XZ1A", u"AA00AA"}, std::pair{u"XZ2A", u"RR99AA"},
                                 std::pair{u"XZ3A", u"JO89AB"}}) {
        Qso f = sampleQso();
        f.call = call;
        f.receivedLocator = locator;
        log.append(cwLine(f));
    }
    loadLog(log.text());
    prepareRow();
    open();
    // At the size it opens with on a screen with room for it.
    ov.window().resize(780, 620);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ov.window()));
    settle();
    auto& view = const_cast<SquareMapView&>(ov.window().mapView());
    PaintedRegion painted;
    view.installEventFilter(&painted);
    const QPoint shown = view.pos();
    // A square in sight, not worked yet: the second of the second row shown.
    const SquareMap& map = view.map();
    const QPoint corner = view.visibleRegion().boundingRect().topLeft();
    const int index = (corner.y() / 18 + 1) * map.columns + corner.x() / 38 + 1;
    const Text name = map.cells[static_cast<std::size_t>(index)].square;
    ASSERT_EQ(map.cells[static_cast<std::size_t>(index)].bands, 0u);
    const QRect square = view.cellRect(name);
    ASSERT_TRUE(view.visibleRegion().contains(square));
    typeQso(QStringLiteral("XZ4A"), QStringLiteral("5"), toQ(name) + QStringLiteral("BB"));
    settle();
    settle();
    EXPECT_EQ(painted.region.boundingRect(), square) << "only the new square";
    EXPECT_EQ(QColor(view.grab(square).toImage().pixel(3, 3)), SquareMapView::colorOf(kOn80));
    EXPECT_EQ(view.pos(), shown) << "the map stays put";
    // Another QSO in a square already worked on the band changes nothing drawn.
    painted.region = QRegion();
    typeQso(QStringLiteral("XZ5A"), QStringLiteral("6"), toQ(name) + QStringLiteral("CC"));
    settle();
    settle();
    EXPECT_TRUE(painted.region.isEmpty());
    EXPECT_EQ(view.map().cellOf(name)->calls, (std::vector<Text>{u"XZ4A", u"XZ5A"}));
    EXPECT_EQ(view.pos(), shown);
    view.removeEventFilter(&painted);
}

// In a window made narrow, as on a small screen, the texts that change at
// each key and QSO wrap, yet move nothing below them: the map keeps its
// place and size and draws only what changed, and each text is shown whole.
TEST_F(OverviewTest, InANarrowWindowTheChangingTextsMoveNothing) {
    loadLog(fourSquaresLog());
    prepareRow();
    open();
    ov.window().resize(250, 640);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ov.window()));
    settle();
    OverviewWindow& w = ov.window();
    auto& view = const_cast<SquareMapView&>(w.mapView());
    QWidget* area = view.parentWidget()->parentWidget();
    const QRect placed = area->geometry();
    PaintedRegion painted;
    view.installEventFilter(&painted);
    auto shownWhole = [&](ControlName<QLabel> name) {
        QLabel* label = find(w, name);
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << name.text << " is cut: " << label->text().toStdString();
    };
    // A duplicate's message, the longest there is, wraps in the narrow window.
    const QString worked = toQ(ov.overview().qsos.front().call);
    const QString square = toQ(ov.overview().qsos.front().square);
    ui.find(entryRow::bandList)
        ->setCurrentIndex(ov.overview().qsos.front().band == Band::M40 ? 0 : 1);
    type(ui.find(entryRow::workedCallField), worked + QLatin1Char('\r'));
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("5\r"));
    type(ui.find(entryRow::receivedLocatorField), square);
    settle();
    ASSERT_TRUE(w.prospectText().contains(QStringLiteral("dubblett")))
        << w.prospectText().toStdString();
    shownWhole(overviewWindow::prospect);
    EXPECT_EQ(area->geometry(), placed);
    // A new QSO in the same square: the table, the rate and the chart
    // change, the message goes, the square's outline with it.
    for (FieldEdit* f : {ui.find(entryRow::workedCallField), ui.find(entryRow::receivedNumberField),
                         ui.find(entryRow::receivedLocatorField)})
        f->clear();
    type(ui.find(entryRow::workedCallField), QStringLiteral("XZ7NEW\r"));
    type(ui.find(entryRow::receivedNumberField), QStringLiteral("6\r"));
    type(ui.find(entryRow::receivedLocatorField), square + QStringLiteral("AA"));
    settle();
    painted.region = QRegion();
    key(ui.find(entryRow::receivedLocatorField), Qt::Key_Return);
    settle();
    settle();
    ASSERT_EQ(ov.overview().qsos.back().call, u"XZ7NEW");
    EXPECT_EQ(w.prospectText(), QString());
    shownWhole(overviewWindow::rate);
    shownWhole(overviewWindow::score);
    EXPECT_EQ(area->geometry(), placed) << "the map moved";
    // Only the square's outline, taken away, was drawn again.
    const QRect outline = view.cellRect(fromQ(square)).adjusted(-6, -6, 6, 6);
    EXPECT_TRUE(outline.contains(painted.region.boundingRect()))
        << "drawn: " << painted.region.boundingRect().width() << "x"
        << painted.region.boundingRect().height();
    view.removeEventFilter(&painted);
}

TEST_F(OverviewTest, TheTableTheMapAndTheChartAreToldAsText) {
    loadLog(fourSquaresLog());
    open();
    OverviewWindow& w = ov.window();
    auto spoken = [&w](ControlName<QWidget> name) {
        QWidget* c = find(w, name);
        EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus) << name.text << " is out of Tab's reach";
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
        return a->text(QAccessible::Name) + QStringLiteral(": ") +
               a->text(QAccessible::Description);
    };
    const QString total = w.scoreText().section(QStringLiteral(": "), -1);
    EXPECT_EQ(spoken({overviewWindow::score.text}),
              QStringLiteral("Resultat per band: 40m: 2 QSO, 2 rutor, 4 poäng. 80m: 2 QSO, 2 "
                             "rutor, 4 poäng. Summa: 4 QSO, 4 rutor, 8 poäng. Preliminärt "
                             "resultat: ") +
                  total + QLatin1Char('.'));
    // The squares from the north, west to east.
    EXPECT_EQ(spoken(overviewWindow::squareMap),
              QStringLiteral("Karta över rutor: 40m: 2 rutor, JO89 JO11. 80m: 2 rutor, JO89 KO29. "
                             "Egen ruta KO18."));
    // All four QSOs in one ten minutes.
    EXPECT_TRUE(spoken(overviewWindow::rateChart)
                    .startsWith(QStringLiteral("QSO per 10 minuter: Från 14:00 till 14:10. Senaste "
                                               "tio minuterna: 40m 2, 80m 2. Flest: 4 från 14:00")))
        << spoken(overviewWindow::rateChart).toStdString();
}

TEST_F(OverviewTest, SaysBeforeEnterWhetherTheTypedSquareIsANewMultiplier) {
    loadLog(exampleLog());
    prepareRow();
    open();
    struct Case {
        int bandIndex; // 0 = 7000, 1 = 3500
        QString call, locator;
        QString says;
        Text outlined;
    };
    // Taken from the loaded log rather than written out, so the log must hold at least one square
    // worked on 40 m.
    const Text worked40 = ov.overview().score.band40.squares.front();
    // The fourth case types JO01, which is new on 40 m in the first case, with a call already
    // worked there: the duplicate message wins over the new square. It needs the log's first QSO
    // to be on 40 m. The last case stops at three characters, which is no square yet, so both
    // message and outline stay empty.
    const std::vector<Case> cases = {
        {0, QStringLiteral("XZ5NEW"), QStringLiteral("JO01AA"),
         QStringLiteral("JO01 är en ny multipel på 40m!"), u"JO01"},
        {0, QStringLiteral("XZ5NEW"), toQ(worked40),
         toQ(worked40) + QStringLiteral(" är redan körd på 40m: ingen ny multipel."), worked40},
        {1, QStringLiteral("XZ5NEW"), QStringLiteral("KO18"),
         QStringLiteral("KO18 är den egna rutan: ingen multipel."), u"KO18"},
        {0, toQ(ov.overview().qsos.front().call), QStringLiteral("JO01"),
         toQ(ov.overview().qsos.front().call) +
             QStringLiteral(" är redan körd på 40m: dubblett, räknas inte."),
         u"JO01"},
        {0, QStringLiteral("XZ5NEW"), QStringLiteral("JO0"), QString(), u""},
    };
    for (const Case& c : cases) {
        ui.find(entryRow::bandList)->setCurrentIndex(c.bandIndex);
        // Both fields are emptied so that nothing typed in the previous case is left. No Return
        // follows the typing, so the log stays the same for all the cases.
        ui.find(entryRow::workedCallField)->clear();
        ui.find(entryRow::receivedLocatorField)->clear();
        type(ui.find(entryRow::workedCallField), c.call);
        type(ui.find(entryRow::receivedLocatorField), c.locator);
        settle();
        EXPECT_EQ(ov.window().prospectText(), c.says) << c.locator.toStdString();
        EXPECT_EQ(ov.window().mapView().outlined(), c.outlined) << c.locator.toStdString();
    }
}

TEST_F(OverviewTest, IsRememberedOpenWithItsPlaceAndSize) {
    open();
    // Below the main window, where nothing else stands.
    ov.window().setGeometry(100, ui.mainWindow().frameGeometry().bottom() + 10, 500, 300);
    const QRect placed = ov.window().geometry();
    restart();
    QCoreApplication::processEvents(); // it opens once the main window is up
    ASSERT_TRUE(ov.window().isVisible());
    EXPECT_TRUE(ov.overviewAction()->isChecked());
    EXPECT_EQ(ov.window().geometry().size(), placed.size());
    EXPECT_EQ(ov.window().geometry().topLeft(), placed.topLeft());

    ov.window().close(); // by the user
    EXPECT_FALSE(ov.overviewAction()->isChecked());
    // Remembered at once, not only when the program ends.
    QSettings settings(paths.settingsFile, QSettings::IniFormat);
    EXPECT_FALSE(settings.value(QStringLiteral("overview/windowOpen"), true).toBool());
    restart();
    EXPECT_FALSE(ov.window().isVisible());
    EXPECT_FALSE(ov.overviewAction()->isChecked());
}

TEST_F(OverviewTest, SavesTheMapAndTheChartAsAPicture) {
    loadLog(exampleLog());
    prepareRow();
    open();
    const QString path = inWork(QStringLiteral("bild.png"));
    // The answer is set before the click, because the dialog is asked for while the click is
    // handled.
    dialogs.answerSave(path);
    QTest::mouseClick(find(ov.window(), overviewWindow::saveImageButton), Qt::LeftButton);
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    const QImage picture = ov.window().picture();
    EXPECT_EQ(saved.size(), picture.size());
    // Higher than the map's own size hint, since the chart is in the picture too.
    EXPECT_GT(saved.height(), ov.window().mapView().sizeHint().height());
    const auto shown = dialogs.shownOf(Kind::Save);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].file.defaultSuffix, QStringLiteral("png"));
    // This is the name the dialog proposed; the file itself went to the path given as the answer.
    EXPECT_EQ(shown[0].file.fileName, QStringLiteral("XZ9K_MT0703_CW.png"));

    dialogs.answerSave(std::nullopt); // cancelled: nothing written
    // The first picture is removed so that a file found after the second click could only come
    // from the cancelled save.
    QFile::remove(path);
    QTest::mouseClick(find(ov.window(), overviewWindow::saveImageButton), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(OverviewTest, ShowsTheRateOfTheLog) {
    loadLog(exampleLog());
    open();
    const Rate r = rateOf(ov.overview());
    // lastTen is optional and is dereferenced below, so the test stops here if it is empty.
    ASSERT_TRUE(r.lastTen.has_value());
    EXPECT_EQ(ov.window().rateText(),
              QStringLiteral("Takt: %1 QSO/timme över de senaste 10 QSO, %2 QSO de senaste 60 "
                             "minuterna")
                  .arg(qRound(*r.lastTen))
                  .arg(r.lastHour));
    const RateBins& bins = ov.window().chartView().bins();
    // The bins of both bands must add up to the QSO count, so a QSO left out of the chart or drawn
    // twice shows as a wrong total.
    int total = 0;
    for (std::size_t i = 0; i < bins.band40.size(); ++i)
        total += bins.band40[i] + bins.band80[i];
    EXPECT_EQ(total, ov.overview().score.qsos());
}

} // namespace
} // namespace kvist::testing
