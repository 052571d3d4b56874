// Logs of a whole test made up for measuring and testing the committee's
// check: every station works the others in rounds seven minutes apart, and a
// known share of QSOs is spoiled on purpose so that each outcome occurs (but
// "Kan inte kontrolleras": a line cut short cannot be written in this
// program's columns, so the same test could not be written by it alone).
// The outcome every line must get is recorded beside it.
#pragma once

#include "committee/outcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvist::committee::generated {

// How the logs are written: all by this program, or one in six each as
// other programs write Cabrillo (3.0 in aligned columns with CR LF, 3.0
// with single blanks and trailing ones, 2.0 with tabs and a stray NUL at the
// end, UTF-8 with a byte-order mark, lower case with CR line ends).
enum class Writers { ThisProgram, Mixed };

struct GeneratedLog {
    std::string fileName; // "sa1bcd.log"
    std::string call;
    std::string writer; // "kvistlogg", "aligned", "single", "tabs", "bom", "lower"
    std::string bytes;  // the file
    // The outcome of each QSO line, in the order of the lines.
    std::vector<Outcome> planted;
};

// The period the generated test was held in, as the committee names it:
// the rounds of up to 200 QSOs take most of one day.
inline constexpr char kGeneratedPeriod[] = "2007-03-18T0000/0000";

// `stations` logs of `qsosPerStation` lines each (at most stations - 1 when
// the stations are even, stations when odd). The same arguments give the
// same logs.
// The same logs (the same QSOs and outcomes) whoever writes them.
std::vector<GeneratedLog> GenerateTest(int stations, int qsosPerStation, std::uint32_t seed = 1,
                                       Writers writers = Writers::ThisProgram);

} // namespace kvist::committee::generated
