/*
 * Adds underlined faults, their tooltips and a command for one line to the plain text editor.
 * Painting, hovering and the caret all ask `marks_` for a block's mark; it keeps the last
 * judgement, so asking again for an unchanged line is cheap. The command has two ways in: its key
 * acts on the caret's line, the context menu on the line under the pointer.
 */
#include "platform/log_view.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

namespace kvist {

namespace {

// The faulty field's underline: red and wavy, as a misspelt word's.
const QColor kMarkColor{220, 0, 0};
// Both the width and the height of one stroke of the wave, in pixels.
constexpr qreal kWave = 2.0;

} // namespace

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &LogView::tellCaretMark);
}

// Marks are looked up while painting, so a new judge shows only after a repaint. The caret has not
// moved either, so its mark is asked for here; otherwise listeners would keep the old judge's
// reason.
void LogView::setLineJudge(LineJudge judge) {
    marks_.setJudge(std::move(judge));
    viewport()->update();
    tellCaretMark();
}

void LogView::rejudgeLines() {
    marks_.rejudge();
    viewport()->update();
    tellCaretMark();
}

std::optional<LineMark> LogView::markOfLine(int line) {
    return marks_.markOf(document()->findBlockByNumber(line));
}

void LogView::setLineCommand(LineCommand command) {
    command_ = std::move(command);
}

void LogView::tellCaretMark() {
    const QTextCursor c = textCursor();
    const std::optional<LineMark> mark = marks_.markOf(c.block());
    // Both ends count as on the field: column 5 with length 3 covers caret positions 5 to 8, and
    // length 0 covers just its column.
    const QString reason = mark && mark->covers(c.positionInBlock()) ? mark->reason : QString();
    // Caret moves within a field, or between fields with the same reason, send no signal.
    if (reason == caretMark_)
        return;
    caretMark_ = reason;
    emit caretMarkChanged(reason);
}

bool LogView::event(QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QPlainTextEdit::event(e);
    auto* key = static_cast<QKeyEvent*>(e);
    // Tab and Backtab go to the base class with its answer returned untouched, since it may move
    // the focus instead of typing.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QPlainTextEdit::event(e);
    if (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) {
        // Redo as on the other desktops, beside the platform's own key
        // (Ctrl+Shift+Z).
        redo();
    } else if (command_.run && !command_.key.isEmpty() &&
               QKeySequence(key->keyCombination()) == command_.key) {
        // The key is used up even when the line does not qualify, so it never types into the log;
        // `notOffered` may be left empty.
        const QTextBlock line = textCursor().block();
        if (command_.offeredFor(line.text()))
            command_.run(line.blockNumber());
        else if (command_.notOffered)
            command_.notOffered();
    } else if (key->matches(QKeySequence::InsertLineSeparator)) {
        // The editor would break the line only on screen: the log text and
        // the file would get one line with a stray character in it. A log
        // has only real line breaks.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::event(&plain);
    } else {
        QPlainTextEdit::event(key);
    }
    // Keys the editor ignores are accepted too, so they do not travel on to the parent widget.
    key->accept();
    return true;
}

bool LogView::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        // This finds the nearest text position, so a pointer to the right of a line counts as
        // standing at its end, where a mark of length 0 can be hit.
        const QTextCursor at = cursorForPosition(help->pos());
        const std::optional<LineMark> mark = marks_.markOf(at.block());
        if (mark && mark->covers(at.positionInBlock())) {
            QToolTip::showText(help->globalPos(), mark->reason, viewport());
            return true;
        }
    }
    return QPlainTextEdit::viewportEvent(e);
}

void LogView::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(offset);
        // Blocks run from top to bottom, so the first one below the repainted area ends the loop.
        // Those above it or hidden are skipped before `markOf`, which keeps lines out of sight
        // unjudged.
        if (place.top() > e->rect().bottom())
            break;
        if (!block.isVisible() || place.bottom() < e->rect().top())
            continue;
        if (const std::optional<LineMark> mark = marks_.markOf(block))
            paintMark(painter, block, place, *mark);
    }
}

void LogView::paintMark(QPainter& painter, const QTextBlock& block, const QRectF& place,
                        const LineMark& mark) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const int length = static_cast<int>(block.length()) - 1;
    // The mark is cut to the text: in a line of 10 characters, column 8 with length 5 becomes 8 to
    // 10, and column 12 becomes 10 to 10, drawn as a blank at the end.
    const int first = std::clamp(mark.column, 0, length);
    const int last = std::clamp(mark.column + mark.length, first, length);
    // In a wrapped block this is the screen line where the field starts; the underline stays on
    // it.
    const QTextLine line = layout->lineForTextPosition(first);
    if (!line.isValid())
        return;
    const qreal left = place.left() + line.cursorToX(first);
    // A field the line stops short of: a mark one blank wide at its end.
    const qreal right = last > first ? place.left() + line.cursorToX(last)
                                     : left + fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The crests lie `kWave` above `y`, so the extra pixel keeps them clear of the baseline.
    const qreal y = place.top() + line.y() + line.ascent() + kWave + 1;
    QPainterPath wave(QPointF(left, y));
    bool up = true;
    // The half stroke of slack rounds the end to a whole stroke: from 10 to 15 the points are 12,
    // 14 and 16.
    for (qreal x = left + kWave; x <= right + kWave / 2; x += kWave, up = !up)
        wave.lineTo(x, up ? y - kWave : y);
    painter.setPen(QPen(kMarkColor, 1.2));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPath(wave);
}

void LogView::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu(e->pos());
    // `popup` returns while the menu is still open, so the menu has to delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (command_.run) {
        const QTextBlock line = cursorForPosition(e->pos()).block();
        if (command_.offeredFor(line.text())) {
            menu->addSeparator();
            QAction* a = menu->addAction(command_.caption);
            a->setShortcut(command_.key);
            // Kept by value for the same reason: the choice comes after this method has returned.
            const int number = line.blockNumber();
            connect(a, &QAction::triggered, this, [this, number] { command_.run(number); });
        }
    }
    menu->popup(e->globalPos());
}

} // namespace kvist
