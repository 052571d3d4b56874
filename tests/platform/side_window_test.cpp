// Where the windows beside the main window go, on the screens the program
// was tried on: 1920x1080, 1366x768, 3840x2160 at a scale factor of 2 (the
// program sees 1920x1080 of it), and two screens side by side.
#include "platform/side_window.h"

#include <gtest/gtest.h>

#include <QRect>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable rectangles in a failure.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace kvist {
namespace {

constexpr int kGap = 8;

// The main window at its designed place with a title bar and borders.
const QRect kMain(262, 107, 701, 410);
// "Kontroll" and "Översikt" as they ask to be, and the least they can be.
const QSize kControlWanted(270, 360);
const QSize kControlLeast(150, 150);
const QSize kOverviewWanted(480, 640);
const QSize kOverviewLeast(260, 220);

bool onAScreen(const QRect& frame, const QList<QRect>& screens) {
    for (const QRect& s : screens)
        if (s.contains(frame))
            return true;
    return false;
}

bool clear(const QRect& a, const QRect& b) {
    return !a.adjusted(-kGap + 1, -kGap + 1, kGap - 1, kGap - 1).intersects(b);
}

TEST(SideWindows, StandBesideTheMainWindowAndEachOtherWhollyOnTheScreen) {
    struct Case {
        const char* name;
        QList<QRect> screens;
        // Whether each fits whole at the size it asks for.
        bool controlWhole;
        bool overviewWhole;
    };
    const Case cases[] = {
        {"1920x1080", {QRect(0, 0, 1920, 1080)}, true, true},
        {"1366x768", {QRect(0, 0, 1366, 768)}, true, false},
        {"3840x2160 at twice the scale", {QRect(0, 0, 1920, 1080)}, true, true},
        {"1024x768 with a panel at the top", {QRect(0, 24, 1024, 744)}, false, false},
        {"two screens of 1280x1024",
         {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect control =
            placeBeside(kMain, {}, c.screens, kControlWanted, kControlLeast, kGap);
        const QRect overview =
            placeBeside(kMain, {control}, c.screens, kOverviewWanted, kOverviewLeast, kGap);
        for (const QRect& r : {control, overview}) {
            ASSERT_FALSE(r.isEmpty());
            EXPECT_TRUE(onAScreen(r, c.screens)) << ::testing::PrintToString(r);
            EXPECT_TRUE(clear(r, kMain)) << ::testing::PrintToString(r);
        }
        EXPECT_TRUE(clear(control, overview));
        // Made smaller only where the screen is small, never below the least.
        EXPECT_EQ(control.size() == kControlWanted, c.controlWhole);
        EXPECT_EQ(overview.size() == kOverviewWanted, c.overviewWhole);
        EXPECT_GE(control.width(), kControlLeast.width());
        EXPECT_GE(control.height(), kControlLeast.height());
        EXPECT_GE(overview.width(), kOverviewLeast.width());
        EXPECT_GE(overview.height(), kOverviewLeast.height());
        EXPECT_LE(overview.width(), kOverviewWanted.width());
        EXPECT_LE(overview.height(), kOverviewWanted.height());
    }
}

TEST(SideWindows, TheFirstGoesRightOfTheMainWindowAtItsTopWhereThereIsRoom) {
    const QList<QRect> screen{QRect(0, 0, 1920, 1080)};
    const QRect control = placeBeside(kMain, {}, screen, kControlWanted, kControlLeast, kGap);
    EXPECT_EQ(control.topLeft(), QPoint(kMain.right() + 1 + kGap, kMain.top()));
    // The next one beside it, also at the main window's top.
    const QRect overview =
        placeBeside(kMain, {control}, screen, kOverviewWanted, kOverviewLeast, kGap);
    EXPECT_EQ(overview.topLeft(), QPoint(control.right() + 1 + kGap, kMain.top()));

    // A main window at the screen's right edge: the side window goes left.
    const QRect atRight(1920 - 701, 107, 701, 410);
    const QRect left = placeBeside(atRight, {}, screen, kControlWanted, kControlLeast, kGap);
    EXPECT_EQ(left.right(), atRight.left() - 1 - kGap);
    EXPECT_EQ(left.top(), atRight.top());
}

TEST(SideWindows, NoPlaceAtAllGivesNothingAndTooLittleRoomGivesTheMost) {
    // The main window fills the screen.
    const QList<QRect> screen{QRect(0, 0, 800, 600)};
    EXPECT_TRUE(placeBeside(QRect(0, 0, 800, 600), {}, screen, kControlWanted, kControlLeast, kGap)
                    .isEmpty());
    // Only a strip below it, lower than the least: the window gets the
    // strip, still clear of the main window.
    const QRect tall(0, 0, 800, 500);
    const QRect squeezed = placeBeside(tall, {}, screen, kControlWanted, kControlLeast, kGap);
    ASSERT_FALSE(squeezed.isEmpty());
    EXPECT_TRUE(clear(squeezed, tall));
    EXPECT_TRUE(screen.front().contains(squeezed));
    EXPECT_EQ(squeezed.height(), 600 - 500 - kGap);
}

TEST(SideWindows, ARememberedPlaceIsMovedOntoTheScreensThereAreNow) {
    struct Case {
        const char* name;
        QRect remembered;
        QList<QRect> screens;
        QRect placed;
    };
    const Case cases[] = {
        {"on the screen: kept",
         QRect(1000, 100, 270, 360),
         {QRect(0, 0, 1920, 1080)},
         QRect(1000, 100, 270, 360)},
        {"remembered at 1920x1080, now 1366x768",
         QRect(1500, 600, 480, 640),
         {QRect(0, 0, 1366, 768)},
         QRect(886, 128, 480, 640)},
        {"taller than the screen: made smaller",
         QRect(100, 100, 480, 900),
         {QRect(0, 0, 1366, 768)},
         QRect(100, 0, 480, 768)},
        {"on a second screen that is gone",
         QRect(2000, 200, 270, 360),
         {QRect(0, 0, 1280, 1024)},
         QRect(1010, 200, 270, 360)},
        {"across two screens: onto the one it is mostly on",
         QRect(1200, 100, 270, 360),
         {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)},
         QRect(1280, 100, 270, 360)},
        {"above a panel at the top",
         QRect(100, 0, 270, 360),
         {QRect(0, 24, 1024, 744)},
         QRect(100, 24, 270, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ontoScreens(c.remembered, c.screens, kControlLeast), c.placed);
    }
}

TEST(SideWindows, FreeAreasAreTheLargestRectanglesClearOfWhatIsTaken) {
    const QRect screen(0, 0, 100, 100);
    const QList<QRect> free = freeAreas(screen, {QRect(40, 40, 20, 20)}, 0);
    // Left, right, above and below the taken square, each as large as it gets.
    EXPECT_EQ(free.size(), 4);
    EXPECT_TRUE(free.contains(QRect(0, 0, 40, 100)));
    EXPECT_TRUE(free.contains(QRect(60, 0, 40, 100)));
    EXPECT_TRUE(free.contains(QRect(0, 0, 100, 40)));
    EXPECT_TRUE(free.contains(QRect(0, 60, 100, 40)));
    for (const QRect& f : free)
        EXPECT_FALSE(f.intersects(QRect(40, 40, 20, 20)));
    // Nothing taken: the whole screen.
    EXPECT_EQ(freeAreas(screen, {}, 8), QList<QRect>{screen});
}

} // namespace
} // namespace kvist
