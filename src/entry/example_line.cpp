#include "entry/example_line.h"

namespace kvist {

Qso exampleQso(Mode mode) {
    const ContestRules& rules = contestRules();
    const ModeRule& rule = rules.modeRule(mode);
    Qso q;
    q.band = Text(rules.bands.front().field);
    q.mode = Text(rule.field);
    q.date = u"2007-03-18";
    q.time = u"1408";
    q.ownCall = u"XZ9K";
    q.sentReport = Text(rule.report);
    q.sentNumber = u" 10";
    q.ownLocator = u"KO18RR";
    q.call = u"XX0ZZQ";
    q.receivedReport = Text(rule.report);
    // The received number as the other station may give it, with its zero.
    q.receivedNumber = u" 08";
    q.receivedLocator = u"JO77QQ";
    return q;
}

Text exampleQsoLine(Mode mode) {
    return composeQsoLine(exampleQso(mode), contestRules().modeRule(mode).blanksAfterReport) +
           u"  ";
}

} // namespace kvist
