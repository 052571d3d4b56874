// The help window with the user guide.
#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kvist {

class Dialogs;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(Dialogs& dialogs);

  private:
    // "Skrivut...": the guide as it stands in the window, as one print job.
    void print();
    // Wide enough for the guide's lines and tall enough to read on, within
    // the screen.
    QSize readableSize() const;

    Dialogs& dialogs_;
    QPlainTextEdit* helpView_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

// The user guide as the help window shows it.
QString helpText();

} // namespace kvist
