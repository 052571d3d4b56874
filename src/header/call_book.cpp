#include "header/call_book.h"

#include <algorithm>
#include <cstring>

namespace kvist {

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
    return c < 32 || (c >= 127 && c <= 0x9F);
}

} // namespace

Text CallBookPost::field(CallBookField f) const {
    const CallBookFieldLayout l = callBookFieldLayout(f);
    const std::size_t len = std::min<std::size_t>(bytes[l.offset], l.maxLength);
    const auto* first = reinterpret_cast<const char*>(bytes.data() + l.offset + 1);
    Text text = decodeCp1252(std::string_view(first, len));
    text.erase(std::find_if(text.begin(), text.end(), isControl), text.end());
    return text;
}

void CallBookPost::setField(CallBookField f, TextView text) {
    const CallBookFieldLayout l = callBookFieldLayout(f);
    const std::string encoded = encodeCp1252(text.substr(0, std::min(text.size(), l.maxLength)));
    bytes[l.offset] = static_cast<unsigned char>(encoded.size());
    std::memcpy(bytes.data() + l.offset + 1, encoded.data(), encoded.size());
}

std::int32_t CallBookPost::clubIndex() const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes[kClubIndexOffset + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

void CallBookPost::setClubIndex(std::int32_t index) {
    const auto v = static_cast<std::uint32_t>(index);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[kClubIndexOffset + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

int readCallBookRecords(CallBook& book, std::string_view fileBytes) {
    const std::size_t records =
        std::min<std::size_t>(fileBytes.size() / CallBookPost::kSize, CallBook::kUsable);
    for (std::size_t r = 0; r < records; ++r)
        std::memcpy(book.posts[r].bytes.data(), fileBytes.data() + r * CallBookPost::kSize,
                    CallBookPost::kSize);
    return static_cast<int>(records);
}

void putExampleProfile(CallBook& book) {
    CallBookPost& p = book.posts[0];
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

std::optional<int> FindCallBookPost(const CallBook& book, TextView call) {
    for (int i = 0; i < CallBook::kSlots; ++i)
        if (book.posts[static_cast<std::size_t>(i)].field(CallBookField::Callsign) == call)
            return i;
    return std::nullopt;
}

std::optional<int> StoreCallBookPost(CallBook& book, const StationProfile& typed) {
    int found = -1;
    for (int i = 0; i < CallBook::kSlots; ++i) {
        const CallBookPost& p = book.posts[static_cast<std::size_t>(i)];
        if (p.isEmpty() || p.field(CallBookField::Callsign) == typed.Callsign) {
            found = i;
            break;
        }
    }
    if (found < 0 || found >= CallBook::kUsable)
        return std::nullopt;

    CallBookPost& p = book.posts[static_cast<std::size_t>(found)];
    p.setField(CallBookField::Callsign, trim(typed.Callsign));
    p.setField(CallBookField::Operators, typed.Operators);
    p.setField(CallBookField::Name, typed.Name);
    p.setField(CallBookField::Address1, typed.Address1);
    p.setField(CallBookField::Address2, typed.Address2);
    p.setField(CallBookField::Address3, typed.Address3);
    p.setField(CallBookField::Address4, typed.Address4);
    p.setField(CallBookField::Locator, trim(typed.Locator));
    p.setClubIndex(typed.ClubIndex);
    return found;
}

StationProfile profileOf(const CallBookPost& post) {
    StationProfile p;
    p.Callsign = post.field(CallBookField::Callsign);
    p.Operators = post.field(CallBookField::Operators);
    p.Name = post.field(CallBookField::Name);
    p.Address1 = post.field(CallBookField::Address1);
    p.Address2 = post.field(CallBookField::Address2);
    p.Address3 = post.field(CallBookField::Address3);
    p.Address4 = post.field(CallBookField::Address4);
    p.Locator = post.field(CallBookField::Locator);
    p.ClubIndex = post.clubIndex();
    return p;
}

std::string callBookFileBytes(const CallBook& book) {
    std::string out;
    out.reserve(CallBook::kFileSize);
    for (const CallBookPost& p : book.posts)
        out.append(reinterpret_cast<const char*>(p.bytes.data()), CallBookPost::kSize);
    return out;
}

} // namespace kvist
