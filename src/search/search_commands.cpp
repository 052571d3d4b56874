#include "search/search_commands.h"

#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "search/find_replace.h"
#include "search/find_replace_dialog.h"

namespace kvist {

namespace {

QString notFoundText(const QString& what) {
    return QStringLiteral("Could not find \"%1\" in Log.").arg(what);
}

// Showing a dialog that is already visible does nothing, so one lying behind another window must
// also be raised and activated.
void bringUp(FindReplaceDialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

SearchCommands::SearchCommands(LogDocument& log, Dialogs& dialogs, QWidget& window)
    : QObject(&window), log_(log), dialogs_(dialogs), window_(window) {
    setObjectName(QStringLiteral("searchCommands"));
    findDialog_ = new FindReplaceDialog(FindReplaceDialog::Kind::Find, &window_);
    replaceDialog_ = new FindReplaceDialog(FindReplaceDialog::Kind::Replace, &window_);
    connectGuarded(findDialog_, &FindReplaceDialog::findNext, dialogs_, &window_,
                   [this] { findNext(); });
    connectGuarded(replaceDialog_, &FindReplaceDialog::findNext, dialogs_, &window_,
                   [this] { findNextForReplace(); });
    connectGuarded(replaceDialog_, &FindReplaceDialog::replace, dialogs_, &window_,
                   [this] { replace(false); });
    connectGuarded(replaceDialog_, &FindReplaceDialog::replaceAll, dialogs_, &window_,
                   [this] { replace(true); });
}

// With nothing selected the dialog keeps the text of its last use.
void SearchCommands::showFind() {
    if (log_.lines().selLength() > 0)
        findDialog_->setFindText(log_.selection());
    bringUp(findDialog_);
}

void SearchCommands::showReplace() {
    if (log_.lines().selLength() > 0)
        replaceDialog_->setFindText(log_.selection());
    bringUp(replaceDialog_);
}

// A hit at 10 with length 3 makes the next search start at 13, so overlapping occurrences are
// skipped: in "aaa", "aa" is found at 0, and the search from 2 finds nothing. A bare cursor does
// not count as a position; the search then starts at 0. An empty text is never found and gives
// false.
bool SearchCommands::selectNext(const QString& what) {
    EditorLines& lines = log_.lines();
    const int length = lines.selLength();
    const std::size_t start = length > 0 ? static_cast<std::size_t>(lines.selStart() + length) : 0;
    const Text needle = fromQ(what);
    const auto hit = findFrom(lines.text(), needle, start);
    if (!hit)
        return false;
    showHit(static_cast<int>(*hit), static_cast<int>(needle.size()));
    return true;
}

void SearchCommands::showHit(int start, int length) {
    // The dialog keeps the keyboard, so that Enter finds the next and never
    // types over the hit; the log view shows the hit selected, in view.
    log_.showSelection(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void SearchCommands::notFound(FindReplaceDialog* dialog, const QString& what) {
    dialogs_.message(dialog, MsgIcon::Error, notFoundText(what));
    // The keyboard goes back to the dialog, not to the main window.
    dialog->activateWindow();
}

void SearchCommands::findNext() {
    const QString what = findDialog_->findText();
    if (!selectNext(what))
        notFound(findDialog_, what);
}

void SearchCommands::findNextForReplace() {
    selectNext(replaceDialog_->findText());
}

std::vector<TextEdit> SearchCommands::replaceAllEditsOf(const Text& what, const Text& with) const {
    if (what.find(u'\n') != Text::npos || with.find(u'\n') != Text::npos)
        return replaceAllPlaces(log_.lines().text(), what, with);
    // No occurrence can reach over a line break, nor can a replacement make
    // one that does: the lines are read one at a time, and the log is never
    // copied whole.
    std::vector<TextEdit> edits;
    const QString wanted = toQ(what);
    const auto grows = static_cast<long long>(with.size()) - static_cast<long long>(what.size());
    long long grown = 0; // what the edits so far added before this line
    log_.forEachBlock([&](int position, const QString& line) {
        if (!line.contains(wanted))
            return;
        const auto start = static_cast<long long>(position) + grown;
        for (const TextEdit& e : replaceAllPlaces(fromQ(line), what, with)) {
            edits.push_back(
                {static_cast<std::size_t>(start + static_cast<long long>(e.pos)), e.length});
            grown += grows;
        }
    });
    return edits;
}

void SearchCommands::replace(bool all) {
    const QString what = replaceDialog_->findText();
    const QString with = replaceDialog_->replaceText();
    const Text needle = fromQ(what);
    EditorLines& lines = log_.lines();

    if (!all) {
        // Always the first occurrence of the log, whatever is selected.
        const auto hit = findFrom(lines.text(), needle, 0);
        if (!hit) {
            notFound(replaceDialog_, what);
            return;
        }
        lines.select(static_cast<int>(*hit), static_cast<int>(needle.size()));
        log_.replaceSelection(with);
        return;
    }

    // One step: one Undo takes it all back.
    log_.applyEdits(replaceAllEditsOf(needle, fromQ(with)), with);
}

} // namespace kvist
