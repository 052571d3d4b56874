// Station profiles: the fixed 148-byte record, the table of 200 slots and the
// bytes of the profile file "CallBook.dat", which is nothing but the records
// back to back. Everything here works on byte buffers; reading and writing
// the file itself is the dialog's business.
#pragma once

#include "core/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvist {

// The text fields of a record, in file order.
enum class CallBookField {
    Callsign,
    Operators,
    Name,
    Address1,
    Address2,
    Address3,
    Address4,
    Locator
};

struct CallBookFieldLayout {
    std::size_t offset;    // of the length byte
    std::size_t maxLength; // characters after it
};

CallBookFieldLayout callBookFieldLayout(CallBookField field);

// One profile as it lies in the file: 148 bytes. Each text field is a length
// byte followed by up to its maximum of Windows-1252 characters; bytes 142-143
// are padding; bytes 144-147 hold the club list index as a little-endian
// signed 32-bit integer (-1 when no club item was chosen).
struct CallBookRecord {
    static constexpr std::size_t kSize = 148;
    static constexpr std::size_t kClubIndexOffset = 144;

    std::array<unsigned char, kSize> bytes{};

    // A damaged length byte larger than the field's maximum reads as the
    // maximum, so a broken file never reads past its field. The text ends at
    // its first control character (codes below 32, 127, and the bytes the
    // code page leaves unassigned): what follows one in a damaged record is
    // the padding or an earlier, longer text, never part of the value.
    Text field(CallBookField f) const;
    // Writes the length byte and the characters only, cut to the field's
    // maximum; the rest of the field keeps its earlier bytes.
    void setField(CallBookField f, TextView text);

    std::int32_t clubIndex() const;
    void setClubIndex(std::int32_t index);

    // A slot whose call sign reads as nothing is free: one that has never
    // been used (length 0), or a damaged one whose call sign starts with a
    // control character and so can never be looked up.
    bool isEmpty() const { return field(CallBookField::Callsign).empty(); }
};

// What the dialog keeps in a profile.
struct StationProfile {
    Text callsign;
    Text operators;
    Text name;
    Text address1;
    Text address2;
    Text address3;
    Text address4;
    Text locator;
    std::int32_t clubIndex = -1;
};

// The table: 200 slots, of which only 0 to 198 are ever filled, from slot 0
// upward, and never emptied again. Slot 199 stays empty.
struct CallBook {
    static constexpr int kSlots = 200;
    static constexpr int kUsable = 199;
    static constexpr std::size_t kFileSize = kSlots * CallBookRecord::kSize; // 29,600

    std::array<CallBookRecord, kSlots> records{};
};

// Fills slots 0, 1, ... from file bytes: at most 199 whole records; a
// trailing piece shorter than a record is ignored. Slots after the last
// record read keep what they held. Returns the number of records read.
int readCallBookRecords(CallBook& book, std::string_view fileBytes);

// The example profile shown to a new user, written over slot 0's fields;
// the slot's other bytes stay as they were.
void putExampleProfile(CallBook& book);

// The first slot (0 to 199) whose call sign equals `call` exactly, as typed:
// not trimmed, case-sensitive. Empty slots take part, so an empty call
// matches the first empty slot.
std::optional<int> findCallBookRecord(const CallBook& book, TextView call);

// Stores the dialog's values, given as typed. The slot is the one whose call
// sign equals the typed call sign exactly (untrimmed), or else the first empty
// one. It gets the call sign and the locator trimmed and the other fields as
// given, each cut to its maximum. Returns the slot, or nothing when no slot up
// to 198 is usable (the table is full).
std::optional<int> storeCallBookRecord(CallBook& book, const StationProfile& typed);

// A slot's fields as the dialog shows them.
StationProfile profileOf(const CallBookRecord& record);

// The whole file: all 200 slots, 29,600 bytes.
std::string callBookFileBytes(const CallBook& book);

} // namespace kvist
