/*
 * Pins down a table of station profiles kept as fixed 148-byte records, and the file made by
 * writing its 200 slots one after another. A StationProfile goes in through storeCallBookRecord,
 * which picks the slot and returns its number, and comes back through profileOf. File bytes enter
 * through readCallBookRecords and leave through callBookFileBytes. The tests often write raw bytes
 * into a record to see how damaged data reads. Slots are told apart by call sign alone, and the
 * last one stays empty, which leaves 199 for use.
 */
#include "header/call_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kvist {
namespace {

StationProfile profile(TextView call, TextView name = u"Namn") {
    StationProfile p;
    p.callsign = Text(call);
    p.name = Text(name);
    p.locator = u"JO77QQ";
    p.clubIndex = 0;
    return p;
}

// A call sign for the n-th of many profiles: "SM0A" followed by digits.
Text numberedCall(int n) {
    // The longest call made here, SM0A204, is well within the 14 characters of the field, so none
    // is cut and they stay distinct.
    return u"SM0A" + toText(n);
}

// A file of `records` records, each with its own call sign.
std::string fileOf(int records) {
    // Records are filled directly instead of through storeCallBookRecord, so the file can be
    // longer than the table accepts.
    std::string out;
    for (int i = 0; i < records; ++i) {
        CallBookRecord p;
        p.setField(CallBookField::Callsign, numberedCall(i));
        out.append(reinterpret_cast<const char*>(p.bytes.data()), CallBookRecord::kSize);
    }
    return out;
}

// The size is passed because a record can hold NUL bytes, at which a plain C string would end.
std::string recordBytes(const CallBookRecord& p) {
    return std::string(reinterpret_cast<const char*>(p.bytes.data()), CallBookRecord::kSize);
}

// A text field is a length byte followed by room for its maximum, and the offsets add up from
// that: 1 + 14 for the call sign puts operators at 15, and another 15 puts the name at 30. The
// locator ends at 141, two bytes of padding follow, and the club index fills 144 to 147.
TEST(CallBookRecord, FieldsLieAtTheirOffsetsInWindows1252) {
    CallBook book;
    StationProfile p;
    p.callsign = u"SM5ÅÄ";
    p.operators = u"SM5ÖX";
    p.name = u"Åsa Öberg";
    p.address1 = u"Storgatan 1";
    p.address2 = u"123 45 Växjö";
    p.address3 = u"Å";
    p.address4 = u"c/o Ärla";
    p.locator = u"JO77QQ";
    p.clubIndex = 16;
    ASSERT_EQ(storeCallBookRecord(book, p), 0);

    std::string expected(148, '\0');
    auto put = [&](std::size_t offset, const std::string& chars) {
        expected[offset] = static_cast<char>(chars.size());
        expected.replace(offset + 1, chars.size(), chars);
    };
    put(0, "SM5\xC5\xC4");
    put(15, "SM5\xD6X");
    // The literal is split after the D6 escape because b and e are hexadecimal digits and would be
    // read as part of it.
    put(30, "\xC5sa \xD6"
            "berg");
    put(51, "Storgatan 1");
    put(72, "123 45 V\xE4xj\xF6");
    put(98, "\xC5");
    put(119, "c/o \xC4rla");
    put(135, "JO77QQ");
    expected[144] = 16;
    EXPECT_EQ(recordBytes(book.records[0]), expected);

    const std::string file = callBookFileBytes(book);
    // 200 slots of 148 bytes, although one is in use: the file size does not depend on how many
    // profiles are stored.
    ASSERT_EQ(file.size(), 29600u);
    EXPECT_EQ(file.substr(0, 148), expected);
    EXPECT_EQ(file.substr(148), std::string(29600 - 148, '\0'));
}

TEST(CallBookRecord, ClubIndexIsASignedLittleEndianInteger) {
    CallBookRecord p;
    p.setClubIndex(-1);
    EXPECT_EQ(recordBytes(p).substr(144), std::string("\xFF\xFF\xFF\xFF"));
    EXPECT_EQ(p.clubIndex(), -1);
    p.setClubIndex(0x01020304);
    EXPECT_EQ(recordBytes(p).substr(144), std::string("\x04\x03\x02\x01"));
    EXPECT_EQ(p.clubIndex(), 0x01020304);
    // A small value after a large one shows that all four bytes are rewritten; if the low byte
    // alone changed, 0x01020378 would come back.
    p.setClubIndex(120);
    EXPECT_EQ(p.clubIndex(), 120);
    // The padding in front of it is never written.
    EXPECT_EQ(recordBytes(p).substr(142, 2), std::string(2, '\0'));
}

TEST(CallBookRecord, EachFieldKeepsItsFirstCharactersUpToItsMaximum) {
    struct Case {
        CallBookField field;
        std::size_t max;
    };
    // At 36 characters this is longer than the widest field, which takes 25, so each case is cut.
    const Text longText = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (auto c : {Case{CallBookField::Callsign, 14}, Case{CallBookField::Operators, 14},
                   Case{CallBookField::Name, 20}, Case{CallBookField::Address1, 20},
                   Case{CallBookField::Address2, 25}, Case{CallBookField::Address3, 20},
                   Case{CallBookField::Address4, 15}, Case{CallBookField::Locator, 6}}) {
        CallBookRecord p;
        p.setField(c.field, longText);
        EXPECT_EQ(p.field(c.field), longText.substr(0, c.max)) << c.max;
        EXPECT_EQ(p.bytes[callBookFieldLayout(c.field).offset], c.max);
        EXPECT_EQ(callBookFieldLayout(c.field).maxLength, c.max);
    }
}

// setField writes the new length and characters and nothing beyond them: 2, XY, then CDEFGH from
// the earlier text. The length byte is what keeps the old letters from being read, so records with
// equal fields can still differ in their bytes.
TEST(CallBookRecord, StoringAShorterTextLeavesTheRestOfTheFieldAsItWas) {
    CallBookRecord p;
    p.setField(CallBookField::Name, u"ABCDEFGH");
    p.setField(CallBookField::Name, u"XY");
    EXPECT_EQ(p.field(CallBookField::Name), u"XY");
    EXPECT_EQ(recordBytes(p).substr(30, 9), std::string("\x02XYCDEFGH"));
}

TEST(CallBookRecord, ADamagedLengthByteReadsAsTheFieldsMaximum) {
    CallBookRecord p;
    // Byte 1 becomes b, so the 14 characters of the call sign run from b to o. Taking the length
    // 200 at its word would read on into the operators at offset 15 and the fields after them.
    for (std::size_t i = 0; i < CallBookRecord::kSize; ++i)
        p.bytes[i] = static_cast<unsigned char>('a' + i % 26);
    p.bytes[0] = 200;  // call sign, at most 14
    p.bytes[30] = 255; // name, at most 20
    p.bytes[135] = 7;  // locator, at most 6
    EXPECT_EQ(p.field(CallBookField::Callsign), u"bcdefghijklmno");
    EXPECT_EQ(p.field(CallBookField::Name).size(), 20u);
    EXPECT_EQ(p.field(CallBookField::Locator).size(), 6u);
    // Such a record can still be found by what it shows.
    CallBook book;
    book.records[0] = p;
    EXPECT_EQ(findCallBookRecord(book, u"bcdefghijklmno"), 0);
}

TEST(CallBookRecord, AFieldEndsAtItsFirstControlCharacter) {
    struct Case {
        const char* name;
        unsigned char length;
        std::string chars; // the bytes after the name's length byte
        Text reads;
    };
    const std::string kalle = "Kalle";
    // Two limits apply to a field: its maximum length, and the first control character within
    // that. 0x81 counts as a control character because Windows-1252 assigns it no sign, while 0x80
    // and 0x92 are the euro sign and a closing quote.
    const std::vector<Case> cases = {
        {"padding counted in", 20, kalle + std::string(15, '\0'), u"Kalle"},
        {"length byte above the maximum", 200, kalle + std::string(15, '\0'), u"Kalle"},
        {"stale text after a NUL", 20, kalle + '\0' + "Gammalt namn", u"Kalle"},
        {"tab", 10, "Kalle\tAnka", u"Kalle"},
        {"line break", 11, "Kalle\r\nAnka", u"Kalle"},
        {"DEL", 6, kalle + '\x7F', u"Kalle"},
        {"unassigned byte", 6, kalle + '\x81', u"Kalle"},
        {"control first", 6, "\x01Kalle", u""},
        // Valid text reads as it always has, the code page's letters and
        // signs from 0x80 up included.
        {"valid", 12,
         "\xC5sa \xD6"
         "berg \x80\x92",
         u"Åsa Öberg €’"},
        {"valid, full", 20, "Karl-Erik Andersson!", u"Karl-Erik Andersson!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallBookRecord p;
        p.setField(CallBookField::Callsign, u"SM5X");
        // Written raw because setField would store the length that belongs to the text.
        p.bytes[30] = c.length;
        std::memcpy(p.bytes.data() + 31, c.chars.data(), std::min<std::size_t>(c.chars.size(), 20));
        EXPECT_EQ(p.field(CallBookField::Name), c.reads);

        // What the dialog gets from the file goes back into it clean.
        CallBook book;
        readCallBookRecords(book, recordBytes(p));
        const StationProfile shown = profileOf(book.records[0]);
        EXPECT_EQ(shown.name, c.reads);
        ASSERT_EQ(storeCallBookRecord(book, shown), 0);
        // Storing also puts the length byte right: 200 in front of Kalle and its padding becomes
        // 5.
        EXPECT_EQ(book.records[0].bytes[30], c.reads.size());
        EXPECT_EQ(book.records[0].field(CallBookField::Name), c.reads);
    }
}

TEST(CallBookRecord, EveryFieldOfADamagedRecordIsFreeOfControlCharacters) {
    // A record of NUL padding under maximal length bytes, as a broken file
    // can hold it, with a short text at the start of each field.
    CallBookRecord p;
    for (CallBookField f :
         {CallBookField::Callsign, CallBookField::Operators, CallBookField::Name,
          CallBookField::Address1, CallBookField::Address2, CallBookField::Address3,
          CallBookField::Address4, CallBookField::Locator}) {
        p.setField(f, u"AB");
        // This has to come after setField, which writes the real length 2 into the same byte.
        p.bytes[callBookFieldLayout(f).offset] = 0xFF;
    }
    const StationProfile s = profileOf(p);
    for (const Text& t : {s.callsign, s.operators, s.name, s.address1, s.address2, s.address3,
                          s.address4, s.locator})
        EXPECT_EQ(t, u"AB");
}

// Whether a slot is free depends on how its call sign reads, not on the length byte or other
// fields. Length 4 over four NULs reads as empty, so the name beside it does not hold the slot and
// is overwritten by the next new profile.
TEST(CallBookRecord, ACallSignThatReadsAsNothingLeavesTheSlotFree) {
    CallBook book;
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5A")), 0);
    // Slot 1: a damaged call sign of four NULs.
    book.records[1].bytes[0] = 4;
    book.records[1].setField(CallBookField::Name, u"Skräp");
    EXPECT_EQ(book.records[1].field(CallBookField::Callsign), u"");
    EXPECT_TRUE(book.records[1].isEmpty());
    EXPECT_EQ(findCallBookRecord(book, u""), 1);
    // The next new call sign takes it.
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5B")), 1);
    EXPECT_EQ(book.records[1].field(CallBookField::Callsign), u"SM5B");
    EXPECT_EQ(book.records[1].field(CallBookField::Name), u"Namn");
}

// Reading stops after 199 records even when the file has more, and a piece shorter than a record
// at the end is dropped: 1500 bytes are 10 records and 20 bytes left over.
TEST(CallBookFile, ReadsWholeRecordsUpTo199) {
    struct Case {
        const char* name;
        std::size_t bytes;
        int records;
    };
    const std::string full = fileOf(205);
    for (auto c : {Case{"empty", 0, 0}, Case{"shorter than a record", 100, 0},
                   Case{"ten records", 1480, 10}, Case{"ten and a piece", 1500, 10},
                   Case{"all 200", 29600, 199}, Case{"more than 200", 205 * 148, 199}}) {
        CallBook book;
        const std::string bytes = full.substr(0, c.bytes);
        EXPECT_EQ(readCallBookRecords(book, bytes), c.records) << c.name;
        for (int i = 0; i < CallBook::kSlots; ++i) {
            const Text call =
                book.records[static_cast<std::size_t>(i)].field(CallBookField::Callsign);
            EXPECT_EQ(call, i < c.records ? numberedCall(i) : Text()) << c.name << " slot " << i;
        }
        // Whatever was read, a save writes all 200 slots and the last one empty.
        const std::string saved = callBookFileBytes(book);
        EXPECT_EQ(saved.size(), 29600u);
        EXPECT_EQ(saved.substr(199 * 148), std::string(148, '\0'));
        EXPECT_EQ(saved.substr(0, static_cast<std::size_t>(c.records) * 148),
                  full.substr(0, static_cast<std::size_t>(c.records) * 148));
    }
}

// Ten records replace slots 0 to 9, while 10 and 11 keep their older calls. To end up with the
// file's contents alone, loading has to start from an empty book.
TEST(CallBookFile, LoadingDoesNotClearSlotsBeyondTheFile) {
    CallBook book;
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(storeCallBookRecord(book, profile(u"SK9OLD" + toText(i))));
    EXPECT_EQ(readCallBookRecords(book, fileOf(10)), 10);
    EXPECT_EQ(book.records[9].field(CallBookField::Callsign), numberedCall(9));
    EXPECT_EQ(book.records[10].field(CallBookField::Callsign), u"SK9OLD10");
    EXPECT_EQ(book.records[11].field(CallBookField::Callsign), u"SK9OLD11");
}

TEST(CallBookFile, ExampleProfileGoesToSlotZeroAndIntoTheFirstSave) {
    CallBook book;
    // Bytes beyond the example's fields stay as they were.
    book.records[0].bytes.fill(0xAA);
    putExampleProfile(book);
    const StationProfile ex = profileOf(book.records[0]);
    EXPECT_EQ(ex.callsign, u"XX0Q");
    EXPECT_EQ(ex.operators, u"XX0ZZQ");
    EXPECT_FALSE(ex.name.empty());
    EXPECT_FALSE(ex.address1.empty());
    EXPECT_FALSE(ex.address2.empty());
    // Empty fields of the example are written too. With its length byte left at 0xAA, this one
    // would read as 20 characters instead of none.
    EXPECT_EQ(ex.address3, u"");
    EXPECT_EQ(ex.address4, u"");
    EXPECT_EQ(ex.locator, u"JO77QQ");
    EXPECT_EQ(ex.clubIndex, 16);
    EXPECT_EQ(book.records[0].bytes[5], 0xAA); // after "XX0Q"
    EXPECT_EQ(book.records[0].bytes[142], 0xAA);

    // The example counts as an ordinary stored profile: it holds slot 0, so the first new call
    // goes to slot 1, at byte 148 of the file.
    CallBook fresh;
    putExampleProfile(fresh);
    ASSERT_EQ(storeCallBookRecord(fresh, profile(u"SM5XYZ")), 1);
    const std::string file = callBookFileBytes(fresh);
    ASSERT_EQ(file.size(), 29600u);
    EXPECT_EQ(file.substr(0, 148), recordBytes(fresh.records[0]));
    EXPECT_EQ(file[0], 4);
    EXPECT_EQ(file.substr(1, 4), "XX0Q");
    EXPECT_EQ(file.substr(149, 6), "SM5XYZ");
    EXPECT_EQ(file.substr(2 * 148), std::string(198 * 148, '\0'));
}

// A call sign that is already stored keeps its slot and has its other fields replaced, so the
// third store returns 0 and slot 2 stays free.
TEST(CallBookStore, TheSameCallIsStoredAgainInPlace) {
    CallBook book;
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5A", u"Först")), 0);
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5B")), 1);
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5A", u"Sedan")), 0);
    EXPECT_EQ(book.records[0].field(CallBookField::Name), u"Sedan");
    EXPECT_EQ(book.records[1].field(CallBookField::Callsign), u"SM5B");
    EXPECT_TRUE(book.records[2].isEmpty());
    EXPECT_EQ(callBookFileBytes(book).size(), 29600u);
}

// Slots 0 to 198 take profiles. A new call after that gets no slot and changes no byte of the
// table, so the caller has to check the result to learn that nothing was stored.
TEST(CallBookStore, A200thProfileFindsTheTableFull) {
    CallBook book;
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(storeCallBookRecord(book, profile(numberedCall(i))), i);
    const std::string before = callBookFileBytes(book);
    EXPECT_EQ(storeCallBookRecord(book, profile(u"SM9NEW")), std::nullopt);
    EXPECT_EQ(callBookFileBytes(book), before);
    EXPECT_TRUE(book.records[199].isEmpty());
    // A call already stored still updates its slot.
    EXPECT_EQ(storeCallBookRecord(book, profile(numberedCall(198), u"Ny")), 198);
    EXPECT_EQ(book.records[198].field(CallBookField::Name), u"Ny");
}

// The search compares the text as given, before trimming. The call with a tab and a blank around
// it therefore misses slot 0, goes to free slot 1 and is trimmed there, after which both slots
// hold SM5X. The locator is trimmed as well, the operators are not.
TEST(CallBookStore, CallsAreMatchedAsTypedAndStoredTrimmed) {
    CallBook book;
    ASSERT_EQ(storeCallBookRecord(book, profile(u"SM5X")), 0);
    EXPECT_EQ(findCallBookRecord(book, u"SM5X"), 0);
    EXPECT_EQ(findCallBookRecord(book, u" SM5X"), std::nullopt);
    EXPECT_EQ(findCallBookRecord(book, u"SM5X "), std::nullopt);
    EXPECT_EQ(findCallBookRecord(book, u"sm5x"), std::nullopt);

    StationProfile typed = profile(u"\tSM5X ");
    typed.operators = u" SM5Y ";
    typed.locator = u" JO77 ";
    // Not the stored slot: a new one, holding the trimmed call.
    ASSERT_EQ(storeCallBookRecord(book, typed), 1);
    EXPECT_EQ(book.records[1].field(CallBookField::Callsign), u"SM5X");
    EXPECT_EQ(book.records[1].field(CallBookField::Locator), u"JO77");
    EXPECT_EQ(book.records[1].field(CallBookField::Operators), u" SM5Y ");
    // Look-up finds the older slot first.
    EXPECT_EQ(findCallBookRecord(book, u"SM5X"), 0);
}

// The search uses the full 16 characters, but the slot holds the first 14, so the two never match
// and each store of the same call takes another slot: 0, 1, 2.
TEST(CallBookStore, ACallOver14CharactersIsCutAndNeverFoundAgain) {
    CallBook book;
    const Text call = u"SM5ABCDEFGHIJKLM"; // 16
    ASSERT_EQ(storeCallBookRecord(book, profile(call)), 0);
    EXPECT_EQ(book.records[0].field(CallBookField::Callsign), u"SM5ABCDEFGHIJK");
    EXPECT_EQ(findCallBookRecord(book, call), std::nullopt);
    EXPECT_EQ(storeCallBookRecord(book, profile(call)), 1);
    EXPECT_EQ(storeCallBookRecord(book, profile(call)), 2);
}

// An unused slot reads as an empty call sign, so searching for empty text gives the lowest free
// slot, here 2 once 0 and 1 are taken. Its profile is blank, with club index 0.
TEST(CallBookStore, AnEmptyCallMatchesTheFirstEmptySlot) {
    CallBook book;
    EXPECT_EQ(findCallBookRecord(book, u""), 0);
    ASSERT_TRUE(storeCallBookRecord(book, profile(u"SM5A")));
    ASSERT_TRUE(storeCallBookRecord(book, profile(u"SM5B")));
    EXPECT_EQ(findCallBookRecord(book, u""), 2);
    const StationProfile empty = profileOf(book.records[2]);
    EXPECT_EQ(empty.name, u"");
    EXPECT_EQ(empty.clubIndex, 0);
    // A call of blanks is stored as an empty call sign: the slot stays free.
    EXPECT_EQ(storeCallBookRecord(book, profile(u"  ")), 2);
    EXPECT_TRUE(book.records[2].isEmpty());
}

} // namespace
} // namespace kvist
