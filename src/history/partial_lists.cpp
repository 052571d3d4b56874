/*
 * Finds the calls that match what is typed and flattens them into one ordered list of choices.
 * partialLists gathers the matches from the log and the history, suggestionsOf turns its result
 * into calls with a spoken line, and firstSuggestion takes the front of that. No state is kept,
 * and each step trims the typed text itself, so callers pass the same raw text to both.
 */
#include "history/partial_lists.h"

#include <algorithm>

namespace kvist {

PartialLists partialLists(TextView typed, TextView band, const LogCallIndex& log,
                          const CallHistory& history, std::size_t limit) {
    PartialLists lists;
    const Text call = trim(typed);
    if (call.empty())
        return lists;
    for (WorkedCall& w : log.callsContaining(call, limit)) {
        const bool dup = std::find(w.bands.begin(), w.bands.end(), band) != w.bands.end();
        // `dup` has to be known before this line, which moves the bands away.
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

namespace {

Text spokenEntry(const HistoryEntry& e) {
    Text t = e.call;
    // Empty parts are skipped, so an entry without a locator reads "SM5ABC Anders" with a single
    // space.
    for (const Text* part : {&e.locator, &e.name})
        if (!part->empty())
            t += u' ' + *part;
    return t;
}

} // namespace

std::vector<Suggestion> suggestionsOf(const PartialLists& lists, TextView typed) {
    const Text self = trim(typed);
    std::vector<Suggestion> out;
    for (const LoggedCall& c : lists.logged) {
        if (c.call == self)
            continue;
        Text spoken = c.call;
        for (const Text& b : c.bands)
            spoken += u' ' + b;
        if (c.duplicate)
            spoken += u" dubblett";
        out.push_back({c.call, std::move(spoken), Suggestion::From::Log});
    }
    for (const HistoryEntry& e : lists.history)
        if (e.call != self)
            out.push_back({e.call, spokenEntry(e), Suggestion::From::History});
    for (const HistoryEntry& e : lists.oneEdit)
        out.push_back({e.call, spokenEntry(e) + u", ett tecken fel", Suggestion::From::OneEdit});
    return out;
}

Text firstSuggestion(const PartialLists& lists, TextView typed) {
    // Goes through the full list to keep its order: a log match wins over a history match.
    const std::vector<Suggestion> all = suggestionsOf(lists, typed);
    return all.empty() ? Text() : all.front().call;
}

} // namespace kvist
