/*
 * Gives texts and locators numbers, and turns the numbers back into texts. Every text goes through
 * add: one with a short key is looked up in short_, any other in slots_, and a text not yet there
 * is appended by store, which keeps the arrays by number in step. A locator is first tried against
 * a mixed-radix numbering built from the contest rules, and falls back to add with the top bit
 * set. Numbers follow the order of arrival and do not change later, since growing a table moves
 * its slots and not the texts.
 */
#include "committee/names.h"

#include "committee/output_text.h"
#include "core/contest_rules.h"

#include <algorithm>

namespace kvist::committee {

namespace {

// Goes through the unsigned type so that a negative char does not spread its sign: byte 0xE5
// becomes 0x00E5, not 0xFFE5.
template <class C> char16_t unitOf(C c) {
    return static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(c));
}

// Works on units, not bytes, so that one ASCII text hashes alike as char and as char16_t; addChars
// needs this to find a text stored from the other type.
template <class C> std::uint32_t hashOf(std::basic_string_view<C> text) {
    std::uint32_t h = kHashBasis;
    for (C c : text) {
        h ^= unitOf(c);
        h *= 16777619u;
    }
    return h;
}

template <class C> bool sameText(TextView stored, std::basic_string_view<C> text) {
    if (stored.size() != text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (stored[i] != unitOf(text[i]))
            return false;
    return true;
}

std::uint64_t slotOf(std::uint32_t hash, NameId id) {
    return (static_cast<std::uint64_t>(hash) << 32) | (id + 1);
}

// One to eight characters of ASCII without NUL, as one number of their
// bytes; 0 for any other text.
constexpr std::size_t kShortLength = 8;
// The first character is the lowest byte: "AB" gives 0x41 | 0x42 << 8 = 0x4241. NUL is refused
// because "A" and "A" with a NUL after it would share a key; without it, equal keys mean equal
// texts.
template <class C> std::uint64_t shortKey(std::basic_string_view<C> text) {
    if (text.empty() || text.size() > kShortLength)
        return 0;
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = unitOf(text[i]);
        if (u == 0 || u >= 0x80)
            return 0;
        key |= static_cast<std::uint64_t>(u) << (8 * i);
    }
    return key;
}

// `mask` is a power of two less one. The low bits of a product depend only on the low bits of the
// key, the first characters, so the slot is taken from bit 32 up.
std::size_t shortSlot(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// The rules' form of a locator, place by place: which characters each
// place takes, as digits of one number.
constexpr std::uint32_t kOtherLocator = 0x80000000u;
struct LocatorForm {
    std::size_t length = 0; // places
    std::array<std::array<std::int8_t, 128>, 8> digit{};
    std::array<std::array<char, 64>, 8> character{};
    std::array<std::uint32_t, 8> radix{};
    // The first number of each length; begins[n] .. begins[n + 1] - 1 are
    // the locators of n characters.
    std::array<std::uint64_t, 10> begins{};

    // Numbers the locators of each length after all shorter ones. If the first two places took 18
    // characters each, one character would give 1 to 18, two would give 19 to 342, and begins[3]
    // would be 343.
    LocatorForm() {
        const ContestRules& rules = contestRules();
        const std::size_t places = std::min<std::size_t>(rules.locatorMaxLength, 8);
        begins[1] = 1; // 0 is the empty locator
        std::uint64_t count = 1;
        for (std::size_t i = 0; i < places; ++i) {
            digit[i].fill(-1);
            for (char16_t c = 0x21; c < 0x7F; ++c)
                if (rules.locatorCharOk(i, c) && radix[i] < 64) {
                    digit[i][c] = static_cast<std::int8_t>(radix[i]);
                    character[i][radix[i]++] = static_cast<char>(c);
                }
            if (radix[i] == 0)
                break;
            count *= radix[i];
            // The top bit marks the other locators, so a length whose numbers would reach it is
            // left out of the form, and its texts go through add.
            if (begins[i + 1] + count >= kOtherLocator)
                break;
            begins[i + 2] = begins[i + 1] + count;
            length = i + 1;
        }
    }
    // `id` must be a number in the form and not 0, as the search starts at length 1.
    std::size_t lengthOf(std::uint32_t id) const {
        std::size_t n = 1;
        while (n < length && id >= begins[n + 1])
            ++n;
        return n;
    }
};

const LocatorForm& locatorForm() {
    static const LocatorForm form;
    return form;
}

} // namespace

// Text 0 is the empty one: two equal starts give it length 0. Both tables begin with 64 slots and
// only double, because the masks need a power of two.
Names::Names() : starts_{0, 0}, hashes_{hashOf(TextView())}, bytes_{0}, slots_(64, 0), short_(64) {
    prefix_.push_back(kEmptyName);
    prefixLength_.push_back(0);
    slots_[hashes_[0] & (slots_.size() - 1)] = slotOf(hashes_[0], 0);
}

NameId Names::add(TextView text) {
    return addChars(text);
}

NameId Names::add(std::string_view ascii) {
    return addChars(ascii);
}

// `id` is taken before the push to starts_ raises size(). A prefix length of 0 means that none is
// remembered; prefix answers length 0 before it looks.
NameId Names::store(std::uint32_t hash, const char16_t* units, std::size_t n) {
    const auto id = static_cast<NameId>(size());
    chars_.append(units, n);
    starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
    hashes_.push_back(hash);
    bytes_.push_back(0);
    prefix_.push_back(id);
    prefixLength_.push_back(0);
    return id;
}

template <class C> NameId Names::addShort(std::basic_string_view<C> text, std::uint64_t key) {
    const std::size_t mask = short_.size() - 1;
    std::size_t slot = shortSlot(key, mask);
    for (; short_[slot].id != 0; slot = (slot + 1) & mask)
        if (short_[slot].key == key)
            return short_[slot].id - 1;
    char16_t units[kShortLength];
    for (std::size_t i = 0; i < text.size(); ++i)
        units[i] = unitOf(text[i]);
    const NameId id = store(0, units, text.size());
    bytes_[id] = key;
    short_[slot] = {key, id + 1};
    // Keeps the table at most half full, so that the probing always meets an empty slot: with 64
    // slots, the 33rd text doubles it.
    if (2 * ++shortCount_ > short_.size())
        growShort();
    return id;
}

template <class C> NameId Names::addChars(std::basic_string_view<C> text) {
    if (text.empty())
        return kEmptyName;
    if (const std::uint64_t key = shortKey(text))
        return addShort(text, key);
    const std::uint32_t hash = hashOf(text);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots_[slot];
        if (static_cast<std::uint32_t>(entry >> 32) != hash)
            continue;
        const auto id = static_cast<NameId>((entry & 0xFFFFFFFFu) - 1);
        if (sameText(this->text(id), text))
            return id;
    }
    Text units;
    units.reserve(text.size());
    for (C c : text)
        units.push_back(unitOf(c));
    const NameId id = store(hash, units.data(), units.size());
    // `slot` is the empty one where the search ended. It has to be filled before grow, which gives
    // every entry a new place.
    slots_[slot] = slotOf(hash, id);
    // The empty text has a slot and is counted: 64 slots double at 49 entries, the first count
    // above three quarters.
    if (4 * (size() - shortCount_) > 3 * slots_.size())
        grow();
    return id;
}

void Names::grow() {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (NameId id = 0; id < size(); ++id) {
        if (shortKey(text(id)) != 0)
            continue; // in the table of short texts
        std::size_t slot = hashes_[id] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = slotOf(hashes_[id], id);
    }
}

void Names::growShort() {
    std::vector<ShortSlot> old(short_.size() * 2);
    // After the swap `old` holds the filled slots and short_ the empty table of twice the size.
    // The keys are all different, so none is compared below.
    old.swap(short_);
    const std::size_t mask = short_.size() - 1;
    for (const ShortSlot& s : old) {
        if (s.id == 0)
            continue;
        std::size_t slot = shortSlot(s.key, mask);
        while (short_[slot].id != 0)
            slot = (slot + 1) & mask;
        short_[slot] = s;
    }
}

NameId Names::prefix(NameId id, std::size_t length) {
    if (length == 0)
        return kEmptyName;
    if (text(id).size() <= length)
        return id;
    if (prefixLength_[id] == length)
        return prefix_[id];
    // A copy, so that the argument of add does not point into chars_, which add may extend and
    // move.
    const Text head(text(id).substr(0, length));
    const NameId p = add(TextView(head));
    prefix_[id] = p;
    prefixLength_[id] = static_cast<std::uint8_t>(length);
    return p;
}

// Reads the characters as digits, the first the highest. If the first two places took A to R, "JO"
// would be 9 * 18 + 14 = 176, and its number begins[2] + 176 = 195. One character outside the form
// sends the whole text to add.
template <class C> LocatorId Names::locatorOf(std::basic_string_view<C> upper) {
    if (upper.empty())
        return kNoLocator;
    const LocatorForm& form = locatorForm();
    if (upper.size() <= form.length) {
        std::uint64_t value = 0;
        bool inForm = true;
        for (std::size_t i = 0; i < upper.size() && inForm; ++i) {
            const char16_t u = unitOf(upper[i]);
            const int d = u < 0x80 ? form.digit[i][u] : -1;
            inForm = d >= 0;
            value = value * form.radix[i] + static_cast<std::uint64_t>(d);
        }
        if (inForm)
            return static_cast<LocatorId>(form.begins[upper.size()] + value);
    }
    return static_cast<LocatorId>(kOtherLocator | add(upper));
}

LocatorId Names::locator(TextView upper) {
    return locatorOf(upper);
}

LocatorId Names::locator(std::string_view upper) {
    return locatorOf(upper);
}

std::size_t Names::locatorSize(LocatorId locator) const {
    const auto id = static_cast<std::uint32_t>(locator);
    if (id == 0)
        return 0;
    if (id & kOtherLocator)
        return text(id & ~kOtherLocator).size();
    return locatorForm().lengthOf(id);
}

LocatorId Names::locatorPrefix(LocatorId locator, std::size_t length) {
    const auto id = static_cast<std::uint32_t>(locator);
    if (length == 0 || id == 0)
        return kNoLocator;
    if (id & kOtherLocator) {
        const NameId name = id & ~kOtherLocator;
        if (text(name).size() <= length)
            return locator;
        // The shortened text can be in the rules' form though the whole was not, so it goes
        // through locator again and gets the number it would have by itself.
        return this->locator(text(prefix(name, length)));
    }
    const LocatorForm& form = locatorForm();
    const std::size_t n = form.lengthOf(id);
    if (n <= length)
        return locator;
    std::uint64_t value = id - form.begins[n];
    // Each division drops the last place: 176 / 18 = 9 leaves "J" of "JO", and begins[1] + 9 = 10
    // is its number.
    for (std::size_t i = n; i > length; --i)
        value /= form.radix[i - 1];
    return static_cast<LocatorId>(form.begins[length] + value);
}

Text Names::locatorText(LocatorId locator) const {
    const auto id = static_cast<std::uint32_t>(locator);
    if (id == 0)
        return {};
    if (id & kOtherLocator)
        return Text(text(id & ~kOtherLocator));
    const LocatorForm& form = locatorForm();
    const std::size_t n = form.lengthOf(id);
    Text out(n, u' ');
    std::uint64_t value = id - form.begins[n];
    // The remainder is the last place, so the text is filled from its end: 176 % 18 = 14 is "O",
    // then 9 is "J".
    for (std::size_t i = n; i > 0; --i) {
        out[i - 1] = static_cast<char16_t>(form.character[i - 1][value % form.radix[i - 1]]);
        value /= form.radix[i - 1];
    }
    return out;
}

void Names::appendLocator(std::string& out, LocatorId locator) const {
    const auto id = static_cast<std::uint32_t>(locator);
    if (id & kOtherLocator) {
        appendPrintable(out, text(id & ~kOtherLocator));
        return;
    }
    const LocatorForm& form = locatorForm();
    const std::size_t n = id == 0 ? 0 : form.lengthOf(id);
    // Eight are enough, as the form has at most eight places. Its characters are printable ASCII
    // by construction, so they skip appendPrintable; the empty locator appends nothing.
    char chars[8];
    std::uint64_t value = n == 0 ? 0 : id - form.begins[n];
    for (std::size_t i = n; i > 0; --i) {
        chars[i - 1] = form.character[i - 1][value % form.radix[i - 1]];
        value /= form.radix[i - 1];
    }
    out.append(chars, n);
}

} // namespace kvist::committee
