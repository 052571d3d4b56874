// The short texts of a run, each kept once: calls, and the locators that
// are not in the rules' form. A QSO line holds the numbers of its texts
// instead of the texts, so that a test of two million QSO lines fits in
// memory and two lines are compared by comparing two numbers.
#pragma once

#include "core/text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvist::committee {

// A text's number in its table; 0 is the empty text.
using NameId = std::uint32_t;
inline constexpr NameId kEmptyName = 0;

// A locator as a number: one in the rules' form (each character one the
// rules allow at its place, "JO", "JO89", "JO89AB") is a number of its own,
// from which its square follows by arithmetic; any other text is its NameId
// with the top bit set. 0 is the empty locator. Two locators are the same
// text exactly when they are the same number.
enum class LocatorId : std::uint32_t {};
inline constexpr LocatorId kNoLocator{0};

class Names {
  public:
    Names();

    // The number of `text`, given it when it is new. A text of ASCII bytes
    // and the same text as UTF-16 get the same number.
    NameId add(TextView text);
    NameId add(std::string_view ascii);

    TextView text(NameId id) const {
        return TextView(chars_).substr(starts_[id], starts_[id + 1] - starts_[id]);
    }
    // How many texts there are, the empty one included; numbers run from 0
    // to size() - 1.
    std::size_t size() const { return starts_.size() - 1; }
    // A text of one to eight ASCII characters (most calls) as its bytes in
    // one number, the first the lowest; 0 for any other text.
    std::uint64_t shortBytes(NameId id) const { return bytes_[id]; }

    // The number of the first `length` characters of a text (the text
    // itself when it is shorter).
    NameId prefix(NameId id, std::size_t length);

    // A locator, in capitals already.
    LocatorId locator(TextView upper);
    LocatorId locator(std::string_view upper);
    // Its length, its first `length` characters (a square), and its text.
    std::size_t locatorSize(LocatorId id) const;
    LocatorId locatorPrefix(LocatorId id, std::size_t length);
    Text locatorText(LocatorId id) const;
    // The text as UTF-8 at the end of `out`, printable.
    void appendLocator(std::string& out, LocatorId id) const;

  private:
    template <class C> NameId addChars(std::basic_string_view<C> text);
    template <class C> NameId addShort(std::basic_string_view<C> text, std::uint64_t key);
    template <class C> LocatorId locatorOf(std::basic_string_view<C> upper);
    NameId store(std::uint32_t hash, const char16_t* units, std::size_t n);
    void grow();
    void growShort();

    Text chars_;                        // every text, one after the other
    std::vector<std::uint32_t> starts_; // where each begins; one more at the end
    std::vector<std::uint32_t> hashes_; // by number; 0 for a short one
    std::vector<std::uint64_t> bytes_;  // by number: shortBytes
    // Open addressing: 0 is an empty slot, else the text's hash in the high
    // half and its number + 1 in the low half.
    std::vector<std::uint64_t> slots_;
    // Texts of one to eight ASCII characters, the common case (calls), by
    // their bytes as one number: a slot is the key and the number + 1.
    struct ShortSlot {
        std::uint64_t key = 0;
        std::uint32_t id = 0;
    };
    std::vector<ShortSlot> short_;
    std::size_t shortCount_ = 0;
    // The prefix asked for last of each text, and its length.
    std::vector<NameId> prefix_;
    std::vector<std::uint8_t> prefixLength_;
};

} // namespace kvist::committee
