// The contest overview and the ADIF export on arbitrary log text: the
// overview counts what the score counts, read whole or in two steps; every
// worked square has its cell on the map; and every field of the ADIF file
// is as long as its length says, so that a reader finds each field whole.
#include "check/score.h"
#include "core/log_file.h"
#include "core/log_lines.h"
#include "overview/adif.h"
#include "overview/contest_overview.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool sameScore(const kvist::Score& a, const kvist::Score& b) {
    return a.found == b.found && a.ownSquare == b.ownSquare && a.band40.qsos == b.band40.qsos &&
           a.band80.qsos == b.band80.qsos && a.band40.squares == b.band40.squares &&
           a.band80.squares == b.band80.squares && a.total() == b.total();
}

// Walks the records: "<NAME:n>" then exactly n bytes, up to "<EOH>" and
// "<EOR>" tags; returns the number of records.
int adifRecords(const std::string& f) {
    std::size_t at = f.find('<');
    int records = 0;
    bool header = true;
    while (at != std::string::npos) {
        const std::size_t close = f.find('>', at);
        check(close != std::string::npos);
        const std::string tag = f.substr(at + 1, close - at - 1);
        std::size_t next = close + 1;
        if (tag == "EOH") {
            check(header);
            header = false;
        } else if (tag == "EOR") {
            check(!header);
            ++records;
        } else {
            const std::size_t colon = tag.find(':');
            check(colon != std::string::npos);
            const std::size_t length = std::stoul(tag.substr(colon + 1));
            check(next + length < f.size() && f[next + length] == ' ');
            next += length;
        }
        at = f.find('<', next);
        // Between fields only blanks and line breaks.
        for (std::size_t i = next; i < (at == std::string::npos ? f.size() : at); ++i)
            check(f[i] == ' ' || f[i] == '\n');
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kvist::VectorLines lines = kvist::VectorLines::fromText(kvist::decodeLogFile(bytes));

    const kvist::ContestOverview whole = kvist::buildOverview(lines);
    check(sameScore(whole.score, kvist::computeScore(lines)));
    check(static_cast<long long>(whole.qsos.size()) == whole.score.qsos());

    // The same lines read in two steps.
    const int split = lines.count() / 2;
    kvist::VectorLines first;
    for (int i = 0; i < split; ++i)
        first.append(lines.line(i));
    kvist::OverviewBuilder steps;
    steps.addLines(first, 0);
    steps.addLines(lines, split);
    check(sameScore(steps.overview().score, whole.score));

    const kvist::SquareMap map = kvist::mapOf(whole);
    check(static_cast<int>(map.cells.size()) == map.columns * map.rows);
    for (const auto& [square, worked] : whole.worked) {
        const kvist::MapCell* cell = map.cellOf(square);
        check(cell != nullptr && cell->bands == worked.bands);
    }
    (void)kvist::rateOf(whole);
    (void)kvist::binsOf(whole);
    (void)kvist::prospectOf(whole, u"XZ1AA", u"JO89AB", u"7000", u"KO18RR");

    const kvist::AdifFile adif = kvist::writeAdif(lines, {"2.06", "20260101 000000"});
    check(adifRecords(adif.bytes) == adif.qsos);
    check(adif.qsos + adif.duplicates + adif.withoutCall <=
          static_cast<int>(whole.qsos.size()) + whole.duplicates + lines.count());
    return 0;
}
