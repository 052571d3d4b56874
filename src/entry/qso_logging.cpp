/*
 * Judges the texts of one QSO by the contest rules and, if they pass, composes its log line. The
 * mode comes first, because the form of the other fields and the spacing of the line depend on it.
 * After that the first field that fails ends the testing, so a decision carries one refusal and
 * its reason, or else a line and the next number.
 */
#include "entry/qso_logging.h"

#include "core/log_format.h"
#include "entry/entry_keys.h"

namespace kvist {

// "0041" is read as 41 and gives "42". The sum is made in long long, so that the largest int can
// still be counted on from.
Text nextSentNumber(TextView sentNumber) {
    return toText(static_cast<long long>(strToInt(sentNumber)) + 1);
}

LogDecision logQso(const EntryValues& row) {
    const ContestRules& rules = contestRules();
    const Qso& q = row.qso;
    LogDecision d;
    auto refuse = [&d](Refusal r, Text why) {
        d.refusal = r;
        d.reason = std::move(why);
    };
    const ModeRule* m = rules.modeOfField(q.mode);
    // Being found is not enough: the text must equal the rule's own spelling, since it goes into
    // the line as it stands.
    if (!m || m->field != q.mode) {
        refuse(Refusal::Mode,
               q.mode.empty() ? missingReason(u"Trafiksätt") : q.mode + u" är inget trafiksätt");
        return d;
    }
    const Mode mode = m->mode;
    const Text receivedLocator = trim(q.receivedLocator);
    // An empty answer means that the field passes; otherwise it is the reason to show.
    auto form = [&](ExchangeField f, TextView text, TextView name) {
        return rules.refusal(f, text, mode, name);
    };

    if (Text why = form(ExchangeField::Call, q.ownCall, u"Egen signal"); !why.empty())
        refuse(Refusal::OwnCall, std::move(why));
    else if (Text why = form(ExchangeField::Locator, q.ownLocator, u"Egen LOC"); !why.empty())
        refuse(Refusal::OwnLocator, std::move(why));
    else if (Text why = form(ExchangeField::Call, q.call, u"Körd station"); !why.empty())
        refuse(Refusal::Call, std::move(why));
    else if (!row.dateSelected)
        refuse(Refusal::Date, missingReason(u"Datum"));
    else if (q.band.empty())
        refuse(Refusal::Band, missingReason(u"Frekvens"));
    else if (!isClockTime(q.time))
        refuse(Refusal::Time, q.time.empty() ? missingReason(u"Tid") : q.time + u" är ingen tid");
    else if (Text why = form(ExchangeField::Number, q.receivedNumber, u"Mottaget Nr"); !why.empty())
        refuse(Refusal::ReceivedNumber, std::move(why));
    else if (Text why = form(ExchangeField::Report, q.sentReport, u"Sänt RST"); !why.empty())
        refuse(Refusal::SentReport, std::move(why));
    else if (q.sentNumber.empty())
        refuse(Refusal::SentNumber, missingReason(u"Sänt Nr"));
    else if (!allDigits(q.sentNumber))
        // The program's own numbers go on past four digits; only a number
        // it cannot count on from is refused.
        refuse(Refusal::SentNumber, q.sentNumber + u" är inget löpnummer");
    else if (Text why = form(ExchangeField::Report, q.receivedReport, u"Mottagen RST");
             !why.empty())
        refuse(Refusal::ReceivedReport, std::move(why));
    else if (Text why = form(ExchangeField::Locator, receivedLocator, u"Mottagen LOC");
             !why.empty())
        refuse(Refusal::ReceivedLocator, std::move(why));
    if (d.refusal != Refusal::None)
        return d;

    // A copy, as the row itself must stay as shown. Only the two serial numbers and the received
    // locator are put in another form; the other fields are logged as they were judged.
    Qso line = q;
    line.receivedNumber = serialText(q.receivedNumber);
    line.sentNumber = serialText(q.sentNumber); // may throw past what a number holds
    line.receivedLocator = receivedLocator;
    d.line = composeQsoLine(line, m->blanksAfterReport);
    d.nextSentNumber = nextSentNumber(q.sentNumber);
    return d;
}

} // namespace kvist
