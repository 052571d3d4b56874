// The layout of the log text: fixed lines of the header, the columns of a QSO
// line and the vocabulary that ties contest, mode and report together.
#pragma once

#include "core/contest_rules.h"
#include "core/text.h"

#include <cstdint>

namespace kvist {

inline constexpr char16_t kStartOfLog[] = u"START-OF-LOG: 2.0";
inline constexpr char16_t kEndOfLog[] = u"END-OF-LOG:";
inline constexpr char16_t kQsoTag[] = u"QSO:";

// The header tags, each with its colon.
inline constexpr char16_t kCallsignTag[] = u"CALLSIGN:";
inline constexpr char16_t kCategoryTag[] = u"CATEGORY:";
inline constexpr char16_t kOverlayTag[] = u"CATEGORY-OVERLAY:";
inline constexpr char16_t kClaimedScoreTag[] = u"CLAIMED-SCORE:";
inline constexpr char16_t kClubTag[] = u"CLUB:";
inline constexpr char16_t kContestTag[] = u"CONTEST:";
inline constexpr char16_t kNameTag[] = u"NAME:";
inline constexpr char16_t kAddressTag[] = u"ADDRESS:";
inline constexpr char16_t kOperatorsTag[] = u"OPERATORS:";
inline constexpr char16_t kSoapboxTag[] = u"SOAPBOX:";

// A header line: the tag, a blank, the value.
Text headerLine(TextView tag, TextView value);

// The program as its title bar and every log it writes name it, with the
// test's name: "XX0ZZQ Kvistlogg för ZRF MT, V2.06".
Text programTitle();
// "CREATED-BY: " and the program's title.
Text createdByLine();

// The band as the frequency column and the band list write it ("7000"),
// or "" for None.
inline TextView bandText(Band band) {
    return band == Band::None ? TextView() : contestRules().bandRule(band).field;
}

// The band by its wavelength, as reports, the overview and ADIF name it
// ("40m"); a line of neither band is scored on the last band of the rules.
inline TextView bandName(Band band) {
    return contestRules().bandRule(band).label;
}

// The band of a frequency column: blanks and control characters at either
// end skipped, then the band whose field begins with the same digit ("7..."
// is 40 m, "3..." is 80 m); anything else (also nothing) neither.
inline Band bandOf(TextView frequency) {
    std::size_t b = 0;
    while (b < frequency.size() && frequency[b] <= u' ')
        ++b;
    if (b == frequency.size())
        return Band::None;
    for (const BandRule& r : contestRules().bands)
        if (frequency[b] == r.field.front())
            return r.band;
    return Band::None;
}

// The twelve fields of a QSO, in the order a QSO line writes them.
enum class QsoField {
    Band,
    Mode,
    Date,
    Time,
    OwnCall,
    SentReport,
    SentNumber,
    OwnLocator,
    Call,
    ReceivedReport,
    ReceivedNumber,
    ReceivedLocator,
};

// One QSO, each field as its text.
struct Qso {
    Text band; // "7000", "3500" or empty
    Text mode; // "CW" or "PH"
    Text date; // "2007-03-18"
    Text time; // "1408"
    Text ownCall;
    Text sentReport;
    Text sentNumber; // for a line: already right-justified in three columns
    Text ownLocator;
    Text call;
    Text receivedReport;
    Text receivedNumber; // for a line: already right-justified in three columns
    Text receivedLocator;
};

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

    // The column right after the field.
    constexpr int end() const { return first + length; }
};

// The "QSO:" that begins a QSO line.
inline constexpr Column kQsoTagColumn{1, 4};

// The columns of a field as the program writes a QSO line.
constexpr Column written(QsoField field) {
    switch (field) {
    case QsoField::Band:
        return {5, 6};
    case QsoField::Mode:
        return {12, 2};
    case QsoField::Date:
        return {15, 10};
    case QsoField::Time:
        return {26, 4};
    case QsoField::OwnCall:
        return {31, 13};
    case QsoField::SentReport:
        return {45, 3};
    case QsoField::SentNumber:
        return {50, 3};
    case QsoField::OwnLocator:
        return {54, 6};
    case QsoField::Call:
        return {61, 13};
    case QsoField::ReceivedReport:
        return {75, 3};
    case QsoField::ReceivedNumber:
        return {80, 3};
    case QsoField::ReceivedLocator:
        return {84, 6};
    }
    return {1, 0};
}

// The columns the log check reads a field by. They are the written ones
// except where the check takes in a blank beside the field as well: the
// frequency leaves out the band column's leading blank, the own call takes
// the blank after it, the worked call and both serial numbers the blank
// before them. Trimmed, a value reads the same either way; a field a hand
// edit has moved into that blank is still read whole.
constexpr Column checked(QsoField field) {
    switch (field) {
    case QsoField::Band:
        return {6, 5};
    case QsoField::OwnCall:
        return {31, 14};
    case QsoField::SentNumber:
        return {49, 4};
    case QsoField::Call:
        return {60, 14};
    case QsoField::ReceivedNumber:
        return {79, 4};
    default:
        return written(field);
    }
}

// The text of a line's columns; what lies beyond the end of the line is
// simply absent. Refers into `line`. Every reader of a QSO line's fields goes
// through here.
inline TextView fieldOf(TextView line, Column c) {
    if (c.first < 1 || c.length <= 0 || static_cast<std::size_t>(c.first - 1) >= line.size())
        return {};
    return line.substr(static_cast<std::size_t>(c.first - 1), static_cast<std::size_t>(c.length));
}
// A field at the columns the program writes it in.
inline TextView fieldOf(TextView line, QsoField field) {
    return fieldOf(line, written(field));
}

// Mode and reports that follow from a contest name: only the CW contest's
// name gives CW with its report; every other name gives phone with its
// report.
struct ModeDefaults {
    Text mode;
    Text report;
};
ModeDefaults modeForContest(TextView contest);

// The fixed-column QSO line, without trailing blanks or control characters.
// `blanksAfterReport` is the mode's (ModeRule::blanksAfterReport).
Text composeQsoLine(const Qso& qso, int blanksAfterReport);

// The fields of a QSO line as they stand, trimmed, for a form that shows
// them to be changed. A line of the program's own, whose fields are single
// words between blanks, is read word by word, so that a four-digit number
// that pushed the rest of the line along is read whole; any other line by
// the columns the program writes.
Qso readQsoFields(TextView line);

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
    Text ownLocator;       // columns 54-59, moved right past a longer number
    Text sentNumber;       // columns 50-52 and the digits running on from them
    Text time;             // columns 26-29
    Text date;             // columns 15-24, untrimmed
    Band band = Band::M80; // column 7 is "7" for 40 m; anything else is 80 m
};

} // namespace kvist
