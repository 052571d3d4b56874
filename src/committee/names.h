// The short texts of a run, each kept once: calls, locators, squares. A QSO
// line holds the numbers of its texts instead of the texts, so that a test
// of two million QSO lines fits in memory and two lines are compared by
// comparing two numbers.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kvist::committee {

// A text's number in its table; 0 is the empty text.
using NameId = std::uint32_t;
inline constexpr NameId kEmptyName = 0;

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

    // The number of the first `length` characters of a text (the text
    // itself when it is shorter): a locator's square.
    NameId prefix(NameId id, std::size_t length);

  private:
    template <class C> NameId addChars(std::basic_string_view<C> text);
    void grow();

    Text chars_;                        // every text, one after the other
    std::vector<std::uint32_t> starts_; // where each begins; one more at the end
    std::vector<std::uint32_t> hashes_; // by number
    // Open addressing: 0 is an empty slot, else the text's hash in the high
    // half and its number + 1 in the low half.
    std::vector<std::uint64_t> slots_;
    // The prefix asked for last of each text, and its length.
    std::vector<NameId> prefix_;
    std::vector<std::uint8_t> prefixLength_;
};

} // namespace kvist::committee
