// How long the radio's keyer takes to send a text. Most radios do not say
// when they have finished, so the program works it out from the text and
// the speed, in the units of the PARIS standard: a dot is one unit, a dash
// three, the gap inside a character one, between characters three and
// between words seven. "PARIS " is 50 units, so at `wpm` words per minute a
// unit lasts 1200 / wpm milliseconds.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvist {

// The units `text` takes, with the gap after its last character (the keyer
// is not free before it). Characters without a Morse sign count as a word
// gap, as most keyers leave them out as a space; a run of spaces counts once.
std::int64_t morseUnits(std::string_view text);

// The milliseconds `text` takes at `wpm` (at least 1).
std::int64_t morseMilliseconds(std::string_view text, int wpm);

} // namespace kvist
