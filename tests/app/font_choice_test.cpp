/*
 * Tests the font command from the menu action to the widgets. Each test queues an answer for the
 * scripted font dialog, where nullopt means Cancel, then triggers the action and checks either the
 * setup the dialog was shown with or the fonts, colours and positions that result. The answer has
 * to be queued before the trigger. The table in rows() supplies the expected columns, and
 * FontAlignment runs one check of it over several fonts.
 */
#include "support/app_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace kvist::testing {
namespace {

// The style hint and the fixed-pitch flag steer Qt towards a similar font where Courier New is not
// installed.
QFont fixedFont(int points, bool bold = false) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

class FontCommand : public AppFixture {
  protected:
    // A field's left edge, and its label's, is expected at `count` character widths, rounded, less
    // `subtracted` pixels. With characters 8 pixels wide, the row with 62 and 3 gives 496 - 3 =
    // 493.
    struct Row {
        QWidget* field;
        QWidget* label; // may be null
        int count;
        int subtracted;
    };
    // The alignment table as the user sees it: where each field begins in a
    // QSO line, and what is taken off.
    std::vector<Row> rows() {
        // The order of the rows matters: the alignment test saves values by index before the
        // change and compares them by index afterwards.
        return {
            {ui.find(entryRow::receivedLocatorField), ui.find(entryRow::receivedLocatorCaption), 84,
             4},
            {ui.find(entryRow::receivedNumberField), ui.find(entryRow::receivedNumberCaption), 80,
             4},
            {ui.find(entryRow::receivedReportField), ui.find(entryRow::receivedReportCaption), 75,
             5},
            {ui.find(entryRow::workedCallField), ui.find(entryRow::workedCallCaption), 62, 3},
            {ui.find(entryRow::ownLocatorField), ui.find(entryRow::ownLocatorCaption), 54, 6},
            {ui.find(entryRow::sentNumberField), ui.find(entryRow::sentNumberCaption), 50, 5},
            {ui.find(entryRow::sentReportField), ui.find(entryRow::sentReportCaption), 45, 5},
            {ui.find(entryRow::ownCallLabel), nullptr, 31, 5},
            {ui.find(entryRow::timeField), ui.find(entryRow::timeCaption), 26, 5},
            {ui.find(entryRow::dateList), ui.find(entryRow::dateCaption), 15, 5},
            {ui.find(entryRow::modeLabel), nullptr, 12, 3},
            {ui.find(entryRow::bandList), ui.find(entryRow::bandCaption), 7, 22},
        };
    }
    // Rectangles come in table order, each field followed by its label if it has one, so two
    // results can be compared as whole vectors. They hold size as well as position.
    std::vector<QRect> geometries() {
        std::vector<QRect> out;
        for (const Row& r : rows()) {
            out.push_back(r.field->geometry());
            if (r.label)
                out.push_back(r.label->geometry());
        }
        return out;
    }
};

TEST_F(FontCommand, DialogOffersFixedPitchSizesEightToTwelveStartingAtCourierEight) {
    dialogs.answerFont(std::nullopt);
    ui.find(mainWindow::fontAction)->trigger();
    const auto shown = dialogs.shownOf(ScriptedDialogs::Kind::Font);
    // Stops the test here if no dialog was shown, since shown[0] would then be out of range.
    ASSERT_EQ(shown.size(), 1u);
    const FontDialogSetup& setup = shown[0].font;
    EXPECT_EQ(setup.initial.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(setup.initial.pointSize(), 8);
    EXPECT_FALSE(setup.initial.bold());
    EXPECT_TRUE(setup.fixedPitchOnly);
    EXPECT_EQ(setup.minPointSize, 8);
    EXPECT_EQ(setup.maxPointSize, 12);
    EXPECT_TRUE(setup.effects);
}

// The fonts are held as copies taken before the trigger, so the later comparisons are with the old
// state and not with the widgets themselves.
TEST_F(FontCommand, CancelChangesNothing) {
    const auto before = geometries();
    const QFont windowFont = ui.mainWindow().font();
    const QFont memoFont = ui.find(mainWindow::logView)->font();
    const QFont exampleFont = ui.find(entryRow::exampleLine)->font();
    dialogs.answerFont(std::nullopt);
    ui.find(mainWindow::fontAction)->trigger();
    EXPECT_EQ(geometries(), before);
    EXPECT_EQ(ui.mainWindow().font(), windowFont);
    EXPECT_EQ(ui.find(mainWindow::logView)->font(), memoFont);
    EXPECT_EQ(ui.find(entryRow::exampleLine)->font(), exampleFont);
}

struct FontCase {
    const char* name;
    int points;
    bool bold;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FontCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam without bringing in a second test base class beside the one
// FontCommand already has.
class FontAlignment : public FontCommand, public ::testing::WithParamInterface<FontCase> {};

// Everything that must survive the change is recorded first: the fonts of two entry widgets, the
// call sign's colour, and each field's top and width. Only then is the font chosen.
TEST_P(FontAlignment, EveryFieldAndLabelStandsUnderItsColumn) {
    const FontCase& c = GetParam();
    const QFont chosen = fixedFont(c.points, c.bold);
    const QFont entryFont = ui.find(entryRow::workedCallField)->font();
    const QFont callFont = ui.find(entryRow::ownCallLabel)->font();
    const QColor callColor = ui.find(entryRow::ownCallLabel)->palette().color(QPalette::WindowText);
    std::vector<int> tops, widths;
    for (const Row& r : rows()) {
        tops.push_back(r.field->y());
        widths.push_back(r.field->width());
    }

    dialogs.answerFont(kvist::FontChoice{chosen, QColor(0, 0, 160)});
    ui.find(mainWindow::fontAction)->trigger();

    // The window, the log view and the example line take the chosen font.
    EXPECT_EQ(QFontInfo(ui.mainWindow().font()).pointSize(), c.points);
    EXPECT_EQ(ui.mainWindow().font().bold(), c.bold);
    EXPECT_EQ(ui.find(mainWindow::logView)->font(), ui.mainWindow().font());
    EXPECT_EQ(ui.find(entryRow::exampleLine)->font(), ui.mainWindow().font());
    EXPECT_EQ(ui.find(entryRow::workedCallCaption)->font(), ui.mainWindow().font());
    EXPECT_EQ(ui.find(entryRow::modeLabel)->font(), ui.mainWindow().font());
    EXPECT_EQ(ui.find(mainWindow::logView)->palette().color(QPalette::Text), QColor(0, 0, 160));
    EXPECT_EQ(ui.find(entryRow::workedCallCaption)->palette().color(QPalette::WindowText),
              QColor(0, 0, 160));
    // The example line still shows its beginning, which the fields are
    // measured from, also when it has grown longer than its field.
    EXPECT_EQ(ui.find(entryRow::exampleLine)->cursorPosition(), 0);
    // The entry fields keep theirs.
    EXPECT_EQ(ui.find(entryRow::workedCallField)->font(), entryFont);
    // The own call sign moves with the table like the other rows but keeps its font and colour,
    // unlike modeLabel, which takes the chosen font.
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->font(), callFont);
    EXPECT_EQ(ui.find(entryRow::ownCallLabel)->palette().color(QPalette::WindowText), callColor);

    // The character width of the window's font; it need not be a whole
    // number of pixels, so a run of N characters is N widths, rounded.
    const double width = QFontMetricsF(ui.mainWindow().font()).horizontalAdvance(QLatin1Char('0'));
    ASSERT_GT(width, 0);
    // Compares a real run of 84 letters with 84 times the width of "0". A proportional substitute
    // font would fail here, before the column checks, whose expected positions rest on equal
    // widths.
    ASSERT_EQ(QFontMetrics(ui.mainWindow().font()).horizontalAdvance(QString(84, QLatin1Char('Q'))),
              qRound(84 * width))
        << "not a fixed-pitch font";
    const auto all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& r = all[i];
        // Rounding comes after the multiplication. At a width of 7.2, 62 characters give 446.4, so
        // 446 - 3 = 443; rounding the width to 7 first would give 431, twelve pixels off.
        const int expected = qRound(r.count * width) - r.subtracted;
        EXPECT_EQ(r.field->x(), expected) << r.field->objectName().toStdString();
        if (r.label) {
            EXPECT_EQ(r.label->x(), expected) << r.label->objectName().toStdString();
        }
        // Only the left edge moves.
        EXPECT_EQ(r.field->y(), tops[i]);
        EXPECT_EQ(r.field->width(), widths[i]);
    }
}

// The last argument turns each case's name into the test's suffix. GoogleTest requires these to be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Fonts, FontAlignment,
                         ::testing::Values(FontCase{"StartFontEight", 8, false},
                                           FontCase{"Ten", 10, false},
                                           FontCase{"TwelveBold", 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing a font of the starting size must still apply the table. With characters 7 pixels wide
// the list goes to 49 - 22 = 27. The check against 9 presumes a font whose seven characters do not
// round to 31 pixels, where the formula itself would give 9.
TEST_F(FontCommand, TheStartFontStillMovesTheBandList) {
    dialogs.answerFont(kvist::FontChoice{fixedFont(8), QColor(Qt::black)});
    ui.find(mainWindow::fontAction)->trigger();
    const double width = QFontMetricsF(ui.mainWindow().font()).horizontalAdvance(QLatin1Char('0'));
    EXPECT_EQ(ui.find(entryRow::bandList)->x(), qRound(7 * width) - 22);
    EXPECT_NE(ui.find(entryRow::bandList)->x(), 9);
    EXPECT_EQ(ui.find(entryRow::bandCaption)->x(), ui.find(entryRow::bandList)->x());
}

// The choice, 11 points bold in dark red, differs from the 8-point regular start font, so a dialog
// that merely reopened with its defaults would fail. The second round is cancelled because only
// its opening setup, shown[1], is of interest.
TEST_F(FontCommand, TheDialogOpensWithTheLastChoice) {
    const QFont chosen = fixedFont(11, true);
    dialogs.answerFont(kvist::FontChoice{chosen, QColor(128, 0, 0)});
    ui.find(mainWindow::fontAction)->trigger();
    dialogs.answerFont(std::nullopt);
    ui.find(mainWindow::fontAction)->trigger();
    const auto shown = dialogs.shownOf(ScriptedDialogs::Kind::Font);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].font.initial, chosen);
    EXPECT_EQ(shown[1].font.initialColor, QColor(128, 0, 0));
    // The cancelled second round left the first choice in place.
    EXPECT_EQ(ui.find(mainWindow::logView)->font(), chosen);
}

} // namespace
} // namespace kvist::testing
