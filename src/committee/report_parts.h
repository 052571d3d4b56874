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
// A line's worked call, received and sent numbers and locators, printable.
Text callOf(const Results& r, LineRef line);
Text receivedNumberOf(const Results& r, LineRef line);
Text sentNumberOf(const Results& r, LineRef line);
Text receivedLocatorOf(const Results& r, LineRef line);
Text ownLocatorOf(const Results& r, LineRef line);
// The same, as UTF-8 at the end of `out`.
void appendLabel(std::string& out, const Results& r, int l);
void appendLineText(std::string& out, const Results& r, LineRef line);
// Where a station is ranked: "1 av 12 i SINGLE-OP, 1 av 3 i ROOKIE".
Text places(const Results& r, int l);
// The band as reports name it ("40m"), or nothing for a line of neither.
TextView bandLabel(Band band);
// The run's test in one line: "ZRF-MT-CW 2026-12-13 0700-0800 UTC", and
// whether it was taken from the logs.
Text testText(const Results& r);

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
