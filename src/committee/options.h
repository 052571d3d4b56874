// The command line of kvistlogg-check.
#pragma once

#include "committee/results.h"

#include <optional>
#include <string>
#include <vector>

namespace kvist::committee {

struct Options {
    std::vector<std::string> inputs; // files and folders
    std::string outputFolder = "resultat";
    // Of two logs with one call, the one to use (a file name or path).
    std::vector<std::string> preferred;
    Settings settings;
};

struct ParsedArguments {
    Options options;
    bool help = false;
    bool version = false;
    // Set on wrong usage: what was wrong, in one line.
    std::optional<std::string> error;
};

// The arguments after the program's name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

std::string helpText();
std::string versionText();

} // namespace kvist::committee
