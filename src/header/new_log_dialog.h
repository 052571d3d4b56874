// The new-log dialog "Ny logg".
#pragma once

#include <QWidget>

namespace kvist {

class TForm1;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(TForm1& form1);

private:
    TForm1& form1_;
};

} // namespace kvist
