// The results as files: one HTML page with every table, one CSV file per
// table, and one plain-text report per station. All UTF-8.
#pragma once

#include "committee/results.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvist::committee {

// The folder of the station reports, inside the output folder.
inline constexpr char kReportFolder[] = "rapporter";
inline constexpr char kHtmlFile[] = "resultat.html";
// How every station report begins.
inline constexpr char kReportFirstWords[] = "Kontrollrapport för ";

// The report that goes back to the operator: scores, the check's messages
// and every line that did not stand, with its outcome and the other
// station's line.
std::string stationReport(const Results& results, int log);

// The same for every station of a run, one after the other, with what the
// reports share made once: each report is valid until the next is asked
// for.
class StationReports {
  public:
    explicit StationReports(const Results& results);
    ~StationReports();
    std::string_view report(int log);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string text_;
};

// The page with every table, self-contained (no scripts, nothing fetched).
std::string htmlPage(const Results& results);

struct CsvFile {
    std::string name;
    std::string content; // a header row, then one row per line; CR LF
};
// The ranked tables, the clubs and the logs not ranked: a row a station.
std::vector<CsvFile> standingTables(const Results& results);
// Every QSO line with its outcome, "qso.csv", handed to `out` a piece at a
// time: a test of two million lines is never all in memory.
inline constexpr char kQsoTableFile[] = "qso.csv";
void writeQsoTable(const Results& results, const std::function<void(std::string_view)>& out);
// All of the above, each whole, qso.csv last.
std::vector<CsvFile> csvTables(const Results& results);

// The check's messages of every log, one a line: "file:line: message" for a
// QSO line, "file: message" for the header; then the lines that could not be
// read, and last a CALLSIGN that does not match the file's name.
std::vector<Text> checkMessages(const Results& results, int log);

} // namespace kvist::committee
