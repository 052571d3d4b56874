// The save question "Vill Du spara loggen?", asked before the log is given
// up: at the end of the program, and before a new or an opened log.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kvist {

class SaveQuestionDialog : public QDialog {
    Q_OBJECT
  public:
    SaveQuestionDialog();
    // Shows the question modally over `over` (nothing: on its own) with the
    // command's title, and returns the answer. Enter answers "&Nej" for
    // "Avsluta" and "&Ja" for any other command; Esc is always "Avbryt".
    SaveAnswer ask(QWidget* over, const QString& title);
    // The answer of the last showing (also after open() instead of ask()).
    SaveAnswer answer() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // Puts the focus on the button that Enter answers.
    void focusEnterButton();

    // Result codes of the window.
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancel = QDialog::Rejected;

    QLabel* questionLabel_ = nullptr;
    QPushButton* yesButton_ = nullptr;
    QPushButton* noButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    // Whether Enter answers "&Ja" (before a command that replaces the log).
    bool enterSaves_ = false;
};

} // namespace kvist
