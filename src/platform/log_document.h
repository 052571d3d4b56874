// The log: the text in the log view, reached as lines, and whether giving it
// up now would lose anything.
#pragma once

#include "platform/editor_lines.h"

#include <QObject>

#include <functional>

class QPlainTextEdit;

namespace kvist {

// The log view's lines as the program changes them. A change made here is no
// edit of the user's: it cannot be undone in the log view (Undo would take a
// logged QSO away again), and the user's edits before it are no longer
// undone either, since Undo works back through the edits in order.
class ProgramLines : public EditorLines {
  public:
    using EditorLines::EditorLines;

    void replace(int i, const Text& text) override;
    void remove(int i) override;
    void append(const Text& text) override;
    void clear() override;
    void setText(const Text& text) override;

  private:
    void forgetUndo();
};

class LogDocument : public QObject {
    Q_OBJECT
  public:
    // The document lives as long as `view`, which shows and edits the text.
    explicit LogDocument(QPlainTextEdit* view, QObject* parent = nullptr);

    EditorLines& lines() { return lines_; }
    QPlainTextEdit* view() const { return view_; }

    // True when giving up the log loses nothing: it is as it was last saved,
    // opened or started. Any change of the text (a QSO, typing, a
    // replacement, the score line) makes it unsaved.
    bool isSaved() const { return saved_; }
    void markSaved() { saved_ = true; }
    void markUnsaved() { saved_ = false; }

    // Runs `edit`, whose changes do not count as changes of the log (the end
    // line a save adds and takes away again). When `edit` throws, the log
    // counts as changed.
    void editKeepingSavedState(const std::function<void()>& edit);

  private:
    QPlainTextEdit* view_;
    ProgramLines lines_;
    bool saved_ = true;
};

} // namespace kvist
