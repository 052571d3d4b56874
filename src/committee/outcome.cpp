/*
 * Ties each outcome to its key and its Swedish name through one table indexed by the enum's value,
 * and builds the sets of outcomes that count.
 */
#include "committee/outcome.h"

namespace kvist::committee {

namespace {

struct Names {
    std::string_view key;
    const char16_t* name;
};

// Rows stand in the order of the enum. A swapped row would compile and give two outcomes each
// other's key and name.
constexpr std::array<Names, kOutcomeCount> kNames = {{
    {"unreadable", u"Oläslig rad"},
    {"outside-period", u"Utanför testet"},
    {"wrong-mode", u"Fel trafiksätt"},
    {"duplicate", u"Dubblett"},
    {"confirmed", u"Bekräftad"},
    {"busted-exchange", u"Fel meddelande"},
    {"uncheckable", u"Kan inte kontrolleras"},
    {"busted-call", u"Fel anrop"},
    {"not-in-log", u"Saknas i loggen"},
    {"unverified", u"Ej kontrollerad"},
    {"unique", u"Unik"},
}};

} // namespace

std::string_view outcomeKey(Outcome o) {
    return kNames[indexOf(o)].key;
}

std::optional<Outcome> outcomeFromKey(std::string_view key) {
    for (Outcome o : kAllOutcomes)
        if (kNames[indexOf(o)].key == key)
            return o;
    return std::nullopt;
}

Text outcomeName(Outcome o) {
    return kNames[indexOf(o)].name;
}

StandingOutcomes::StandingOutcomes()
    : StandingOutcomes(
          {Outcome::Confirmed, Outcome::Uncheckable, Outcome::Unverified, Outcome::Unique}) {}

// stands_ starts all false, so outcomes not listed do not count.
StandingOutcomes::StandingOutcomes(std::initializer_list<Outcome> outcomes) {
    for (Outcome o : outcomes)
        set(o, true);
}

} // namespace kvist::committee
