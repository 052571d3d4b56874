/*
 * Builds the club items on first use and hands out the same list from then on. The no-club item
 * goes in front, so the call at array position n becomes item n + 1, and that item number is what
 * a profile stores.
 */
#include "header/club_list.h"

namespace kvist {

namespace {

// SK2AT, at position 15, is item 16, the number the example profile holds. An entry put in or
// taken out before it would make stored profiles point to another club.
constexpr const char16_t* kClubCalls[] = {
    u"SA5HF",  u"SK0BU",  u"SK0CC", u"SK0CJ",  u"SK0CT",  u"SK0HB",  u"SK0MK", u"SK0MM", u"SK0MT",
    u"SK0PR",  u"SK0PT",  u"SK0QO", u"SK0RVH", u"SK0UX",  u"SK1BL",  u"SK2AT", u"SK2AU", u"SK2AZ",
    u"SK2GJ",  u"SK2HG",  u"SK2KW", u"SK2LY",  u"SK2QG",  u"SK2TP",  u"SK2VY", u"SK3BG", u"SK3BP",
    u"SK3EK",  u"SK3GA",  u"SK3GK", u"SK3GM",  u"SK3IK",  u"SK3JR",  u"SK3LH", u"SK3SN", u"SK3VJ",
    u"SK4AO",  u"SK4AV",  u"SK4BW", u"SK4BX",  u"SK4DM",  u"SK4EA",  u"SK4IL", u"SK4KO", u"SK4RL",
    u"SK4UH",  u"SK4UW",  u"SK4WV", u"SK5AA",  u"SK5AS",  u"SK5BE",  u"SK5BN", u"SK5CG", u"SK5DB",
    u"SK5EW",  u"SK5JV",  u"SK5LW", u"SK5RO",  u"SK5RTG", u"SK5SK",  u"SK5SM", u"SK5SU", u"SK5UM",
    u"SK5WB",  u"SK5WR",  u"SK6AG", u"SK6AW",  u"SK6BA",  u"SK6BH",  u"SK6CF", u"SK6CM", u"SK6DW",
    u"SK6DZ",  u"SK6GB",  u"SK6GO", u"SK6GX",  u"SK6HD",  u"SK6IF",  u"SK6KY", u"SK6LK", u"SK6LL",
    u"SK6NL",  u"SK6NP",  u"SK6QW", u"SK6SJ",  u"SK6SP",  u"SK6VA",  u"SK6WW", u"SK7AX", u"SK7BQ",
    u"SK7BT",  u"SK7CA",  u"SK7CE", u"SK7CN",  u"SK7DD",  u"SK7DI",  u"SK7GC", u"SK7HR", u"SK7HW",
    u"SK7IJ",  u"SK7IZ",  u"SK7JC", u"SK7JD",  u"SK7MO",  u"SK7MQ",  u"SK7NY", u"SK7OA", u"SK7OL",
    u"SK7RA",  u"SK7YX",  u"SL0ZG", u"SL0ZS",  u"SL0ZZF", u"SL1ZXK", u"SL2ET", u"SL2ZA", u"SL4CM",
    u"SL5ZXR", u"SL5ZZO", u"SL6ZK",
};

std::vector<Text> makeClubList() {
    std::vector<Text> items;
    items.reserve(std::size(kClubCalls) + 1);
    items.emplace_back(u"Ingen  - Ej angett någon klubb");
    // The number equals the item's index: SK0BU, item 2, reads "SK0BU  - Radioklubb 2".
    int number = 1;
    for (const char16_t* call : kClubCalls) {
        const Text c(call);
        // This one item has always had a single blank before its dash.
        const Text head = c == u"SK3EK" ? c : padRight(c, 6);
        // The names are neutral placeholders; a club that misses its own name
        // can still write it in the soapbox.
        items.push_back(head + u" - Radioklubb " + toText(number++));
    }
    return items;
}

} // namespace

const std::vector<Text>& clubList() {
    // Built once, at the first call; the returned reference stays valid while the program runs.
    static const std::vector<Text> items = makeClubList();
    return items;
}

} // namespace kvist
