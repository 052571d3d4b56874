/*
 * Each dialog call fills a Shown record, takes the front answer from the queue of its kind and
 * appends the record to shown_, then returns at once without opening a window. The kinds queue
 * separately, so the order of answers matters only within one kind, while shown_ keeps one
 * sequence across them. The query methods read this state and change none of it.
 */
#include "support/scripted_dialogs.h"

#include <QPrinter>

namespace kvist {

namespace {
// On an empty queue `out` keeps the value the caller gave it, which thereby becomes the cancelled
// answer.
template <typename T> bool take(std::deque<T>& q, T& out) {
    if (q.empty())
        return false;
    out = std::move(q.front());
    q.pop_front();
    return true;
}
} // namespace

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const auto& s : shown_)
        if (s.kind == Kind::Message)
            out << s.text;
    return out;
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::shownOf(Kind k) const {
    std::vector<Shown> out;
    for (const auto& s : shown_)
        if (s.kind == k)
            out.push_back(s);
    return out;
}

int ScriptedDialogs::unexpectedCount() const {
    int n = 0;
    for (const auto& s : shown_)
        n += s.unexpected ? 1 : 0;
    return n;
}

int ScriptedDialogs::unusedAnswers() const {
    // Messages take no answer and so have no queue here. clearShown() leaves this count as it is,
    // since it empties only shown_.
    return static_cast<int>(open_.size() + save_.size() + print_.size() + question_.size() +
                            font_.size());
}

void ScriptedDialogs::message(QWidget* parent, MsgIcon icon, const QString& text) {
    Shown s;
    s.kind = Kind::Message;
    s.parent = parent;
    s.icon = icon;
    s.text = text;
    shown_.push_back(s);
}

std::optional<QString> ScriptedDialogs::openFile(QWidget* parent, const FileDialogSetup& setup) {
    Shown s;
    s.kind = Kind::Open;
    s.parent = parent;
    s.file = setup;
    std::optional<QString> a;
    // A queued nullopt is a scripted cancel: the caller gets the same nullopt as from an empty
    // queue, but the record is not marked unexpected.
    s.unexpected = !take(open_, a);
    shown_.push_back(s);
    return a;
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget* parent, const FileDialogSetup& setup) {
    Shown s;
    s.kind = Kind::Save;
    s.parent = parent;
    s.file = setup;
    std::optional<QString> a;
    s.unexpected = !take(save_, a);
    shown_.push_back(s);
    return a;
}

SaveAnswer ScriptedDialogs::askSave(QWidget* parent, const QString& title) {
    Shown s;
    s.kind = Kind::Question;
    s.parent = parent;
    s.text = title;
    SaveAnswer a = SaveAnswer::Cancel;
    s.unexpected = !take(question_, a);
    shown_.push_back(s);
    return a;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(QWidget* parent,
                                                      const FontDialogSetup& setup) {
    Shown s;
    s.kind = Kind::Font;
    s.parent = parent;
    s.font = setup;
    std::optional<FontChoice> a;
    s.unexpected = !take(font_, a);
    shown_.push_back(s);
    return a;
}

bool ScriptedDialogs::print(QWidget* parent, QPrinter& printer) {
    Shown s;
    s.kind = Kind::Print;
    s.parent = parent;
    std::optional<QString> a;
    s.unexpected = !take(print_, a);
    shown_.push_back(s);
    if (!a)
        return false;
    // With the format set, the output is PDF even when the path has no .pdf ending.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*a);
    return true;
}

} // namespace kvist
