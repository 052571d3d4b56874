// The about window.
#pragma once

#include <QWidget>

class QLabel;

namespace kvist {

class TForm1;

class TForm5 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm5(TForm1& form1);

    QLabel* Label1 = nullptr; // program name
    QLabel* Label2 = nullptr; // version
    QLabel* Label4 = nullptr; // date
    QLabel* Label5 = nullptr; // "Programmet är skrivet av"
    QLabel* Label6 = nullptr; // the maker's name
    QLabel* Label3 = nullptr; // the maker's call sign

    void FormClick();
    void Label3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace kvist
