// Fixture logs of the check and score tests, read as the program reads a log
// file (Windows-1252, CR LF).
#pragma once

#include "core/log_file.h"
#include "core/text.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kvist::testing {

inline std::string fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(KVIST_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Text fixtureText(const std::string& name) {
    return decodeLogFile(fixtureBytes(name));
}

} // namespace kvist::testing
