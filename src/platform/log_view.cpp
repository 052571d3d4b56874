#include "platform/log_view.h"

#include <QKeyEvent>

namespace kvist {

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent) {}

bool LogView::event(QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QPlainTextEdit::event(e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QPlainTextEdit::event(e);
    if (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) {
        // Redo as on the other desktops, beside the platform's own key
        // (Ctrl+Shift+Z).
        redo();
    } else if (key->matches(QKeySequence::InsertLineSeparator)) {
        // The editor would break the line only on screen: the log text and
        // the file would get one line with a stray character in it. A log
        // has only real line breaks.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::event(&plain);
    } else {
        QPlainTextEdit::event(key);
    }
    key->accept();
    return true;
}

} // namespace kvist
