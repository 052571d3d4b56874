// The "Granska loggen" window: beside the main window, it lists what the
// committee is likely to find in the log, each finding with its line and its
// reason, above a summary of what is at stake, and in real-time mode whether
// the computer's clock can be trusted. It shows; it never changes the log.
// Shown or updated it leaves the keyboard where it is; it takes it only when
// it is given it (a click, or "Granska loggen..." from the menu).
#pragma once

#include "review/log_review.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvist {

class ReviewWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ReviewWindow(QWidget* parent = nullptr);

    // A new review of the log: the row that was current stays current when
    // the same finding is still there. `historyNote` says which history the
    // calls were held against.
    void showReview(const review::Review& review, const QString& historyNote);
    // The clock's notice; an empty text hides it.
    void showClock(const QString& text, bool warn);

    // The list of findings gets the keyboard, with a current row.
    void focusFindings();

    // For tests and the driver: the rows as shown ("23\tSM5ABD\tFel
    // anrop?\t..."), the current row and the 0-based log line of a row.
    QStringList rows() const;
    int currentRow() const;
    int lineOfRow(int row) const;

  signals:
    // Enter or a double-click on a finding: its 0-based log line.
    void lineChosen(int line);
    // Esc: the keyboard goes back to the entry row.
    void keyboardBack();
    // The user closed the window.
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showReason();
    void choose(QTreeWidgetItem* item);

    QLabel* test_ = nullptr;
    QLabel* history_ = nullptr;
    QLabel* clock_ = nullptr;
    QTreeWidget* findings_ = nullptr;
    QLabel* reason_ = nullptr;
    QLabel* summary_ = nullptr;
    bool empty_ = true;
};

} // namespace kvist
