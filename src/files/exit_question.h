// The save question shown before the program ends ("Vill Du spara loggen?").
#pragma once

#include "platform/dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvist {

class TForm1;

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(TForm1& form1);
    // Shows the question modally and returns the answer.
    SaveAnswer ask();
    // The answer of the last showing (also after open() instead of ask()).
    SaveAnswer answer() const;

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "&Ja", the default button
    QPushButton* BitBtn1 = nullptr; // "&Nej", first in the tab order
    QPushButton* BitBtn3 = nullptr; // "Avbryt"

    void BitBtn2Click();
    void BitBtn1Click();
    void BitBtn3Click();

    // Result codes of the window.
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancel = QDialog::Rejected;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace kvist
