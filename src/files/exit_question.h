// The save question shown before the program ends.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>

namespace kvist {

class TForm1;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(TForm1& form1);
    // Shows the question modally and returns the answer.
    SaveAnswer ask();
};

} // namespace kvist
