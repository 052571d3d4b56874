// The main window's find and replace commands.
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "search/find_replace.h"
#include "search/find_replace_dialog.h"

#include <QTextCursor>

namespace kvist {

namespace {

QString notFoundText(const QString& what) {
    return QStringLiteral("Could not find \"%1\" in Log.").arg(what);
}

// The selected text of the log view with its line breaks as the log text
// has them.
QString selectedLogText(const QPlainTextEdit* editor) {
    QString s = editor->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

void bringUp(FindReplaceDialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void TForm1::wireSearch() {
    FindDialog1 = new FindReplaceDialog(FindReplaceDialog::Kind::Find, this);
    ReplaceDialog1 = new FindReplaceDialog(FindReplaceDialog::Kind::Replace, this);
    connect(FindDialog1, &FindReplaceDialog::findNext, this,
            [this] { run([this] { FindDialog1Find(); }); });
    connect(ReplaceDialog1, &FindReplaceDialog::findNext, this,
            [this] { run([this] { ReplaceDialog1Find(); }); });
    connect(ReplaceDialog1, &FindReplaceDialog::replace, this,
            [this] { run([this] { ReplaceDialog1Replace(false); }); });
    connect(ReplaceDialog1, &FindReplaceDialog::replaceAll, this,
            [this] { run([this] { ReplaceDialog1Replace(true); }); });
    bind(Find1, &TForm1::Find1Click);
    bind(mnReplace1, &TForm1::mnReplace1Click);
}

void TForm1::Find1Click() {
    if (lines().selLength() > 0)
        FindDialog1->setFindText(selectedLogText(Memo1));
    bringUp(FindDialog1);
}

void TForm1::mnReplace1Click() {
    if (lines().selLength() > 0)
        ReplaceDialog1->setFindText(selectedLogText(Memo1));
    bringUp(ReplaceDialog1);
}

// Find Next goes on after the selection, or from the top when nothing is
// selected; it never wraps around.
static bool findNextHit(TForm1& form, EditorLines& lines, const QString& what) {
    const int length = lines.selLength();
    const std::size_t start = length > 0 ? static_cast<std::size_t>(lines.selStart() + length) : 0;
    const Text needle = fromQ(what);
    const auto hit = findFrom(lines.text(), needle, start);
    if (!hit)
        return false;
    form.activateWindow();
    form.Memo1->setFocus();
    lines.select(static_cast<int>(*hit), static_cast<int>(needle.size()));
    return true;
}

void TForm1::FindDialog1Find() {
    const QString what = FindDialog1->findText();
    if (!findNextHit(*this, lines(), what))
        dialogs().message(this, MsgIcon::Error, notFoundText(what));
}

void TForm1::ReplaceDialog1Find() {
    findNextHit(*this, lines(), ReplaceDialog1->findText());
}

void TForm1::ReplaceDialog1Replace(bool all) {
    const QString what = ReplaceDialog1->findText();
    const QString with = ReplaceDialog1->replaceText();
    const Text needle = fromQ(what);

    if (!all) {
        // Always the first occurrence of the log, whatever is selected.
        const auto hit = findFrom(lines().text(), needle, 0);
        if (!hit) {
            dialogs().message(this, MsgIcon::Error, notFoundText(what));
            return;
        }
        activateWindow();
        Memo1->setFocus();
        lines().select(static_cast<int>(*hit), static_cast<int>(needle.size()));
        QTextCursor c = Memo1->textCursor();
        c.insertText(with);
        Memo1->setTextCursor(c);
        return;
    }

    const ReplaceAllResult result = replaceAllEdits(lines().text(), needle, fromQ(with));
    if (result.edits.empty())
        return;
    // One edit block: one Undo takes it all back, and the view lays out the
    // changed part once at the end instead of after every replacement.
    QTextCursor c(Memo1->document());
    c.beginEditBlock();
    for (const TextEdit& e : result.edits) {
        c.setPosition(static_cast<int>(e.pos));
        c.setPosition(static_cast<int>(e.pos + e.length), QTextCursor::KeepAnchor);
        c.insertText(with);
    }
    c.endEditBlock();
    activateWindow();
    Memo1->setFocus();
    Memo1->setTextCursor(c);
}

} // namespace kvist
