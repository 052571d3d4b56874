#include "keying/morse_timing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kvist {

namespace {

struct Sign {
    char c;
    const char* code;
};

// The signs keyers send: letters, digits and the usual punctuation.
constexpr std::array kSigns{
    Sign{'A', ".-"},     Sign{'B', "-..."},    Sign{'C', "-.-."},   Sign{'D', "-.."},
    Sign{'E', "."},      Sign{'F', "..-."},    Sign{'G', "--."},    Sign{'H', "...."},
    Sign{'I', ".."},     Sign{'J', ".---"},    Sign{'K', "-.-"},    Sign{'L', ".-.."},
    Sign{'M', "--"},     Sign{'N', "-."},      Sign{'O', "---"},    Sign{'P', ".--."},
    Sign{'Q', "--.-"},   Sign{'R', ".-."},     Sign{'S', "..."},    Sign{'T', "-"},
    Sign{'U', "..-"},    Sign{'V', "...-"},    Sign{'W', ".--"},    Sign{'X', "-..-"},
    Sign{'Y', "-.--"},   Sign{'Z', "--.."},    Sign{'0', "-----"},  Sign{'1', ".----"},
    Sign{'2', "..---"},  Sign{'3', "...--"},   Sign{'4', "....-"},  Sign{'5', "....."},
    Sign{'6', "-...."},  Sign{'7', "--..."},   Sign{'8', "---.."},  Sign{'9', "----."},
    Sign{'/', "-..-."},  Sign{'?', "..--.."},  Sign{'.', ".-.-.-"}, Sign{',', "--..--"},
    Sign{'=', "-...-"},  Sign{'+', ".-.-."},   Sign{'-', "-....-"}, Sign{'(', "-.--."},
    Sign{')', "-.--.-"}, Sign{'\'', ".----."}, Sign{':', "---..."}, Sign{'"', ".-..-."},
    Sign{'@', ".--.-."}, Sign{'!', "-.-.--"},  Sign{'&', ".-..."},  Sign{';', "-.-.-."},
};

const char* codeOf(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Sign& s : kSigns)
        if (s.c == upper)
            return s.code;
    return nullptr;
}

// A sign's own units: its elements and the gaps between them.
std::int64_t signUnits(const char* code) {
    std::int64_t units = 0;
    for (const char* e = code; *e; ++e)
        units += (*e == '.' ? 1 : 3) + 1;
    return units - 1;
}

} // namespace

std::int64_t morseUnits(std::string_view text) {
    std::int64_t units = 0;
    bool afterSign = false; // the last thing counted was a sign and its gap
    bool gap = false;       // a word gap is owed before the next sign
    for (const char c : text) {
        const char* code = codeOf(c);
        if (!code) {
            gap = afterSign || gap;
            continue;
        }
        if (gap)
            units += 4; // a word gap is 7: 3 were counted after the sign
        gap = false;
        units += signUnits(code) + 3;
        afterSign = true;
    }
    if (gap)
        units += 4;
    return units;
}

std::int64_t morseMilliseconds(std::string_view text, int wpm) {
    return morseUnits(text) * 1200 / std::max(wpm, 1);
}

} // namespace kvist
