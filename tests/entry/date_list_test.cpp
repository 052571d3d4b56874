// The date pick list on its own: where the open list and the first arrow key
// start when nothing is selected, and how much of the list the popup shows.
#include "core/contest_dates.h"
#include "entry/date_list.h"
#include "platform/qt_text.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace kvist {
namespace {

class DateListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const Text& d : contestDates(2026))
            list.addItem(toQ(d));
        list.setCurrentIndex(-1);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
    }

    QString highlighted() const { return list.view()->currentIndex().data().toString(); }

    // 2026-12-16: the test of 2026-12-13 is three days past, the next one
    // (2027-01-17) a month away.
    FixedClock clock{{2026, 12, 16, 14, 8, 0}};
    DateList list{clock};
};

TEST_F(DateListTest, OpeningWithNothingSelectedShowsTheNearestDate) {
    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(highlighted(), QStringLiteral("2026-12-13"));
    EXPECT_TRUE(view->visualRect(view->currentIndex()).intersects(view->viewport()->rect()));
    EXPECT_EQ(list.currentIndex(), -1) << "opening selects nothing";
    // Enter in the open list picks it.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(list.currentText(), QStringLiteral("2026-12-13"));

    // Later in the month the coming test is nearer; the clock is read when
    // the list opens.
    list.setCurrentIndex(-1);
    clock.set({2026, 12, 31, 8, 0, 0});
    list.showPopup();
    EXPECT_EQ(highlighted(), QStringLiteral("2027-01-17"));
    list.hidePopup();

    // With a selection, the list shows the selection.
    list.setCurrentIndex(2);
    list.showPopup();
    EXPECT_EQ(list.view()->currentIndex().row(), 2);
    list.hidePopup();
}

TEST_F(DateListTest, TheFirstStepKeyOnTheClosedListSelectsTheNearestDate) {
    QSignalSpy activated(&list, &QComboBox::activated);
    for (const auto& [key, then] :
         {std::pair{Qt::Key_Down, "2027-01-17"}, std::pair{Qt::Key_Up, "2026-11-15"},
          std::pair{Qt::Key_PageDown, "2027-01-17"}, std::pair{Qt::Key_PageUp, "2026-11-15"}}) {
        SCOPED_TRACE(key);
        list.setCurrentIndex(-1);
        activated.clear();
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.currentText(), QStringLiteral("2026-12-13"));
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toInt(), list.currentIndex());
        // From there the keys step as usual.
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.currentText(), QString::fromLatin1(then));
    }

    // Home still goes to the first date.
    list.setCurrentIndex(-1);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.currentText(), QStringLiteral("2007-03-18"));

    // Equally near two tests (2026-03-01 lies 14 days after 2026-02-15 and
    // before 2026-03-15): the earlier.
    clock.set({2026, 3, 1, 8, 0, 0});
    list.setCurrentIndex(-1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentText(), QStringLiteral("2026-02-15"));
}

TEST_F(DateListTest, TheOpenListShowsAFewRowsWithAScrollBar) {
    ASSERT_GT(list.count(), 200);
    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(view->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    const int rowsShown = view->viewport()->height() / rowHeight;
    EXPECT_GE(rowsShown, DateList::kVisibleRows - 1);
    EXPECT_LE(rowsShown, DateList::kVisibleRows + 1);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    // The popup hangs under the field, not over the whole screen.
    const QWidget* popup = view->window();
    EXPECT_LT(popup->height(), (DateList::kVisibleRows + 3) * rowHeight);
    EXPECT_GE(popup->geometry().top(), list.mapToGlobal(QPoint(0, list.height())).y() - 1);
    list.hidePopup();
}

} // namespace
} // namespace kvist
