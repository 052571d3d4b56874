/*
 * Ties the entry row's worked-call field to the call history and the partial-call window. A
 * changed call runs refresh(), which fills the window from currentLists(); the row's suggestion
 * hooks build the same lists from the field's text at the time they are asked. Files come in
 * through start() or apply(), are read by the loader and reach history_ in loaded(), which
 * refreshes the window again. stepped_ is the shared place among the suggestions: stepSuggestion()
 * moves it, suggestion() reads it and refresh() clears it.
 */
#include "history/history_link.h"

#include "entry/entry_row.h"
#include "history/history_dialog.h"
#include "history/history_settings.h"
#include "history/partial_call_window.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "platform/side_window.h"
#include "platform/window_focus.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace kvist {

HistoryLink::HistoryLink(Dialogs& dialogs, QString settingsFile, EntryRow& row, QWidget* mainWindow,
                         QObject* parent)
    : QObject(parent), dialogs_(dialogs), settingsFile_(std::move(settingsFile)), row_(row),
      mainWindow_(mainWindow), loader_(this), history_(std::make_shared<const CallHistory>()) {
    window_ = new PartialCallWindow(mainWindow);
    side_ = new SideWindow(window_, mainWindow, settingsFile_, QStringLiteral("history"), this);
    connect(&loader_, &HistoryLoader::loaded, this, &HistoryLink::loaded);
    connect(&row_, &EntryRow::workedCallChanged, this, [this] { refresh(); });
    connect(window_, &PartialCallWindow::callChosen, &row_, &EntryRow::takeCall);
    // The window is already closing here, so the flag is set directly; setWindowOpen(false) would
    // go on to call side_->close().
    connect(window_, &PartialCallWindow::closedByUser, this, [this] {
        windowOpen_ = false;
        side_->closedByUser();
        emit windowOpenChanged(false);
    });
}

HistoryLink::~HistoryLink() {
    side_->programEnding();
}

void HistoryLink::programEnding() {
    side_->programEnding();
}

void HistoryLink::setNeighbours(const QList<QWidget*>& windows) {
    side_->setNeighbours(windows);
}

void HistoryLink::start() {
    const HistorySettings s = loadHistorySettings(settingsFile_);
    const bool wasOpen = side_->restore();
    if (!s.files.isEmpty()) {
        files_ = s.files;
        // The hooks can be asked before the read ends: history_ is then still the empty one from
        // the constructor, so locatorFor() finds nothing.
        hookRow();
        loader_.load(files_);
    }
    // Shown once the main window is: it then stands beside it and above it.
    if (wasOpen)
        side_->whenMainWindowShown([this] { setWindowOpen(true); });
}

HistoryDialog* HistoryLink::showDialog(QWidget* parent) {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return dialog_;
    }
    auto* dialog = new HistoryDialog(dialogs_, parent);
    dialog->setFiles(files_);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, parent] { apply(dialog->files(), parent); });
    dialog_ = dialog;
    openOver(dialog, parent);
    return dialog;
}

void HistoryLink::apply(const QStringList& files, QWidget* parent) {
    if (!saveHistoryFiles(settingsFile_, files) && parent)
        dialogs_.message(
            parent, MsgIcon::Error,
            QStringLiteral("Valet av anropshistorik kunde inte sparas i %1.").arg(settingsFile_));
    files_ = files;
    // Kept for loaded(), when the read has ended; the QPointer turns null if that widget is
    // destroyed meanwhile, and the message is then left out.
    messageParent_ = parent;
    if (files_.isEmpty()) {
        row_.setLocatorSource({});
        row_.setSuggestionSource({});
        row_.setSuggestionStepper({});
    } else {
        hookRow();
    }
    emit statusText(files_.isEmpty() ? QString() : QStringLiteral("Läser anropshistoriken..."));
    // An empty list is loaded too, since only loaded() replaces history_ and the old calls would
    // otherwise stay.
    loader_.load(files_);
}

void HistoryLink::loaded() {
    const LoadedHistory& r = loader_.result();
    history_ = r.history;
    QString text;
    if (!r.problems.isEmpty())
        text = r.problems.join(QLatin1Char(' '));
    else if (!files_.isEmpty())
        text =
            QStringLiteral("Anropshistorik: %1 anrop")
                .arg(QLocale(QLocale::Swedish).toString(static_cast<qlonglong>(history_->size())));
    emit statusText(text);
    if (!r.problems.isEmpty() && messageParent_)
        dialogs_.message(messageParent_, MsgIcon::Warning, r.problems.join(QLatin1Char('\n')));
    messageParent_ = nullptr;
    refresh();
    emit historyLoaded();
}

PartialCallWindow& HistoryLink::window() {
    return *window_;
}

PartialLists HistoryLink::currentLists() const {
    return partialLists(fromQ(row_.workedCall()), fromQ(row_.band()), row_.callIndex(), *history_,
                        kListLimit);
}

void HistoryLink::refresh() {
    // New lists: stepping starts again from their first call.
    stepped_ = -1;
    if (window_->isVisible())
        window_->showLists(currentLists());
}

QString HistoryLink::locatorFor(const QString& call) const {
    const HistoryEntry* e = history_->find(trim(fromQ(call)));
    return e ? toQ(e->locator) : QString();
}

void HistoryLink::hookRow() {
    row_.setLocatorSource([this](const QString& call) { return locatorFor(call); });
    row_.setSuggestionSource([this] { return suggestion(); });
    row_.setSuggestionStepper([this](int step) { stepSuggestion(step); });
}

QString HistoryLink::suggestion() const {
    const PartialLists lists = currentLists();
    const Text typed = fromQ(row_.workedCall());
    // The lists are built afresh here, so the place is checked against their size; past the end
    // the first suggestion is given.
    if (stepped_ >= 0) {
        const std::vector<Suggestion> all = suggestionsOf(lists, typed);
        if (static_cast<std::size_t>(stepped_) < all.size())
            return toQ(all[static_cast<std::size_t>(stepped_)].call);
    }
    return toQ(firstSuggestion(lists, typed));
}

void HistoryLink::stepSuggestion(int step) {
    const std::vector<Suggestion> all = suggestionsOf(currentLists(), fromQ(row_.workedCall()));
    if (all.empty()) {
        stepped_ = -1;
        announce(&row_, QStringLiteral("Inga förslag"));
        return;
    }
    const auto n = static_cast<int>(all.size());
    // With three suggestions and no place yet, step 1 gives 0 and step -1 gives 2. From 2, step 1
    // gives 3 % 3 = 0. From 0, step -1 gives -1 % 3 = -1, and adding 3 makes it 2: % keeps the
    // sign in C++, and a negative index must not reach the vector.
    stepped_ =
        stepped_ < 0 || stepped_ >= n ? (step > 0 ? 0 : n - 1) : ((stepped_ + step) % n + n) % n;
    const Suggestion& s = all[static_cast<std::size_t>(stepped_)];
    if (window_->isVisible())
        window_->markSuggestion(s);
    announce(&row_, QStringLiteral("%1, %2 av %3").arg(toQ(s.spoken)).arg(stepped_ + 1).arg(n));
}

void HistoryLink::setWindowOpen(bool open) {
    // A flag that agrees is not enough: the window may be hidden while windowOpen_ is true, and a
    // call with true then opens it.
    if (open == windowOpen_ && open == window_->isVisible())
        return;
    windowOpen_ = open;
    if (open) {
        side_->open();
        // Comes after open(), because refresh() fills only a visible window.
        refresh();
    } else {
        side_->close();
    }
    emit windowOpenChanged(open);
}

} // namespace kvist
