#include "entry/field_alignment.h"

#include "core/log_format.h"
#include "entry/example_line.h"

namespace kvist {

namespace {

// The line the fields are measured on: a CW line on the first band, its own
// locator short and its received locator one letter, so that each field's
// left edge falls where the measured text ends.
Text referenceLine() {
    Qso q = exampleQso(Mode::Cw);
    q.date = u"2002-05-12";
    q.ownLocator = u"Y409";
    q.receivedLocator = u"B";
    return composeQsoLine(q, contestRules().modeRule(Mode::Cw).blanksAfterReport);
}

} // namespace

const std::array<AlignmentRow, 12>& alignmentTable() {
    using F = AlignedField;
    // Most counts include the first character of their column: Date's 15 ends on the "2" of
    // "2002". Band measures "QSO:  7", so a width of 70 gives a left edge of 48.
    static const std::array<AlignmentRow, 12> rows{{
        {F::ReceivedLocator, true, 84, 0, 4},
        {F::ReceivedNumber, true, 80, 0, 4},
        {F::ReceivedReport, true, 75, 0, 5},
        {F::WorkedCall, true, 62, 0, 3},
        {F::OwnLocator, true, 54, 0, 6},
        {F::SentNumber, true, 50, u'_', 5},
        {F::SentReport, true, 45, 0, 5},
        {F::OwnCall, false, 31, u'S', 5},
        {F::Time, true, 26, 0, 5},
        {F::Date, true, 15, 0, 5},
        {F::Mode, false, 12, u'i', 3},
        {F::Band, true, 7, 0, 22},
    }};
    return rows;
}

TextView alignmentReferenceLine() {
    static const Text line = referenceLine();
    return line;
}

Text measuredText(const AlignmentRow& row) {
    Text t(alignmentReferenceLine().substr(0, static_cast<std::size_t>(row.count)));
    // The emptiness test guards `back()`, which is undefined on an empty text.
    if (row.placeholder != 0 && !t.empty())
        t.back() = row.placeholder;
    return t;
}

std::vector<FieldPlace> alignedPlaces(const std::function<int(TextView)>& width) {
    std::vector<FieldPlace> out;
    out.reserve(alignmentTable().size());
    for (const AlignmentRow& row : alignmentTable())
        out.push_back({row.field, row.hasLabel, width(measuredText(row)) - row.subtracted});
    return out;
}

} // namespace kvist
