/*
 * Holds the column table of a QSO line and composes such lines to match it. The positions in
 * standardCabrilloPos and the widths in composeQsoLine describe the same layout, so a change to
 * one needs the same change in the other.
 */
#include "app/log_format.h"

namespace kvist {

CabrilloPostyp standardCabrilloPos() {
    CabrilloPostyp p{};
    p.BandPos = 5;
    p.BandLen = 6;
    p.CallPos = 61;
    p.CallLen = 13;
    p.TimePos = 26;
    p.TimeLen = 4;
    p.DatePos = 15;
    p.DateLen = 10;
    p.MyNrPos = 50;
    p.MyNrLen = 3;
    p.EFGPos = 54;
    p.FGLen = 6;
    p.RFGPos = 84;
    p.MyRSTPos = 45;
    p.MyRSTLen = 3;
    p.RSTPos = 75;
    p.RSTLen = 3;
    p.RecNrPos = 80;
    p.RecNrLen = 3;
    p.ModPos = 12;
    p.ModLen = 2;
    p.QSOPos = 1;
    p.QSOLen = 4;
    p.QSOTag = kQsoTag;
    p.MycallPos = 31;
    p.MycallLen = 13;
    return p;
}

ModeDefaults modeForContest(TextView contest) {
    if (contest == kContestCw)
        return {u"CW", u"599"};
    return {u"PH", u"59"};
}

// Only the two calls and the own locator are padded here; other fields must arrive at full width.
// The gap evens out the reports: 599 with 2 blanks and 59 with 3 both fill five columns, from 45
// to 49, so the serial number starts at 50.
Text composeQsoLine(const QsoFields& f, int blanksAfterReport) {
    const Text gap(static_cast<std::size_t>(blanksAfterReport), u' ');
    Text line;
    line.reserve(96);
    line += u"QSO:  ";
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

// Going through a number drops leading zeros: "007" becomes 7, then "  7".
Text serialText(TextView text) {
    return padLeft(toText(strToInt(text)), 3);
}

} // namespace kvist
