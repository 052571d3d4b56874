// The example line above the entry row: one QSO line in the columns the row
// logs, in the mode of the log, so that the operator sees where each field
// goes and what the reports look like.
#pragma once

#include "core/contest_rules.h"
#include "core/text.h"

namespace kvist {

// XZ9K at KO18RR works XX0ZZQ at JO77QQ on 40 m, 2007-03-18 at 1408, the
// mode's report both ways, sent 10 and received 08, composed as a logged
// line of that mode is, with two blanks after it.
Text exampleQsoLine(Mode mode);

} // namespace kvist
