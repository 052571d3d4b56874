// The QSOs the benchmarks log and read: the entry row's values of one QSO,
// and the numbered QSOs of a long contest log.
#pragma once

#include "core/log_format.h"
#include "core/text.h"
#include "entry/qso_logging.h"

#include <string>

namespace kvist::bench {

// The entry row as the operator leaves it before Enter: XZ9K at KO18RR works
// `call` at JO77QQ on 3500 CW, on `date` at 1408, 599 both ways, sent 10,
// received 8.
inline EntryValues enteredRow(TextView date, TextView call) {
    EntryValues r;
    r.qso.band = u"3500";
    r.qso.mode = u"CW";
    r.qso.date = Text(date);
    r.dateSelected = true;
    r.qso.time = u"1408";
    r.qso.ownCall = u"XZ9K";
    r.qso.sentReport = u"599";
    r.qso.sentNumber = u"10";
    r.qso.ownLocator = u"KO18RR";
    r.qso.call = Text(call);
    r.qso.receivedReport = u"599";
    r.qso.receivedNumber = u"8";
    r.qso.receivedLocator = u"JO77QQ";
    return r;
}

// QSO number `i` of XZ9K's log of 2007-03-18, at `minute` of the day: every
// third on 80 m, each with a call of its own (XZ0, XZ1, ...), the serial
// numbers running up to 999 and round again. The received locator is left to
// the caller.
inline Qso numberedQso(int i, int minute) {
    Qso f;
    f.band = Text(bandText(i % 3 == 0 ? Band::M80 : Band::M40));
    f.mode = u"CW";
    f.date = u"2007-03-18";
    f.time = padLeft(toText(minute / 60 * 100 + minute % 60), 4, u'0');
    f.ownCall = u"XZ9K";
    f.sentReport = u"599";
    f.sentNumber = serialText(toText(i % 999 + 1));
    f.ownLocator = u"KO18RR";
    f.call = u"XZ" + toText(i);
    f.receivedReport = u"599";
    f.receivedNumber = serialText(toText(i * 7 % 999 + 1));
    return f;
}

// One letter of a locator: A and the next `span - 1` letters in turn.
inline Text locatorLetter(int i, int span) {
    return Text(1, static_cast<char16_t>(u'A' + i % span));
}

// A contest log of XZ9K with `qsos` QSO lines, each with a call of its own,
// at a rate of about 420 an hour, the received locators over a few fields
// around the own one.
inline Text numberedLog(int qsos) {
    Text log = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCLAIMED-SCORE: \n"
               u"CONTEST: ZRF-MT-CW\nNAME: Anna Ek\nSOAPBOX: ";
    log.reserve(log.size() + static_cast<std::size_t>(qsos) * 90);
    for (int i = 0; i < qsos; ++i) {
        Qso f = numberedQso(i, i / 7 % (24 * 60));
        f.receivedLocator = locatorLetter(9 + i % 3, 18) + locatorLetter(13 + i / 3 % 3, 18) +
                            toText(i % 10) + toText(i / 10 % 10) + u"AA";
        log += u'\n';
        log += composeQsoLine(f, 2);
    }
    return log;
}

// Calls like "SM5ABC", "OH2XYZ", "DL1AB", all different.
inline std::string callNumber(int i) {
    static const char* prefixes[] = {"SM", "SA", "SK", "OH", "LA", "OZ", "DL", "G", "ES", "YL"};
    std::string c = prefixes[i % 10];
    i /= 10;
    c += static_cast<char>('0' + i % 10);
    i /= 10;
    const int letters = 2 + i % 2;
    i /= 2;
    for (int k = 0; k < letters; ++k) {
        c += static_cast<char>('A' + i % 26);
        i /= 26;
    }
    return c;
}

// A call history in the contest loggers' format with `lines` calls of
// callNumber, each with a locator and a name.
inline std::string historyFile(int lines) {
    std::string s = "# generated\r\n!!Order!!,Call,Loc1,Name,\r\n";
    for (int i = 0; i < lines; ++i) {
        s += callNumber(i);
        s += ",JO";
        s += static_cast<char>('0' + i % 10);
        s += static_cast<char>('0' + (i / 10) % 10);
        s += "AB,Name";
        s += std::to_string(i % 977);
        s += ",\r\n";
    }
    return s;
}

} // namespace kvist::bench
