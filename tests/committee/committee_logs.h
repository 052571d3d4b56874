// Small logs for the committee's tests, built from their QSOs the way the
// program writes them.
#pragma once

#include "committee/station_log.h"
#include "core/log_format.h"

#include <memory>
#include <vector>

namespace kvist::committee::testing {

// The names every log of the tests is read into, as one run's logs are.
inline const std::shared_ptr<Names>& names() {
    static const auto table = std::make_shared<Names>();
    return table;
}

// A log read from its text, as a run reads it.
inline StationLog readLog(Text fileName, const Text& text) {
    return readStationLog(names(), std::move(fileName), text);
}

struct Qso {
    Text band; // "7000" or "3500"
    Text time;
    Text call;
    int sent = 1;
    int received = 1;
    Text locator = u"JO77QQ"; // received
    Text date = u"2007-03-18";
    Text mode = u"CW";
};

inline Text qsoLine(TextView ownCall, TextView ownLocator, const Qso& q) {
    kvist::Qso f;
    f.band = q.band;
    f.mode = q.mode;
    f.date = q.date;
    f.time = q.time;
    f.ownCall = Text(ownCall);
    f.sentReport = u"599";
    f.sentNumber = serialText(toText(q.sent));
    f.ownLocator = Text(ownLocator);
    f.call = q.call;
    f.receivedReport = u"599";
    f.receivedNumber = serialText(toText(q.received));
    f.receivedLocator = q.locator;
    return composeQsoLine(f, 2);
}

inline std::vector<Text> headerLines(TextView call, TextView category = u"SINGLE-OP",
                                     TextView overlay = u"", TextView club = u"") {
    return {
        u"START-OF-LOG: 2.0",
        u"CALLSIGN: " + Text(call),
        u"CATEGORY: " + Text(category),
        u"CATEGORY-OVERLAY: " + Text(overlay),
        u"CLAIMED-SCORE: ",
        u"CLUB: " + Text(club),
        u"CONTEST: ZRF-MT-CW",
        createdByLine(),
        u"NAME: Anna Ek",
        u"ADDRESS: Storgatan 1",
        u"ADDRESS: 123 45 Byn",
        u"OPERATORS: " + Text(call),
        u"SOAPBOX: ",
        u"SOAPBOX: ",
    };
}

inline StationLog makeLog(TextView call, TextView locator, const std::vector<Qso>& qsos,
                          TextView category = u"SINGLE-OP", TextView overlay = u"",
                          TextView club = u"") {
    std::vector<Text> lines = headerLines(call, category, overlay, club);
    for (const Qso& q : qsos)
        lines.push_back(qsoLine(call, locator, q));
    lines.push_back(kEndOfLog);
    return readLog(upperAscii(call) + u".log", joinLines(lines) + u"\n");
}

} // namespace kvist::committee::testing
