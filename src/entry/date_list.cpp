#include "entry/date_list.h"

#include "core/clock.h"
#include "core/contest_dates.h"
#include "platform/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>

namespace kvist {

namespace {

// The platform's style, except that the open list drops down under the
// field with a limited number of rows. Styles that lay a pick list's items
// out over the field instead show every item, up to the screen's height,
// and ignore the number of visible rows.
class DropDownListStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

DateList::DateList(const Clock& clock, QWidget* parent) : QComboBox(parent), clock_(clock) {
    auto* style = new DropDownListStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    setMaxVisibleItems(kVisibleRows);
}

int DateList::nearestRow() const {
    std::vector<Text> dates;
    dates.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        dates.push_back(fromQ(itemText(i)));
    const ClockTime now = clock_.now();
    const int row = nearestDate(dates, isoDate(now.year, now.month, now.day));
    // When no item reads as a date, the last one.
    return row >= 0 ? row : count() - 1;
}

void DateList::showDate(const QString& date) {
    if (currentText() == date && currentIndex() >= 0)
        return;
    int row = findText(date);
    if (row < 0) {
        // The dates are "YYYY-MM-DD": their text sorts as the days do.
        row = 0;
        while (row < count() && itemText(row) < date)
            ++row;
        insertItem(row, date);
    }
    setCurrentIndex(row);
}

void DateList::showPopup() {
    QComboBox::showPopup();
    if (currentIndex() >= 0)
        return;
    const int row = nearestRow();
    if (row < 0)
        return;
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(index);
    view()->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void DateList::keyPressEvent(QKeyEvent* event) {
    // The keys that step a closed list one item on; Alt+Down opens it.
    const bool step = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) &&
                      !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (!step || currentIndex() >= 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    const int row = nearestRow();
    if (row < 0)
        return;
    setCurrentIndex(row);
    emit activated(row);
    emit textActivated(itemText(row));
}

} // namespace kvist
