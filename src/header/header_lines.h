// The Cabrillo header that a new log starts with, and the rules for the
// dialog's values that go into it.
#pragma once

#include "core/text.h"

#include <vector>

namespace kvist {

// The dialog's values, as the header takes them.
struct HeaderValues {
    Text callsign; // as typed, not trimmed
    Text category;
    Text overlay;
    Text claimedScore;
    Text club; // after clubTextForHeader
    Text contest;
    Text name;
    Text address1, address2, address3, address4;
    Text operators; // as typed; the header trims it
    // The soapbox as its lines are shown; only the first 11 count.
    std::vector<Text> soapbox;
};

// The header lines in their order: 14 to 25 lines, from "START-OF-LOG: 2.0"
// to the last SOAPBOX line. Address lines 3 and 4 and soapbox lines 3 to 11
// appear only when not empty.
std::vector<Text> headerLines(const HeaderValues& v);

// A club text needs " - " with at least four characters in front of it.
bool clubTextValid(TextView club);

// Club texts are written with the club call sign in capitals: a-z in the
// first six characters become A-Z, unless the text starts with exactly
// "Ingen", the item for no club.
Text clubTextForHeader(TextView club);

} // namespace kvist
