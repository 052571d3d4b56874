// What the partial-call window shows for the text typed in the worked-call
// field: the log's calls and the history's calls that contain it, the
// history's calls one edit away, and the history's line of the call itself.
#pragma once

#include "entry/call_index.h"
#include "history/call_history.h"

#include <optional>

namespace kvist {

struct LoggedCall {
    Text call;
    std::vector<Text> bands;
    // Logged on the chosen band.
    bool duplicate = false;
};

struct PartialLists {
    std::vector<LoggedCall> logged;
    std::vector<HistoryEntry> history;
    std::vector<HistoryEntry> oneEdit;
    // The history's entry of exactly the typed call.
    std::optional<HistoryEntry> known;
};

// Each list holds at most `limit` calls. An empty text gives empty lists.
PartialLists partialLists(TextView typed, TextView band, const LogCallIndex& log,
                          const CallHistory& history, std::size_t limit);

// A call the entry row can take, and how a screen reader says its line.
struct Suggestion {
    enum class From { Log, History, OneEdit };
    Text call;
    Text spoken; // "SM5ABC 7000 dubblett", "SM5ABC JO89QQ Anders"
    From from = From::Log;
};

// The calls the window shows, in its order (the log's, then the history's,
// then those one edit away), without `typed` itself among the log's and the
// history's.
std::vector<Suggestion> suggestionsOf(const PartialLists& lists, TextView typed);

// The first of them; empty when there is none.
Text firstSuggestion(const PartialLists& lists, TextView typed);

} // namespace kvist
