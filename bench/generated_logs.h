// Logs of a whole test made up for measuring and testing the committee's
// check: every station works the others in rounds seven minutes apart, and a
// known share of QSOs is spoiled on purpose so that each outcome occurs. The
// outcome every line must get is recorded beside it.
#pragma once

#include "committee/outcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvist::committee::generated {

struct GeneratedLog {
    std::string fileName; // "sa1bcd.log"
    std::string call;
    std::string bytes; // the file as the program writes it
    // The outcome of each QSO line, in the order of the lines.
    std::vector<Outcome> planted;
};

// `stations` logs of `qsosPerStation` lines each (at most stations - 1 when
// the stations are even, stations when odd). The same arguments give the
// same logs.
std::vector<GeneratedLog> GenerateTest(int stations, int qsosPerStation, std::uint32_t seed = 1);

} // namespace kvist::committee::generated
