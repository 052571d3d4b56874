/*
 * Builds the lines of the log from their parts and reads the band back from a frequency column.
 * composeQsoLine relies on its caller for numbers already padded, which serialText does.
 */
#include "core/log_format.h"

namespace kvist {

ModeDefaults modeForContest(TextView contest) {
    if (contest == kContestCw)
        return {u"CW", u"599"};
    return {u"PH", u"59"};
}

Text headerLine(TextView tag, TextView value) {
    Text line(tag);
    line += u' ';
    line += value;
    return line;
}

Band bandOf(TextView frequency) {
    std::size_t b = 0;
    while (b < frequency.size() && frequency[b] <= u' ')
        ++b;
    if (b == frequency.size())
        return Band::None;
    if (frequency[b] == u'7')
        return Band::M40;
    if (frequency[b] == u'3')
        return Band::M80;
    return Band::None;
}

Text composeQsoLine(const Qso& f, int blanksAfterReport) {
    // Report and gap together fill five columns, 599 with 2 blanks or 59 with 3, so the number
    // starts at column 50 either way.
    const Text gap(static_cast<std::size_t>(blanksAfterReport), u' ');
    Text line;
    line.reserve(96);
    line += kQsoTag;
    line += u"  ";
    line += f.band;
    line += u' ';
    line += f.mode;
    line += u' ';
    line += f.date;
    line += u' ';
    line += f.time;
    line += u' ';
    // Thirteen characters of the call at most would leave the separating blank; padding to 14
    // supplies it for shorter calls.
    line += padRight(f.ownCall, 14);
    line += f.sentReport;
    line += gap;
    line += f.sentNumber;
    line += u' ';
    line += padRight(f.ownLocator, 7);
    line += padRight(f.call, 14);
    line += f.receivedReport;
    line += gap;
    line += f.receivedNumber;
    line += u' ';
    line += f.receivedLocator.substr(0, 8);
    return trim(line);
}

Text serialText(TextView text) {
    return padLeft(toText(strToInt(text)), 3);
}

} // namespace kvist
