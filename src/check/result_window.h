// The result window with the score report: plain text to read, select, copy
// and save.
#pragma once

#include "core/text.h"
#include "platform/dialogs.h"

#include <QWidget>

#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist {

class ResultWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ResultWindow(Dialogs& dialogs);

    // Replaces the whole report by `lines`.
    void setReport(const std::vector<Text>& lines);
    // Adds `lines` after the report, each on a line of its own.
    void appendReport(const std::vector<Text>& lines);

    // How the report's save dialog is set up.
    const FileDialogSetup& saveDialogSetup() const { return saveDialogSetup_; }

  private:
    // "Spara som textfil...": the view's lines as they stand, to a chosen file.
    void saveReportAs();
    // Widens the window for its longest line, as far as the screen has room.
    void fitLines();

    Dialogs& dialogs_;
    QPlainTextEdit* reportView_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* saveAsTextAction_ = nullptr;
    FileDialogSetup saveDialogSetup_;
};

} // namespace kvist
