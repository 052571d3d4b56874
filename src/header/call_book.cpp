/*
 * Turns the bytes of the profile file into station profiles and back. File bytes are copied into
 * the slots unchanged, and a text is decoded from its record whenever it is asked for, so the
 * lookup, the test for a free slot and profileOf read through CallBookRecord::field. Storing
 * compares decoded call signs to pick a slot, then encodes the typed values in place. The byte
 * array of each record is the only state; nothing decoded is kept beside it.
 */
#include "header/call_book.h"

#include <algorithm>
#include <cstring>

namespace kvist {

// Each offset is the one before plus the length byte plus that field's maximum: 0 + 1 + 14 = 15,
// and so on to 135 + 1 + 6 = 142, where the padding begins. A changed maximum would move every
// later field and make existing files unreadable.
CallBookFieldLayout callBookFieldLayout(CallBookField field) {
    switch (field) {
    case CallBookField::Callsign:
        return {0, 14};
    case CallBookField::Operators:
        return {15, 14};
    case CallBookField::Name:
        return {30, 20};
    case CallBookField::Address1:
        return {51, 20};
    case CallBookField::Address2:
        return {72, 25};
    case CallBookField::Address3:
        return {98, 20};
    case CallBookField::Address4:
        return {119, 15};
    case CallBookField::Locator:
        return {135, 6};
    }
    return {0, 0};
}

namespace {

// Codes below 32 and 127, and the C1 controls that the code page's
// unassigned bytes decode to.
bool isControl(char16_t c) {
    // Tested on decoded characters, not on file bytes: the euro sign, byte 0x80 in Windows-1252,
    // is U+20AC here and passes.
    return c < 32 || (c >= 127 && c <= 0x9F);
}

} // namespace

Text CallBookRecord::field(CallBookField f) const {
    const CallBookFieldLayout l = callBookFieldLayout(f);
    // A length byte of 200 in the locator, for example, is read as 6.
    const std::size_t len = std::min<std::size_t>(bytes[l.offset], l.maxLength);
    const auto* first = reinterpret_cast<const char*>(bytes.data() + l.offset + 1);
    Text text = decodeCp1252(std::string_view(first, len));
    text.erase(std::find_if(text.begin(), text.end(), isControl), text.end());
    return text;
}

void CallBookRecord::setField(CallBookField f, TextView text) {
    const CallBookFieldLayout l = callBookFieldLayout(f);
    // Cut before encoding; the copy below stays inside the field as long as each character encodes
    // to at most one byte.
    const std::string encoded = encodeCp1252(text.substr(0, std::min(text.size(), l.maxLength)));
    bytes[l.offset] = static_cast<unsigned char>(encoded.size());
    std::memcpy(bytes.data() + l.offset + 1, encoded.data(), encoded.size());
}

std::int32_t CallBookRecord::clubIndex() const {
    std::uint32_t v = 0;
    // From the highest byte down: 10 00 00 00 (hex) gives 16, FF FF FF FF gives -1.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes[kClubIndexOffset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

void CallBookRecord::setClubIndex(std::int32_t index) {
    const auto v = static_cast<std::uint32_t>(index);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[kClubIndexOffset + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

int readCallBookRecords(CallBook& book, std::string_view fileBytes) {
    // The division drops a trailing piece: 300 bytes give 2 records. A full file holds 200, and
    // the cap of 199 leaves the last slot untouched.
    const std::size_t records =
        std::min<std::size_t>(fileBytes.size() / CallBookRecord::kSize, CallBook::kUsable);
    for (std::size_t r = 0; r < records; ++r)
        std::memcpy(book.records[r].bytes.data(), fileBytes.data() + r * CallBookRecord::kSize,
                    CallBookRecord::kSize);
    return static_cast<int>(records);
}

void putExampleProfile(CallBook& book) {
    CallBookRecord& p = book.records[0];
    p.setField(CallBookField::Callsign, u"XX0Q");
    p.setField(CallBookField::Operators, u"XX0ZZQ");
    p.setField(CallBookField::Name, u"Exempel Exempelsson");
    p.setField(CallBookField::Address1, u"Exempelgatan 1");
    p.setField(CallBookField::Address2, u"123 45 Exempelstad");
    p.setField(CallBookField::Address3, u"");
    p.setField(CallBookField::Address4, u"");
    p.setField(CallBookField::Locator, u"JO77QQ");
    p.setClubIndex(16); // SK2AT in the club list
}

std::optional<int> findCallBookRecord(const CallBook& book, TextView call) {
    for (int i = 0; i < CallBook::kSlots; ++i)
        if (book.records[static_cast<std::size_t>(i)].field(CallBookField::Callsign) == call)
            return i;
    return std::nullopt;
}

std::optional<int> storeCallBookRecord(CallBook& book, const StationProfile& typed) {
    int found = -1;
    // One pass is enough because slots fill from 0 without gaps: a slot with this call lies before
    // the first free one.
    for (int i = 0; i < CallBook::kSlots; ++i) {
        const CallBookRecord& p = book.records[static_cast<std::size_t>(i)];
        if (p.isEmpty() || p.field(CallBookField::Callsign) == typed.callsign) {
            found = i;
            break;
        }
    }
    // The scan includes slot 199, so a full table ends there with found = 199, which is refused to
    // keep that slot empty.
    if (found < 0 || found >= CallBook::kUsable)
        return std::nullopt;

    CallBookRecord& p = book.records[static_cast<std::size_t>(found)];
    p.setField(CallBookField::Callsign, trim(typed.callsign));
    p.setField(CallBookField::Operators, typed.operators);
    p.setField(CallBookField::Name, typed.name);
    p.setField(CallBookField::Address1, typed.address1);
    p.setField(CallBookField::Address2, typed.address2);
    p.setField(CallBookField::Address3, typed.address3);
    p.setField(CallBookField::Address4, typed.address4);
    p.setField(CallBookField::Locator, trim(typed.locator));
    p.setClubIndex(typed.clubIndex);
    return found;
}

StationProfile profileOf(const CallBookRecord& record) {
    StationProfile p;
    p.callsign = record.field(CallBookField::Callsign);
    p.operators = record.field(CallBookField::Operators);
    p.name = record.field(CallBookField::Name);
    p.address1 = record.field(CallBookField::Address1);
    p.address2 = record.field(CallBookField::Address2);
    p.address3 = record.field(CallBookField::Address3);
    p.address4 = record.field(CallBookField::Address4);
    p.locator = record.field(CallBookField::Locator);
    p.clubIndex = record.clubIndex();
    return p;
}

std::string callBookFileBytes(const CallBook& book) {
    std::string out;
    out.reserve(CallBook::kFileSize);
    // The bytes go out as they lie, with the padding and the remains behind shortened texts, so a
    // record that was read and not changed is written back identically.
    for (const CallBookRecord& p : book.records)
        out.append(reinterpret_cast<const char*>(p.bytes.data()), CallBookRecord::kSize);
    return out;
}

} // namespace kvist
