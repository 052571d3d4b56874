#include "entry/field_alignment.h"

namespace kvist {

namespace {
constexpr char16_t kReference[] =
    u"QSO:  7000 CW 2002-05-12 1408 XZ9K          599   10 Y409   XX0ZZQ        599   08 B";
} // namespace

const std::array<AlignmentRow, 12>& alignmentTable() {
    using F = AlignedField;
    static const std::array<AlignmentRow, 12> rows{{
        {F::RFGEdit, true, 84, 0, 4},
        {F::RecNrEdit, true, 80, 0, 4},
        {F::RST, true, 75, 0, 5},
        {F::CallEdit, true, 62, 0, 3},
        {F::EFGEdit, true, 54, 0, 6},
        {F::MyNrEdit, true, 50, u'_', 5},
        {F::MyRST, true, 45, 0, 5},
        {F::Mycallsign, false, 31, u'S', 5},
        {F::TimeEdit, true, 26, 0, 5},
        {F::DateEdit, true, 15, 0, 5},
        {F::MyMod, false, 12, u'i', 3},
        {F::BandEdit, true, 7, 0, 22},
    }};
    return rows;
}

TextView alignmentReferenceLine() {
    return kReference;
}

Text measuredText(const AlignmentRow& row) {
    Text t(alignmentReferenceLine().substr(0, static_cast<std::size_t>(row.count)));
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
