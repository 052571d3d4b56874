// The search commands of the main window: "Sök..." and "Ersätt..." with
// their two small modeless dialogs.
#pragma once

#include "core/text.h"
#include "core/text_edit.h"

#include <QObject>

#include <vector>

class QWidget;

namespace kvist {

class Dialogs;
class FindReplaceDialog;
class LogDocument;

class SearchCommands : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: it owns the dialogs and the message boxes
    // open over it.
    SearchCommands(LogDocument& log, Dialogs& dialogs, QWidget& window);

    // "Sök..." and "Ersätt...": the dialog comes up with the log view's
    // selection as the text to look for.
    void showFind();
    void showReplace();

  private:
    // The edits of "Ersätt alla", in positions of the log view's text.
    std::vector<TextEdit> replaceAllEditsOf(const Text& what, const Text& with) const;
    // Find Next of the find dialog, and of the replace dialog (which says
    // nothing when there is nothing more to find).
    void findNext();
    void findNextForReplace();
    // Replace, or Replace All.
    void replace(bool all);
    // Selects the next occurrence after the selection, or from the top when
    // nothing is selected; never wraps around. False when there is none.
    bool selectNext(const QString& what);
    // Selects the hit in the log view and scrolls it into view; the keyboard
    // stays with the dialog.
    void showHit(int start, int length);
    // The message that `what` is not in the log, over `dialog`.
    void notFound(FindReplaceDialog* dialog, const QString& what);

    LogDocument& log_;
    Dialogs& dialogs_;
    QWidget& window_;
    FindReplaceDialog* findDialog_ = nullptr;
    FindReplaceDialog* replaceDialog_ = nullptr;
};

} // namespace kvist
