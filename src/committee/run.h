// A whole run of kvistlogg-check: read the logs, cross-check them, write the
// results, and say what went wrong with which file.
#pragma once

#include "committee/input_files.h"
#include "committee/options.h"
#include "committee/results.h"

#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

namespace kvist::committee {

// Told how far a long run has come; the program shows it on a terminal.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void update(std::string_view stage, std::size_t done, std::size_t total) = 0;
    // The run is over: take the progress line away.
    virtual void finish() = 0;
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileProblem = 1;
inline constexpr int kExitUsage = 2;

// The logs among `files`, their texts in one Names; what is not a log or
// cannot be read goes to `problems`. With `keepText` false each file's text
// is let go once it is read (the results read again only the lines they
// show), so that ten thousand logs fit in memory.
std::vector<StationLog> readLogs(const std::vector<InputFile>& files,
                                 std::vector<FileProblem>& problems, Progress* progress,
                                 bool keepText = true);

// Every result file into `folder` (made if missing); each file is written
// beside its place and then takes its name, so a failed run leaves the
// earlier results whole, and one file is open at a time whatever their
// number. A file that would be the same as the one there is left as it is.
// Station reports of an earlier run whose stations are not in this one are
// removed. Returns the files that could not be written.
std::vector<FileProblem> writeResults(const std::filesystem::path& folder, const Results& results,
                                      Progress* progress);

// Everything the options ask for. The check's messages and a summary go to
// `out`, the files that could not be used or written to `err`. Returns
// kExitOk, or kExitFileProblem (also when a QSO line could not be read).
int runCommittee(const Options& options, std::ostream& out, std::ostream& err, Progress* progress);

} // namespace kvist::committee
