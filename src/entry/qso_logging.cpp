/*
 * Turns an entry row into either the first reason to refuse it or a finished log line with the
 * following serial number, working only on its arguments and leaving storage and display to the
 * caller.
 */
#include "entry/qso_logging.h"

#include "core/log_format.h"
#include "entry/entry_keys.h"

namespace kvist {

Text nextSentNumber(TextView sentNumber) {
    // Widening before the addition lets 2147483647 become 2147483648 instead of overflowing an
    // int.
    return toText(static_cast<long long>(strToInt(sentNumber)) + 1);
}

LogDecision logQso(const EntryValues& row) {
    const Qso& q = row.qso;
    LogDecision d;
    std::size_t reportLength;
    int blanks;
    if (q.mode == u"CW") {
        // Report length and blanks add up to 5 in both modes: 3 + 2 here, 2 + 3 for PH.
        reportLength = 3;
        blanks = 2;
    } else if (q.mode == u"PH") {
        reportLength = 2;
        blanks = 3;
    } else {
        d.refusal = Refusal::Mode;
        return d;
    }

    // Only the first failing test is reported: a two-character call with no date selected gives
    // Call, not Date.
    if (q.call.size() < 3)
        d.refusal = Refusal::Call;
    else if (!row.dateSelected)
        d.refusal = Refusal::Date;
    else if (q.band.empty())
        d.refusal = Refusal::Band;
    else if (!isClockTime(q.time))
        d.refusal = Refusal::Time;
    else if (!allDigits(q.receivedNumber))
        d.refusal = Refusal::ReceivedNumber;
    else if (q.sentReport.size() != reportLength)
        d.refusal = Refusal::SentReport;
    else if (q.sentNumber.empty())
        d.refusal = Refusal::SentNumber;
    else if (q.receivedReport.size() != reportLength)
        d.refusal = Refusal::ReceivedReport;
    else if (q.receivedLocator.size() < 4)
        d.refusal = Refusal::ReceivedLocator;
    if (d.refusal != Refusal::None)
        return d;

    // The serial numbers are rewritten in a copy, so the caller's row keeps them as typed.
    Qso line = q;
    line.receivedNumber = serialText(q.receivedNumber); // may throw: nothing is logged
    line.sentNumber = serialText(q.sentNumber);         // may throw as well
    d.line = composeQsoLine(line, blanks);
    d.nextSentNumber = nextSentNumber(q.sentNumber);
    return d;
}

} // namespace kvist
