// The layout of the log text: fixed lines of the header, the columns of a QSO
// line and the vocabulary that ties contest, mode and report together.
#pragma once

#include "core/text.h"

#include <cstdint>

namespace kvist {

inline constexpr char16_t kProgramTitle[] = u"XX0ZZQ Kvistlogg för ZRF MT, V2.06";
inline constexpr char16_t kStartOfLog[] = u"START-OF-LOG: 2.0";
inline constexpr char16_t kEndOfLog[] = u"END-OF-LOG:";
inline constexpr char16_t kCreatedBy[] = u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06";
inline constexpr char16_t kContestCw[] = u"ZRF-MT-CW";
inline constexpr char16_t kContestSsb[] = u"ZRF-MT-SSB";
inline constexpr char16_t kQsoTag[] = u"QSO:";
inline constexpr char16_t kBand40[] = u"7000";
inline constexpr char16_t kBand80[] = u"3500";

// Column table of a QSO line; positions are 1-based columns, lengths counts
// of characters.
struct CabrilloPostyp {
    std::int32_t BandPos, BandLen;
    std::int32_t CallPos, CallLen;
    std::int32_t TimePos, TimeLen;
    std::int32_t DatePos, DateLen;
    std::int32_t MyNrPos, MyNrLen;
    std::int32_t EFGPos, FGLen;
    std::int32_t RFGPos;
    std::int32_t MyRSTPos, MyRSTLen;
    std::int32_t RSTPos, RSTLen;
    std::int32_t RecNrPos, RecNrLen;
    std::int32_t ModPos, ModLen;
    std::int32_t QSOPos, QSOLen;
    Text QSOTag;
    std::int32_t MycallPos, MycallLen;
};

// The table as the main window fills it at start-up.
CabrilloPostyp standardCabrilloPos();

// Mode and reports that follow from a contest name: only "ZRF-MT-CW" gives
// CW with 599; every other name gives PH with 59.
struct ModeDefaults {
    Text mode;
    Text report;
};
ModeDefaults modeForContest(TextView contest);

// Everything a QSO line is made of, as the entry row holds it.
struct QsoFields {
    Text band;      // "7000", "3500" or empty
    Text mode;      // "CW" or "PH"
    Text date;      // "2007-03-18"
    Text time;      // "1408"
    Text myCall;
    Text myRst;
    Text sentNr;    // already right-justified in three columns
    Text myLocator;
    Text call;
    Text rst;
    Text recNr;     // already right-justified in three columns
    Text locator;
};

// The fixed-column QSO line, without trailing blanks or control characters.
// `blanksAfterReport` is 2 for CW and 3 for PH.
Text composeQsoLine(const QsoFields& f, int blanksAfterReport);

// A serial number as a QSO line writes it: the decimal number without leading
// zeros, blank-filled on the left to three columns; four digits stay whole.
// Throws ConvertError when the text is not a number.
Text serialText(TextView text);

} // namespace kvist
