#include "platform/log_document.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace kvist {

void ProgramLines::forgetUndo() {
    editor()->document()->clearUndoRedoStacks();
}

void ProgramLines::replace(int i, const Text& text) {
    EditorLines::replace(i, text);
    forgetUndo();
}

void ProgramLines::remove(int i) {
    EditorLines::remove(i);
    forgetUndo();
}

void ProgramLines::append(const Text& text) {
    EditorLines::append(text);
    forgetUndo();
}

void ProgramLines::clear() {
    EditorLines::clear();
    forgetUndo();
}

void ProgramLines::setText(const Text& text) {
    EditorLines::setText(text);
    forgetUndo();
}

LogDocument::LogDocument(QPlainTextEdit* view, QObject* parent)
    : QObject(parent), view_(view), lines_(view) {
    connect(view_->document(), &QTextDocument::contentsChanged, this, [this] { saved_ = false; });
}

void LogDocument::editKeepingSavedState(const std::function<void()>& edit) {
    const bool saved = saved_;
    edit();
    saved_ = saved;
}

} // namespace kvist
