// The log view: the editable text of the log, with the keys a log needs, the
// marks of faulty lines and a command for the line under the caret.
#pragma once

#include "platform/line_marks.h"

#include <QKeySequence>
#include <QPlainTextEdit>

#include <functional>

namespace kvist {

// A command of the log view for one line, offered only where it applies:
// in the context menu for the line under the pointer, and on its key for the
// caret's line.
struct LineCommand {
    QString caption;
    QKeySequence key;
    // Whether the command applies to `line`.
    std::function<bool(const QString& line)> offeredFor;
    // Runs it for the 0-based line.
    std::function<void(int line)> run;
    // The key was pressed on a line the command does not apply to.
    std::function<void()> notOffered;
};

// Every key typed here stays here: a key the editor has no use for (Enter at
// the end of a read-only line, Esc) does not travel on to the window, which
// would take it as typed in the entry row. Tab and Back Tab move the focus
// on as in any other control. A line break is always a real one. Ctrl+Y
// redoes, as Ctrl+Shift+Z does.
//
// A line the judge finds faulty has its faulty field underlined in red; the
// reason shows as a tooltip over it and is told (caretMarkChanged) while the
// caret stands on it.
class LogView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit LogView(QWidget* parent = nullptr);

    void setLineJudge(LineJudge judge);
    // The judge's grounds changed: the lines are judged again as they are
    // shown.
    void rejudgeLines();
    // The mark of 0-based `line`, judged now if it must be.
    std::optional<LineMark> markOfLine(int line);
    const LineMarks& marks() const { return marks_; }

    void setLineCommand(LineCommand command);

  signals:
    // The reason of the faulty field the caret stands on; empty when it
    // stands on none.
    void caretMarkChanged(const QString& reason);

  protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    void tellCaretMark();
    void paintMark(QPainter& painter, const QTextBlock& block, const QRectF& place,
                   const LineMark& mark);

    LineMarks marks_;
    QString caretMark_;
    LineCommand command_;
};

} // namespace kvist
