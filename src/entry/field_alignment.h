// Where the entry row's fields and their caption labels stand under the
// example line: each begins where its column of a QSO line begins in the
// log font. The places are measured in that font, never stored.
#pragma once

#include "core/text.h"

#include <array>
#include <functional>
#include <vector>

namespace kvist {

enum class AlignedField {
    ReceivedLocator,
    ReceivedNumber,
    ReceivedReport,
    WorkedCall,
    OwnLocator,
    SentNumber,
    SentReport,
    OwnCall,
    Time,
    Date,
    Mode,
    Band,
};

struct AlignmentRow {
    AlignedField field;
    bool hasLabel;        // the caption label under the field moves with it
    int count;            // characters of the reference line measured
    char16_t placeholder; // replaces the last measured character; 0: none
    int subtracted;       // pixels taken off the measured width
};

// The rows in the order in which the fields are placed.
const std::array<AlignmentRow, 12>& alignmentTable();

// The reference QSO line the widths are measured on.
TextView alignmentReferenceLine();

// The text measured for one row: the first `count` characters of the
// reference line, the last one replaced by the row's placeholder.
Text measuredText(const AlignmentRow& row);

// The left edge of each row's field (and of its label), in table order, for
// a font whose text widths `width` gives in pixels.
struct FieldPlace {
    AlignedField field;
    bool hasLabel;
    int left;
};
std::vector<FieldPlace> alignedPlaces(const std::function<int(TextView)>& width);

} // namespace kvist
