#include "committee/names.h"

namespace kvist::committee {

namespace {

template <class C> std::uint32_t hashOf(std::basic_string_view<C> text) {
    std::uint32_t h = kHashBasis;
    for (C c : text) {
        h ^= static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(c));
        h *= 16777619u;
    }
    return h;
}

template <class C> bool sameText(TextView stored, std::basic_string_view<C> text) {
    if (stored.size() != text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (stored[i] != static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(text[i])))
            return false;
    return true;
}

} // namespace

namespace {

std::uint64_t slotOf(std::uint32_t hash, NameId id) {
    return (static_cast<std::uint64_t>(hash) << 32) | (id + 1);
}

} // namespace

Names::Names() : starts_{0, 0}, hashes_{hashOf(TextView())}, slots_(64, 0) {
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

template <class C> NameId Names::addChars(std::basic_string_view<C> text) {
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
    const auto id = static_cast<NameId>(size());
    for (C c : text)
        chars_.push_back(static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(c)));
    starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
    hashes_.push_back(hash);
    prefix_.push_back(id);
    prefixLength_.push_back(0);
    slots_[slot] = slotOf(hash, id);
    if (2 * size() > slots_.size())
        grow();
    return id;
}

void Names::grow() {
    slots_.assign(slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (NameId id = 0; id < size(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = slotOf(hashes_[id], id);
    }
}

NameId Names::prefix(NameId id, std::size_t length) {
    if (length == 0)
        return kEmptyName;
    if (text(id).size() <= length)
        return id;
    if (prefixLength_[id] == length)
        return prefix_[id];
    const Text head(text(id).substr(0, length));
    const NameId p = add(TextView(head));
    prefix_[id] = p;
    prefixLength_[id] = static_cast<std::uint8_t>(length);
    return p;
}

} // namespace kvist::committee
