// "Ändra QSO...": a QSO line of the log in a small form, one field for each
// of its fields with the rules the entry row's fields have, and OK writing
// the line anew in its columns as the entry row would have logged it, as one
// step Undo takes back. Offered in the log view's context menu and on
// Ctrl+E there, for QSO lines only.
#pragma once

#include "core/log_format.h"
#include "entry/qso_logging.h"

#include <QDialog>

#include <QKeySequence>
#include <QPointer>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace kvist {

class Clock;
class Dialogs;
class FieldEdit;
class LogDocument;

// The key of "Ändra QSO..." in the log view: no field of the program uses it.
inline const QKeySequence kEditQsoKey{Qt::CTRL | Qt::Key_E};

class QsoEditForm : public QDialog {
    Q_OBJECT
  public:
    // The form for 0-based `line` of `log`, its date list the contest dates
    // up to the year after `clock`'s; it opens over `window`.
    QsoEditForm(LogDocument& log, int line, Dialogs& dialogs, const Clock& clock, QWidget* window);

    // OK: the fields judged as Enter in the entry row judges them; the first
    // that breaks the rules is refused (red, the keyboard, a beep, the
    // reason in the form) and the form stays. Otherwise the line is
    // rewritten, if it still stands as it did when the form opened.
    void accept() override;

  private:
    void createControls(const Clock& clock);
    void fill(const Qso& q);
    // The controls of the QSO's fields, by QsoField (entry/qso_controls.h).
    std::array<QWidget*, 12> controls() const;
    // The reports take as many digits as the chosen mode's report has.
    void followMode();

    LogDocument& log_;
    int line_;
    QString original_;
    Dialogs& dialogs_;

    QComboBox* bandList_ = nullptr;
    QComboBox* modeList_ = nullptr;
    QComboBox* dateList_ = nullptr;
    FieldEdit* timeField_ = nullptr;
    FieldEdit* ownCallField_ = nullptr;
    FieldEdit* sentReportField_ = nullptr;
    FieldEdit* sentNumberField_ = nullptr;
    FieldEdit* ownLocatorField_ = nullptr;
    FieldEdit* workedCallField_ = nullptr;
    FieldEdit* receivedReportField_ = nullptr;
    FieldEdit* receivedNumberField_ = nullptr;
    FieldEdit* receivedLocatorField_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Offers "Ändra QSO..." in the log view: the context menu item on a QSO
// line, Ctrl+E on the caret's; on another line the key beeps.
class QsoEditCommand : public QObject {
    Q_OBJECT
  public:
    QsoEditCommand(LogDocument& log, Dialogs& dialogs, const Clock& clock, QWidget& window);

    // The form open now, or null.
    QsoEditForm* openForm() const { return form_ && form_->isVisible() ? form_.data() : nullptr; }
    // Opens the form for 0-based `line`.
    void edit(int line);

  private:
    LogDocument& log_;
    Dialogs& dialogs_;
    const Clock& clock_;
    QWidget& window_;
    QPointer<QsoEditForm> form_;
};

} // namespace kvist
