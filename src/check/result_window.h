// The result window with the score report.
#pragma once

#include <QWidget>

namespace kvist {

class TForm1;

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(TForm1& form1);
};

} // namespace kvist
