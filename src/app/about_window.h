// The about window.
#pragma once

#include <QWidget>

namespace kvist {

class TForm1;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(TForm1& form1);
};

} // namespace kvist
