// The example line above the entry row: one QSO line in the columns the row
// logs, in the mode of the log, so that the operator sees where each field
// goes and what the reports look like.
#pragma once

#include "core/contest_rules.h"
#include "core/log_format.h"
#include "core/text.h"

namespace kvist {

// XZ9K at KO18RR works XX0ZZQ at JO77QQ on the first band (40 m),
// 2007-03-18 at 1408, the mode's report both ways, sent 10 and received 08,
// each field as a QSO line writes it.
Qso exampleQso(Mode mode);

// That QSO composed as a logged line of its mode is, with two blanks after it.
Text exampleQsoLine(Mode mode);

} // namespace kvist
