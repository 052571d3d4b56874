// The date pick list of the entry row.
#pragma once

#include <QComboBox>

namespace kvist {

class Clock;

// A pick list of dates "YYYY-MM-DD". With nothing selected, both ways into
// the list start at the date nearest the clock's today (the earlier of two
// equally near): opening it shows that date highlighted, selecting nothing
// until the user picks; the first arrow key on the closed list selects it.
// So the operator typing a paper log the week after a test, and the one
// logging live, each reach their date at once. The open list is a drop-down
// of a few rows with a scroll bar, not a column of every date.
class DateList : public QComboBox {
    Q_OBJECT
  public:
    // Rows the open list shows at a time.
    static constexpr int kVisibleRows = 10;

    DateList(const Clock& clock, QWidget* parent = nullptr);

    void showPopup() override;
    // Selects `date` ("YYYY-MM-DD"), putting it in among the others in
    // their order when the list does not hold it. Nothing changes when it is
    // selected already.
    void showDate(const QString& date);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The row of the date nearest today, or -1 for an empty list.
    int nearestRow() const;

    const Clock& clock_;
};

} // namespace kvist
