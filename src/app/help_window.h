// The help window with the user guide.
#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist {

class Dialogs;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(Dialogs& dialogs);

  private:
    // "Skrivut...": the guide as it stands in the window, as one print job.
    void print();

    Dialogs& dialogs_;
    QPlainTextEdit* helpView_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* closeAction_ = nullptr;
};

// The user guide as the help window shows it.
QString helpText();

} // namespace kvist
