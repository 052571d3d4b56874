/*
 * Holds the field alignment table to fixed results in two stages: the text each row measures, then
 * the pixel position worked out from that text's width. The width function comes from the caller,
 * so the tests pass made-up ones and need no real font. Each expected position is a measured width
 * less an offset that belongs to the row.
 */
#include "entry/field_alignment.h"

#include <gtest/gtest.h>

#include <map>

namespace kvist {
namespace {

TEST(FieldAlignment, MeasuredTextsAreTheStartOfTheReferenceLine) {
    ASSERT_EQ(alignmentReferenceLine().size(), 84u);
    std::map<AlignedField, Text> measured;
    // A field without a row would get an empty text from the map's operator[] below and fail its
    // comparison.
    for (const AlignmentRow& row : alignmentTable())
        measured[row.field] = measuredText(row);
    EXPECT_EQ(measured[AlignedField::Time], u"QSO:  7000 CW 2002-05-12 1");
    EXPECT_EQ(measured[AlignedField::Band], u"QSO:  7");
    EXPECT_EQ(measured[AlignedField::Mode], u"QSO:  7000 i");
    EXPECT_EQ(measured[AlignedField::OwnCall], u"QSO:  7000 CW 2002-05-12 1408 S");
    EXPECT_EQ(measured[AlignedField::SentNumber],
              u"QSO:  7000 CW 2002-05-12 1408 XZ9K          599  _");
    EXPECT_EQ(measured[AlignedField::ReceivedNumber],
              u"QSO:  7000 CW 2002-05-12 1408 XZ9K          599   10 Y409   XX0ZZQ        599   ");
    EXPECT_EQ(measured[AlignedField::ReceivedLocator], Text(alignmentReferenceLine()));
}

TEST(FieldAlignment, PlacesInTableOrderForASevenPixelFont) {
    const auto places = alignedPlaces([](TextView t) { return 7 * static_cast<int>(t.size()); });
    struct Expected {
        AlignedField field;
        bool hasLabel;
        int left;
    };
    using F = AlignedField;
    // Time measures 26 characters, so its place is 26 * 7 - 5 = 177. The rows run from right to
    // left, from 584 down to 27.
    const Expected expected[] = {
        {F::ReceivedLocator, true, 84 * 7 - 4},
        {F::ReceivedNumber, true, 80 * 7 - 4},
        {F::ReceivedReport, true, 75 * 7 - 5},
        {F::WorkedCall, true, 62 * 7 - 3},
        {F::OwnLocator, true, 54 * 7 - 6},
        {F::SentNumber, true, 50 * 7 - 5},
        {F::SentReport, true, 45 * 7 - 5},
        {F::OwnCall, false, 31 * 7 - 5},
        {F::Time, true, 26 * 7 - 5},
        {F::Date, true, 15 * 7 - 5},
        {F::Mode, false, 12 * 7 - 3},
        {F::Band, true, 7 * 7 - 22},
    };
    // Must stop the test on a mismatch, because the loop indexes expected by the size of places.
    ASSERT_EQ(places.size(), std::size(expected));
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].field, expected[i].field) << "row " << i;
        EXPECT_EQ(places[i].hasLabel, expected[i].hasLabel) << "row " << i;
        EXPECT_EQ(places[i].left, expected[i].left) << "row " << i;
    }
    EXPECT_EQ(places.back().left, 27); // the band list moves from 9 to 27
}

TEST(FieldAlignment, MeasuresWithTheGivenWidthsNotByCounting) {
    // A proportional measure: the placeholder's own width counts.
    const auto width = [](TextView t) {
        int w = 0;
        for (char16_t c : t)
            w += c == u'i' ? 3 : c == u'_' ? 11 : 7;
        return w;
    };
    for (const FieldPlace& p : alignedPlaces(width)) {
        if (p.field == AlignedField::Mode) {
            // Eleven characters of 7 and the "i" of 3 make 80, less 3 is 77; counting 7 for each
            // character would give 81.
            EXPECT_EQ(p.left, 11 * 7 + 3 - 3);
        } else if (p.field == AlignedField::SentNumber) {
            EXPECT_EQ(p.left, 49 * 7 + 11 - 5);
        } else if (p.field == AlignedField::Time) {
            EXPECT_EQ(p.left, 26 * 7 - 5);
        }
    }
}

} // namespace
} // namespace kvist
