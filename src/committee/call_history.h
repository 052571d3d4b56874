// The calls of a test as the next test's call history: the common text
// format contest loggers read, a header line naming the columns and then
// one station a line, so that the logger can fill in a locator and a name
// as soon as the call is typed.
#pragma once

#include "committee/results.h"

#include <string>

namespace kvist::committee {

inline constexpr char kCallHistoryFile[] = "anropshistorik.txt";

// "!!Order!!,Call,Loc1,Name", then each call heard in the test, by call:
// every station that sent a log, with the locator of its first QSO line and
// the NAME of its log; and every call that sent no log but that several
// logs have (unverified), with the locator most of them copied. Only calls
// of capitals, digits and "/" are taken. UTF-8,
// CR LF; commas and control characters in a name become blanks.
std::string callHistory(const Results& results);

} // namespace kvist::committee
