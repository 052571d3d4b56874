// The preview's fixture logs and call history (tests/data/review), read as
// the program has them once a log is opened: Windows-1252, lines ending in
// '\n'.
#pragma once

#include "core/text.h"
#include "history/call_history.h"
#include "history/history_file.h"

#include <fstream>
#include <sstream>
#include <string>

namespace kvist::review::testing {

inline const std::string kReviewData = KVIST_TEST_DATA "/review/";

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fixture log by its name ("planted.log").
inline Text fixtureLog(const std::string& name) {
    Text text = decodeCp1252(fileBytes(kReviewData + name));
    Text out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (c != u'\r')
            out += c;
    return out;
}

// The committee's call history of the fixtures' test.
inline CallHistory fixtureHistory() {
    return CallHistory(readHistoryFile(kReviewData + "anropshistorik.txt").entries);
}

} // namespace kvist::review::testing
