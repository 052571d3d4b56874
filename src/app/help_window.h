// The help window with the user guide.
#pragma once

#include <QWidget>

namespace kvist {

class TForm1;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(TForm1& form1);
};

} // namespace kvist
