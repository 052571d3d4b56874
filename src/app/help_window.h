// The help window with the user guide.
#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist {

class TForm1;

class TForm4 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm4(TForm1& form1);

    QPlainTextEdit* RichEdit1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Skrivut1 = nullptr;
    QAction* stng1 = nullptr;

    void Skrivut1Click();
    void stng1Click();

  private:
    TForm1& form1_;
};

// The user guide as the help window shows it.
QString helpText();

} // namespace kvist
