// kvistlogg-check's reading, cross-check and results on an arbitrary log
// between two fixed ones that worked XZ9K and each other.
#include "committee/log_judgement.h"
#include "committee/output_text.h"
#include "committee/reports.h"
#include "committee/results.h"
#include "core/log_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace kvist;
using namespace kvist::committee;

// Builds a small log with two QSOs, XZ9K on 7000 and the other partner on 3500. The padding puts
// the worked call at column 61: 30 characters up to the time, then 14 + 9 + 7. The markup, formula
// and quotes in CLUB and NAME give the output writers something to escape on every run.
Text partner(TextView call, TextView locator, TextView other, TextView otherLocator) {
    Text t = u"START-OF-LOG: 2.0\nCALLSIGN: " + Text(call) +
             u"\nCATEGORY: SINGLE-OP\nCLUB: <b>=1+1</b>\nCONTEST: ZRF-MT-CW\nNAME: \"x\"\n";
    // Both tuples must have the same type for the braced list to compile, hence the explicit
    // TextView around the first pair.
    for (const auto& [band, time, worked, square] :
         {std::tuple{u"7000", u"1402", TextView(u"XZ9K"), TextView(u"KO18RR")},
          std::tuple{u"3500", u"1410", other, otherLocator}})
        t += u"QSO:  " + Text(band) + u" CW 2007-03-18 " + Text(time) + u" " + padRight(call, 14) +
             u"599    1 " + padRight(locator, 7) + padRight(worked, 14) + u"599    1 " +
             Text(square) + u"\n";
    return t + u"END-OF-LOG:\n";
}

// The size test demands at least one character before the ending: "XZ1AA.txt" passes, ".txt" and
// "XZ1AA/P.txt" do not.
bool onlyFileNameCharacters(TextView name) {
    if (name.size() < 5 || name.substr(name.size() - 4) != u".txt")
        return false;
    for (char16_t c : name.substr(0, name.size() - 4))
        if (!isAsciiUpper(c) && !isAsciiDigit(c) && c != u'-')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto text = std::make_shared<const LogText>(std::string(bytes));
    (void)text->notALog();
    // Calls and locators are mirrored between the two, so their 3500 QSOs at 1410 confirm each
    // other.
    static const Text a = partner(u"XZ1AA", u"KO18RR", u"XZ2BB", u"JO77QQ");
    static const Text b = partner(u"XZ2BB", u"JO77QQ", u"XZ1AA", u"KO18RR");
    const auto names = std::make_shared<Names>();
    std::vector<StationLog> logs = {readStationLog(names, u"a.log", a),
                                    readStationLog(names, u"b.log", b),
                                    readStationLog(names, u"fuzz.log", std::move(text))};
    std::vector<FileProblem> problems;
    dropRepeatedCalls(logs, problems);
    // Both vectors are moved from here on; the checks below read r.logs instead.
    const Results r = evaluate(std::move(logs), std::move(problems), Settings());

    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        const StationLog& log = r.logs[l];
        if (r.verdicts[l].size() != log.qsos.size())
            std::abort();
        // A QSO line left out or counted twice would change this sum.
        int counted = 0;
        for (int n : r.standings.stations[l].outcomes)
            counted += n;
        if (counted != static_cast<int>(qsoLineCount(log)))
            std::abort();
        if (r.standings.stations[l].checked.total() < 0 ||
            r.standings.stations[l].checked.qsos() > log.claimed.qsos())
            std::abort();
        // Judges the raw bytes alone, without the partner logs.
        if (judgeLog(bytes, u"fuzz.log").claimed.qsos() < 0)
            std::abort();
        if (!onlyFileNameCharacters(r.reportNames[l]))
            std::abort();
        // An ampersand is allowed, since escapes begin with it.
        for (const Text* t : {&log.call, &log.name, &log.club, &log.category})
            if (html(*t).find_first_of("<>\"'") != std::string::npos)
                std::abort();
        if (stationReport(r, static_cast<int>(l)).empty())
            std::abort();
    }
    (void)htmlPage(r);
    (void)csvTables(r);
    return 0;
}
