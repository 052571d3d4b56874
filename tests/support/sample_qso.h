// The QSO of the main window's example line, as fields: XZ9K at KO18RR works
// XX0ZZQ at JO77QQ on 3500, 2007-03-18 at 1408, 599 both ways, sent 10,
// received 8. Tests change the fields they are about and compose the line.
#pragma once

#include "core/log_format.h"

namespace kvist::testing {

inline Qso sampleQso() {
    Qso f;
    f.band = u"3500";
    f.mode = u"CW";
    f.date = u"2007-03-18";
    f.time = u"1408";
    f.ownCall = u"XZ9K";
    f.sentReport = u"599";
    f.sentNumber = u" 10";
    f.ownLocator = u"KO18RR";
    f.call = u"XX0ZZQ";
    f.receivedReport = u"599";
    f.receivedNumber = u"  8";
    f.receivedLocator = u"JO77QQ";
    return f;
}

// A CW line: two blanks after each report.
inline Text cwLine(const Qso& f) {
    return composeQsoLine(f, 2);
}

} // namespace kvist::testing
