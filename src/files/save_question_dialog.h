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
    // command's title, and returns the answer. Enter answers "&Ja" and Esc
    // "Avbryt", whichever command asks.
    SaveAnswer ask(QWidget* over, const QString& title);
    // The answer of the last showing (also after open() instead of ask()).
    SaveAnswer answer() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // Result codes of the window.
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancel = QDialog::Rejected;

    QLabel* questionLabel_ = nullptr;
    QPushButton* yesButton_ = nullptr;
    QPushButton* noButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace kvist
