// The log: the text in the log view, reached as lines, and whether giving it
// up now would lose anything. The parts of the program reach the log view
// only through it.
#pragma once

#include "core/text_edit.h"
#include "platform/editor_lines.h"
#include "platform/log_view.h"

#include <QCursor>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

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
    void insert(int i, const Text& text) override;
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
    explicit LogDocument(LogView* view, QObject* parent = nullptr);

    EditorLines& lines() { return lines_; }

    // The selected text, with its line breaks as the log text has them.
    QString selection() const;
    // Selects `length` characters from `start` and scrolls them into view;
    // the keyboard stays where it is.
    void showSelection(std::size_t start, std::size_t length);
    // Brings the end of the log into view, the caret there without a
    // selection, drawn at once. The keyboard is left in the log view; the
    // caller gives it on to where the user goes next.
    void showEnd();
    // The keyboard goes to the log view.
    void focus();
    // Selects line `n` (0-based) without its line break, scrolls it to the
    // middle of the view and gives the keyboard to the log view. A line past the end
    // selects nothing and leaves the caret at the end.
    void showLine(int n);

    // The user's edits, as if typed: Undo takes them back. The selection
    // gives way to `with`.
    void replaceSelection(const QString& with);
    // Each of `edits` gives way to `with`, as one step that one Undo takes
    // back; the view lays out the changed part once, at the end.
    void applyEdits(const std::vector<TextEdit>& edits, const QString& with);

    // The hourglass over the log view while the log is busy, then the
    // view's cursor as it was.
    void showBusy(bool busy);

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

    // The text as the view's blocks, for a reader that follows each change
    // (a block is a line; a final line break leaves an empty last block).
    int blockCount() const;
    // The block that holds character `position`, or -1 past the end.
    int blockAt(int position) const;
    QString blockText(int n) const;
    // The position of block `n`'s first character.
    int blockPosition(int n) const;
    // Each block in turn, with its first character's position; from block
    // `first` on, and no further than `end` (past the last) when it is given.
    void forEachBlock(const std::function<void(int position, const QString& text)>& f,
                      int first = 0, int end = -1) const;
    // The whole text as the view holds it, each line but the last ended by
    // the paragraph separator U+2029: one copy, nothing converted.
    QString viewText() const;

    // --- faulty lines and the command for one line (platform/log_view.h)
    // The view marks the lines `judge` finds faulty, judging a line when it
    // is shown or stood on and again only after it changed.
    void setLineJudge(LineJudge judge);
    // What the judge goes by changed: the lines are judged again.
    void rejudgeLines();
    // The mark of 0-based `line`, judged now if it must be.
    std::optional<LineMark> markOfLine(int line);
    // How many lines were judged so far.
    long long linesJudged() const;
    // The command the view offers for a line (its context menu, its key).
    void setLineCommand(LineCommand command);
    // Line `n` gives way to `text` as the user's edit, one step Undo takes
    // back; the caret at the line's start.
    void replaceLine(int n, const QString& text);

  signals:
    // The log text changed, by the user or the program.
    void changed();
    // Where it changed: `removed` characters at `position` gave way to
    // `added` ones.
    void changedAt(int position, int removed, int added);
    // The reason of the faulty field the caret stands on; empty when none.
    void caretMarkChanged(const QString& reason);

  private:
    LogView* view_;
    ProgramLines lines_;
    bool saved_ = true;
    QCursor cursorBeforeBusy_;
};

} // namespace kvist
