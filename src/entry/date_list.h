// The date pick list of the entry row.
#pragma once

#include <QComboBox>

namespace kvist {

class Clock;

// A pick list of dates "YYYY-MM-DD". Opened with nothing selected, it shows
// the first date that is not before the clock's today, highlighted, so this
// month's test is one click away; nothing is selected until the user picks.
class DateList : public QComboBox {
    Q_OBJECT
  public:
    DateList(const Clock& clock, QWidget* parent = nullptr);

    void showPopup() override;

  private:
    const Clock& clock_;
};

} // namespace kvist
