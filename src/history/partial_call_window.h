// The partial-call window "Kontroll": a window of its own beside the main
// window showing, for the text in the worked-call field, the log's calls and
// the history's calls that contain it, the history's calls one edit away and
// the history's line of the call itself. A click on a call chooses it.
#pragma once

#include "history/partial_lists.h"

#include <QColor>
#include <QWidget>

#include <vector>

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
    // One line of the list as it is to be shown.
    struct Row {
        QString text;
        QString call; // empty for a heading
        QColor background;
        Suggestion::From from = Suggestion::From::Log;
    };
    static void addHeading(std::vector<Row>& rows, const QString& text);
    static void addCall(std::vector<Row>& rows, const QString& call, const QString& text,
                        const QColor& background, Suggestion::From from);
    // The list made to show `rows`, none of them marked: only the lines that
    // differ are changed, so that only they are drawn again.
    void showRows(const std::vector<Row>& rows);

    QLabel* known_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace kvist
