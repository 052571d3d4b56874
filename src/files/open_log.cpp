#include "files/open_log.h"

#include <algorithm>

namespace kvist {

bool IsCabrilloLog(const LogLines& lines) {
    return lines.count() > 0 && lines.line(0) == kStartOfLog;
}

LogHeaderScan ScanLogHeader(const LogLines& lines) {
    LogHeaderScan scan;
    const int last = std::min(lines.count(), 15);
    for (int i = 1; i < last; ++i) {
        const Text line = lines.line(i);
        if (columns(line, 1, 9) == u"CALLSIGN:")
            scan.callSign = columnsFrom(line, 11);
        if (columns(line, 1, 8) == u"CONTEST:")
            scan.contest = columnsFrom(line, 10);
    }
    return scan;
}

std::optional<LastQso> ReadLastQso(const LogLines& lines) {
    const Text line = lines.lastLine();
    if (!isQsoLine(line))
        return std::nullopt;
    LastQso q;
    // Digits that run on from a digit in column 52 belong to the number.
    std::size_t longer = 0;
    if (line.size() >= 52 && isAsciiDigit(line[51]))
        while (52 + longer < line.size() && isAsciiDigit(line[52 + longer]))
            ++longer;
    const int shift = static_cast<int>(longer);
    q.myLocator = trim(columns(line, 54 + shift, 6));
    q.sentNr = trim(columns(line, 50, 3 + shift));
    q.time = trim(columns(line, 26, 4));
    q.date = columns(line, 15, 10);
    q.band40 = columns(line, 7, 1) == u"7";
    return q;
}

} // namespace kvist
