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

// Whether `line` is a QSO line: it begins with "QSO:". A header line that
// only holds the tag (a SOAPBOX text) is none.
inline bool isQsoLine(TextView line) {
    return line.substr(0, TextView(kQsoTag).size()) == kQsoTag;
}

// Where a field of a QSO line stands: its first column (1-based, at the "Q"
// of "QSO:") and its width in characters.
struct Column {
    int first;
    int length;
};

// The columns of a QSO line as the program writes it.
struct QsoColumns {
    Column tag{1, 4};
    Column band{5, 6};
    Column mode{12, 2};
    Column date{15, 10};
    Column time{26, 4};
    Column ownCall{31, 13};
    Column sentReport{45, 3};
    Column sentNumber{50, 3};
    Column ownLocator{54, 6};
    Column call{61, 13};
    Column receivedReport{75, 3};
    Column receivedNumber{80, 3};
    Column receivedLocator{84, 6};
};
inline constexpr QsoColumns kQsoColumns{};

// Mode and reports that follow from a contest name: only "ZRF-MT-CW" gives
// CW with 599; every other name gives PH with 59.
struct ModeDefaults {
    Text mode;
    Text report;
};
ModeDefaults modeForContest(TextView contest);

// Everything a QSO line is made of, as the entry row holds it.
struct QsoFields {
    Text band; // "7000", "3500" or empty
    Text mode; // "CW" or "PH"
    Text date; // "2007-03-18"
    Text time; // "1408"
    Text myCall;
    Text myRst;
    Text sentNr; // already right-justified in three columns
    Text myLocator;
    Text call;
    Text rst;
    Text recNr; // already right-justified in three columns
    Text locator;
};

// The fixed-column QSO line, without trailing blanks or control characters.
// `blanksAfterReport` is 2 for CW and 3 for PH.
Text composeQsoLine(const QsoFields& f, int blanksAfterReport);

// A serial number as a QSO line writes it: the decimal number without leading
// zeros, blank-filled on the left to three columns; four digits stay whole.
// Throws ConvertError when the text is not a number.
Text serialText(TextView text);

// The fields of a last QSO line that the entry row continues from, as read
// (trimmed); the sent number is converted separately so that a bad one stops
// the command after the own locator is set.
//
// A sent number of more than three digits is written whole and pushes the
// rest of the line to the right: its digits run on past column 52 without a
// break, and the own locator then starts as many columns later.
struct LastQso {
    Text myLocator;      // columns 54-59, moved right past a longer number
    Text sentNr;         // columns 50-52 and the digits running on from them
    Text time;           // columns 26-29
    Text date;           // columns 15-24, untrimmed
    bool band40 = false; // column 7 is "7"
};

} // namespace kvist
