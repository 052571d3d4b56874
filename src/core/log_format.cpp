#include "core/log_format.h"

namespace kvist {

ModeDefaults modeForContest(TextView contest) {
    if (contest == kContestCw)
        return {u"CW", u"599"};
    return {u"PH", u"59"};
}

Text composeQsoLine(const QsoFields& f, int blanksAfterReport) {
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
    line += padRight(f.myCall, 14);
    line += f.myRst;
    line += gap;
    line += f.sentNr;
    line += u' ';
    line += padRight(f.myLocator, 7);
    line += padRight(f.call, 14);
    line += f.rst;
    line += gap;
    line += f.recNr;
    line += u' ';
    line += f.locator.substr(0, 8);
    return trim(line);
}

Text serialText(TextView text) {
    return padLeft(toText(strToInt(text)), 3);
}

} // namespace kvist
