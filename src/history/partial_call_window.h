// The partial-call window "Kontroll": a window of its own beside the main
// window showing, for the text in the worked-call field, the log's calls and
// the history's calls that contain it, the history's calls one edit away and
// the history's line of the call itself. A click on a call chooses it.
#pragma once

#include "history/partial_lists.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace kvist {

class PartialCallWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PartialCallWindow(QWidget* parent = nullptr);

    void showLists(const PartialLists& lists);

    // For tests and the driver: the history's line of the typed call and
    // the lines of the lists as shown.
    QString knownLine() const;
    QStringList lines() const;
    // The row of `call` in the list (its first), or -1.
    int rowOf(const QString& call) const;
    // Marks the row of the suggestion as the one the entry row steps to.
    void markSuggestion(const Suggestion& s);
    // The call of the marked row; empty for none.
    QString markedCall() const;

  signals:
    void callChosen(const QString& call);
    // The user closed the window.
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void addHeading(const QString& text);
    void addCall(const QString& call, const QString& text, const QColor& background,
                 Suggestion::From from);

    QLabel* known_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace kvist
