// Reading the files an operator keeps of calls heard before: a call history
// (a "!!Order!!" line names the columns: Call, Loc1 for the locator, Name;
// comma or semicolon between them) or a partial-call list (one call a line).
// Reading changes nothing; a file that cannot be used gives a problem text.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvist {

struct HistoryEntry {
    Text call;    // upper case
    Text locator; // upper case, empty when the file gives none or a wrong one
    Text name;

    bool operator==(const HistoryEntry&) const = default;
};

enum class HistoryFormat { CallHistory, PartialList };

struct HistoryRead {
    HistoryFormat format = HistoryFormat::PartialList;
    std::vector<HistoryEntry> entries;
    // Lines with data that gave no call.
    std::size_t skippedLines = 0;
    // Empty when the file could be used; otherwise why not, naming the file.
    Text problem;
};

// Larger files are no history: they are refused before they are read.
inline constexpr std::uintmax_t kHistoryFileLimit = 32u * 1024 * 1024;

// The text of a file: UTF-8 (with or without its byte-order mark) when it is
// valid UTF-8, Windows-1252 otherwise. Lines end in CR LF or LF.
//
// Call history: lines starting with "#" are comments; the "!!Order!!" line
// gives the separator (the character after it) and the columns; a trailing
// separator and unknown columns are allowed. A later "!!Order!!" line names
// the columns from there on.
// Partial-call list: "#" comments, lines starting with "!" and a
// "VERyyyymmdd" line are skipped; one call a line.
// Calls are upper-cased; a call has 3 to 14 letters, digits or "/" with at
// least one letter and one digit, other lines are skipped. Duplicates stay
// (see CallHistory).
HistoryRead readHistory(std::string_view bytes, TextView fileName);

// The file at `path` (UTF-8): missing, unreadable, larger than
// kHistoryFileLimit or binary files give a problem and no entries.
HistoryRead readHistoryFile(const std::string& path);

// A locator by the test's rules (Maidenhead, 4 or 6 characters).
bool isLocator(TextView text);

} // namespace kvist
