#include "entry/date_list.h"

#include "core/clock.h"
#include "entry/contest_dates.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>

namespace kvist {

DateList::DateList(const Clock& clock, QWidget* parent) : QComboBox(parent), clock_(clock) {}

void DateList::showPopup() {
    QComboBox::showPopup();
    if (currentIndex() >= 0)
        return;
    std::vector<Text> dates;
    dates.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        dates.push_back(fromQ(itemText(i)));
    const ClockTime now = clock_.now();
    int row = firstDateNotBefore(dates, isoDate(now.year, now.month, now.day));
    if (row < 0)
        row = count() - 1;
    if (row < 0)
        return;
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(index);
    view()->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace kvist
