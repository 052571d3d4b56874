// The QSO of the main window's example line, as fields: XZ9K at KO18RR works
// XX0ZZQ at JO77QQ on 3500, 2007-03-18 at 1408, 599 both ways, sent 10,
// received 8. Tests change the fields they are about and compose the line.
#pragma once

#include "core/log_format.h"

namespace kvist::testing {

inline QsoFields sampleQso() {
    QsoFields f;
    f.band = u"3500";
    f.mode = u"CW";
    f.date = u"2007-03-18";
    f.time = u"1408";
    f.myCall = u"XZ9K";
    f.myRst = u"599";
    f.sentNr = u" 10";
    f.myLocator = u"KO18RR";
    f.call = u"XX0ZZQ";
    f.rst = u"599";
    f.recNr = u"  8";
    f.locator = u"JO77QQ";
    return f;
}

// A CW line: two blanks after each report.
inline Text cwLine(const QsoFields& f) {
    return composeQsoLine(f, 2);
}

} // namespace kvist::testing
