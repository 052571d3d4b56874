#include "entry/qso_logging.h"

#include "core/log_format.h"
#include "entry/entry_keys.h"

namespace kvist {

Text SentNrText(TextView myNr) {
    return serialText(myNr);
}

Text IncSentNr(TextView myNr) {
    return toText(static_cast<long long>(strToInt(myNr)) + 1);
}

LogDecision logQso(const EntryValues& row) {
    LogDecision d;
    std::size_t reportLength;
    int blanks;
    if (row.mode == u"CW") {
        reportLength = 3;
        blanks = 2;
    } else if (row.mode == u"PH") {
        reportLength = 2;
        blanks = 3;
    } else {
        d.refusal = Refusal::Mode;
        return d;
    }

    if (row.call.size() < 3)
        d.refusal = Refusal::Call;
    else if (!row.dateSelected)
        d.refusal = Refusal::Date;
    else if (row.band.empty())
        d.refusal = Refusal::Band;
    else if (!isClockTime(row.time))
        d.refusal = Refusal::Time;
    else if (!allDigits(row.recNr))
        d.refusal = Refusal::RecNr;
    else if (row.myRst.size() != reportLength)
        d.refusal = Refusal::MyRst;
    else if (row.myNr.empty())
        d.refusal = Refusal::MyNr;
    else if (row.rst.size() != reportLength)
        d.refusal = Refusal::Rst;
    else if (row.locator.size() < 4)
        d.refusal = Refusal::Locator;
    if (d.refusal != Refusal::None)
        return d;

    QsoFields f;
    f.recNr = serialText(row.recNr); // may throw: nothing is logged
    f.band = row.band;
    f.mode = row.mode;
    f.date = row.date;
    f.time = row.time;
    f.myCall = row.myCall;
    f.myRst = row.myRst;
    f.sentNr = SentNrText(row.myNr); // may throw as well
    f.myLocator = row.myLocator;
    f.call = row.call;
    f.rst = row.rst;
    f.locator = row.locator;
    d.line = composeQsoLine(f, blanks);
    d.nextMyNr = IncSentNr(row.myNr);
    return d;
}

} // namespace kvist
