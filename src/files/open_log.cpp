#include "files/open_log.h"

#include <algorithm>

namespace kvist {

namespace {

// The value of a header line is read from this many columns after its tag:
// the column after the tag's blank.
constexpr int kHeaderValueAfterTag = 2;

bool startsWithTag(TextView line, TextView tag) {
    return line.substr(0, tag.size()) == tag;
}

} // namespace

bool isCabrilloLog(const LogLines& lines) {
    return lines.count() > 0 && lines.line(0) == kStartOfLog;
}

LogHeaderScan scanLogHeader(const LogLines& lines) {
    LogHeaderScan scan;
    const int last = std::min(lines.count(), 15);
    for (int i = 1; i < last; ++i) {
        const Text line = lines.line(i);
        if (startsWithTag(line, kCallsignTag))
            scan.callSign = columnsFrom(line, kHeaderValueAfterTag + TextView(kCallsignTag).size());
        if (startsWithTag(line, kContestTag))
            scan.contest = columnsFrom(line, kHeaderValueAfterTag + TextView(kContestTag).size());
    }
    return scan;
}

bool isTornLine(TextView line) {
    if (line.find(u'\0') != TextView::npos)
        return true;
    const auto startOf = [&](TextView whole) {
        return !line.empty() && line.size() < whole.size() && whole.substr(0, line.size()) == line;
    };
    if (startOf(kQsoTag) || startOf(kEndOfLog))
        return true;
    const Column locator = written(QsoField::ReceivedLocator);
    return isQsoLine(line) && line.size() < static_cast<std::size_t>(locator.first - 1 + 4);
}

std::optional<LastQso> readLastQso(const LogLines& lines) {
    return readQso(lines.lastLine());
}

std::optional<LastQso> readQso(TextView line) {
    if (!isQsoLine(line))
        return std::nullopt;
    LastQso q;
    // Digits that run on from a digit in the number's last column belong to
    // the number, and push the own locator as far to the right.
    const Column number = written(QsoField::SentNumber);
    const auto numberEnd = static_cast<std::size_t>(number.end() - 1); // 0-based
    std::size_t longer = 0;
    if (line.size() >= numberEnd && isAsciiDigit(line[numberEnd - 1]))
        while (numberEnd + longer < line.size() && isAsciiDigit(line[numberEnd + longer]))
            ++longer;
    const int shift = static_cast<int>(longer);
    const Column locator = written(QsoField::OwnLocator);
    q.ownLocator = trim(fieldOf(line, Column{locator.first + shift, locator.length}));
    q.sentNumber = trim(fieldOf(line, Column{number.first, number.length + shift}));
    q.time = trim(fieldOf(line, QsoField::Time));
    q.date = Text(fieldOf(line, QsoField::Date));
    // The band column's first digit.
    q.band =
        fieldOf(line, Column{written(QsoField::Band).first + 2, 1}) == u"7" ? Band::M40 : Band::M80;
    return q;
}

} // namespace kvist
