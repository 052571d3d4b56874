// The check commands of the main window: "Kolla Loggen" and "Resultat".
#pragma once

#include <QObject>

class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class LogDocument;
class PanelStatusBar;
class ResultWindow;

class CheckCommands : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: the message boxes open over it.
    CheckCommands(LogDocument& log, const EntryRow& entry, PanelStatusBar& status,
                  ResultWindow& result, Dialogs& dialogs, QWidget& window);

    // "Kolla Loggen": the formal check, its messages one by one, and the
    // first faulty field of a QSO line selected.
    void checkLog();
    // "Resultat": the score in the result window and in the log's
    // CLAIMED-SCORE line.
    void showResult();

  private:
    LogDocument& log_;
    const EntryRow& entry_;
    PanelStatusBar& status_;
    ResultWindow& result_;
    Dialogs& dialogs_;
    QWidget& window_;
};

} // namespace kvist
