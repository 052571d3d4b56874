/*
 * Writes QSO lines at fixed columns and takes them apart again, along with the fixed header lines
 * and the defaults that hang on the contest name. composeQsoLine builds a line from a Qso whose
 * serial numbers are already padded, the way serialText does it; readQsoFields turns a line back
 * into a Qso. The two must agree on the order of the twelve fields and, through written(), on
 * their columns.
 */
#include "core/log_format.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvist {

ModeDefaults modeForContest(TextView contest) {
    const ContestRules& rules = contestRules();
    const ModeRule* m = rules.modeOfContest(contest);
    const ModeRule& r = m && m->mode == Mode::Cw ? *m : rules.modeRule(Mode::Phone);
    return {Text(r.field), Text(r.report)};
}

Text programTitle() {
    // KVIST_VERSION is joined to the literal before it, so it has to be a string literal itself.
    return u"XX0ZZQ Kvistlogg för " + Text(contestRules().name) + u", V" KVIST_VERSION;
}

Text createdByLine() {
    return u"CREATED-BY: " + programTitle();
}

Text headerLine(TextView tag, TextView value) {
    Text line(tag);
    line += u' ';
    line += value;
    return line;
}

Text composeQsoLine(const Qso& f, int blanksAfterReport) {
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
    line += padRight(f.ownCall, 14);
    // Report and gap together must fill columns 45 to 49, so that the number starts at 50: a
    // three-character report takes a gap of two.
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

// "007" becomes "  7", and "1234" stays whole because padLeft never cuts. Leading blanks are
// accepted, a trailing one throws.
Text serialText(TextView text) {
    return padLeft(toText(strToInt(text)), 3);
}

} // namespace kvist

namespace kvist {

Qso readQsoFields(TextView line) {
    // Words are assigned by position, so this order has to be the one composeQsoLine writes.
    constexpr QsoField kOrder[] = {
        QsoField::Band,           QsoField::Mode,           QsoField::Date,
        QsoField::Time,           QsoField::OwnCall,        QsoField::SentReport,
        QsoField::SentNumber,     QsoField::OwnLocator,     QsoField::Call,
        QsoField::ReceivedReport, QsoField::ReceivedNumber, QsoField::ReceivedLocator,
    };
    auto slot = [](Qso& q, QsoField f) -> Text& {
        switch (f) {
        case QsoField::Band:
            return q.band;
        case QsoField::Mode:
            return q.mode;
        case QsoField::Date:
            return q.date;
        case QsoField::Time:
            return q.time;
        case QsoField::OwnCall:
            return q.ownCall;
        case QsoField::SentReport:
            return q.sentReport;
        case QsoField::SentNumber:
            return q.sentNumber;
        case QsoField::OwnLocator:
            return q.ownLocator;
        case QsoField::Call:
            return q.call;
        case QsoField::ReceivedReport:
            return q.receivedReport;
        case QsoField::ReceivedNumber:
            return q.receivedNumber;
        case QsoField::ReceivedLocator:
            break;
        }
        return q.receivedLocator;
    };
    std::vector<TextView> words;
    // The min keeps substr in range for a line shorter than the tag.
    const TextView body = line.substr(std::min(line.size(), TextView(kQsoTag).size()));
    for (std::size_t i = 0; i < body.size();) {
        while (i < body.size() && body[i] <= u' ')
            ++i;
        const std::size_t start = i;
        while (i < body.size() && body[i] > u' ')
            ++i;
        if (i > start)
            words.push_back(body.substr(start, i - start));
    }
    Qso q;
    // Exactly twelve words are needed: an empty field would leave eleven and shift every word
    // after it, so then the columns decide. With the sent number 1000 in columns 50 to 53, a
    // six-character own locator starts at 55, and reading columns 54 to 59 would lose its last
    // character.
    const bool byWords = words.size() == std::size(kOrder);
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        slot(q, kOrder[i]) = byWords ? Text(words[i]) : trim(fieldOf(line, kOrder[i]));
    return q;
}

} // namespace kvist
