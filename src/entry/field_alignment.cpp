/*
 * Turns character counts along a fixed sample QSO line into left edges in pixels. `alignedPlaces`
 * walks the table, has the caller's function measure each row's prefix, and takes off the row's
 * pixel correction.
 */
#include "entry/field_alignment.h"

namespace kvist {

namespace {
constexpr char16_t kReference[] =
    u"QSO:  7000 CW 2002-05-12 1408 XZ9K          599   10 Y409   XX0ZZQ        599   08 B";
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
    return kReference;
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
