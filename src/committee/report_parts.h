// What the station reports, the page and the CSV tables share: finding a
// station's log, result and lines, and naming them as the results do.
#pragma once

#include "committee/results.h"

#include <array>
#include <string>
#include <vector>

namespace kvist::committee::report {

const StationLog& logAt(const Results& r, int l);
const StationResult& resultAt(const Results& r, int l);
const QsoRecord& qsoAt(const Results& r, LineRef line);
const Verdict& verdictAt(const Results& r, LineRef line);

// A station as the results name it: its call, or its file for a log
// without one. Printable.
Text label(const Results& r, int l);
// A QSO line as written, printable; its 1-based number in its file.
Text lineText(const Results& r, LineRef line);
Text lineNumber(const Results& r, LineRef line);

Text join(const std::vector<Text>& parts, TextView separator);
// A club's stations by call, best first, a blank between.
Text clubCalls(const Results& r, const ClubRow& club);
// The outcomes that count, by name ("Bekräftad, Ej kontrollerad"), or "inga".
Text standingList(const Settings& s);
Text minutesText(int minutes); // "1 minut", "5 minuter"
// The station report's path from the output folder: "rapporter/XZ9K.txt".
Text reportPath(const Results& r, int l);

// The tables of stations: ranked ones, then the logs not ranked.
struct Table {
    Text title;
    std::string csvName;
    const std::vector<RankedRow>* rows;
    bool ranked;
};
std::vector<Table> stationTables(const Results& r);

// The columns of a table of stations, on the page and in its CSV file.
inline constexpr std::array<const char*, 10> kStationHeadings = {
    "Anrop",     "Namn",           "Kategori",           "Klubb",  "QSO uppgivna", "QSO godkända",
    "Multiplar", "Uppgiven poäng", "Kontrollerad poäng", "Rapport"};

} // namespace kvist::committee::report
