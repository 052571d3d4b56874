// The result window with the score report. The report is plain text the user
// may edit before saving it.
#pragma once

#include "core/text.h"
#include "platform/dialogs.h"

#include <QWidget>

#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kvist {

class TForm1;

class TForm6 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm6(TForm1& form1);

    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Sparasomtextfil1 = nullptr;
    FileDialogSetup SaveDialog1;

    // Replaces the whole report by `lines`.
    void setReport(const std::vector<Text>& lines);
    // Adds `lines` after the report, each on a line of its own.
    void appendReport(const std::vector<Text>& lines);

    // "Spara som textfil...": the view's lines as they stand, to a chosen file.
    void Sparasomtextfil1Click();

  private:
    TForm1& form1_;
};

} // namespace kvist
