/*
 * Answers a typed call from the log index and the call history, copying what is found into one
 * PartialLists, from which a single suggestion can then be picked.
 */
#include "history/partial_lists.h"

#include <algorithm>

namespace kvist {

PartialLists partialLists(TextView typed, TextView band, const LogCallIndex& log,
                          const CallHistory& history, std::size_t limit) {
    PartialLists lists;
    // Typing only blanks counts as empty too, and returns before either source is asked.
    const Text call = trim(typed);
    if (call.empty())
        return lists;
    for (WorkedCall& w : log.callsContaining(call, limit)) {
        // Compared before the next line moves `w.bands` away.
        const bool dup = std::find(w.bands.begin(), w.bands.end(), band) != w.bands.end();
        lists.logged.push_back({std::move(w.call), std::move(w.bands), dup});
    }
    for (std::size_t i : history.containing(call, limit))
        lists.history.push_back(history.entry(i));
    for (std::size_t i : history.oneEditAway(call, limit))
        lists.oneEdit.push_back(history.entry(i));
    if (const HistoryEntry* e = history.find(call))
        lists.known = *e;
    return lists;
}

Text firstSuggestion(const PartialLists& lists, TextView typed) {
    const Text self = trim(typed);
    // The typed call is skipped: with X1 typed and X1, X1Y logged, the answer is X1Y.
    for (const LoggedCall& c : lists.logged)
        if (c.call != self)
            return c.call;
    for (const HistoryEntry& e : lists.history)
        if (e.call != self)
            return e.call;
    for (const HistoryEntry& e : lists.oneEdit)
        return e.call;
    return {};
}

} // namespace kvist
