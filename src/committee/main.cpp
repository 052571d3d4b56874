// kvistlogg-check: the contest committee's check of all the logs of a test.
#include "committee/options.h"
#include "committee/run.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

using namespace kvist::committee;

// One line on the terminal, rewritten in place, at most ten times a second.
class TerminalProgress : public Progress {
  public:
    void update(std::string_view stage, std::size_t done, std::size_t total) override {
        const auto now = std::chrono::steady_clock::now();
        // A new stage and the last step are shown at once. Without these exceptions a short stage
        // might never appear, or the count might stop short of the total.
        if (stage == stage_ && done != total && now - shown_ < std::chrono::milliseconds(100))
            return;
        stage_ = stage;
        shown_ = now;
        std::string line = "\r" + stage_ + " " + std::to_string(done) + "/" + std::to_string(total);
        clear(line.size());
        std::fputs(line.c_str(), stderr);
        width_ = line.size();
        std::fflush(stderr);
    }
    // Blanks the line and leaves the cursor at its start, so that what is printed next does not
    // mix with old progress.
    void finish() override {
        clear(0);
        std::fputs("\r", stderr);
        std::fflush(stderr);
        width_ = 0;
    }

  private:
    void clear(std::size_t nextWidth) {
        // Only a shorter line needs blanking, as a longer one covers the old text.
        if (width_ > nextWidth)
            std::fputs(("\r" + std::string(width_, ' ')).c_str(), stderr);
    }
    std::string stage_;
    std::chrono::steady_clock::time_point shown_{};
    // Bytes last written, counting the leading "\r"; 0 when no progress is showing.
    std::size_t width_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedArguments parsed = parseArguments(arguments);
    // Errors go before help and version, so "--help" beside an unknown option still ends with
    // kExitUsage.
    if (parsed.error) {
        std::cerr << "kvistlogg-check: " << *parsed.error << "\n"
                  << "Skriv \"kvistlogg-check --help\" för hjälp.\n";
        return kExitUsage;
    }
    if (parsed.help) {
        std::cout << helpText();
        return kExitOk;
    }
    if (parsed.version) {
        std::cout << versionText();
        return kExitOk;
    }
    TerminalProgress terminal;
    // Progress goes to stderr, so it is still shown when stdout is sent to a file, and left out
    // when stderr is not a terminal.
    Progress* progress = ::isatty(STDERR_FILENO) ? &terminal : nullptr;
    const int status = runCommittee(parsed.options, std::cout, std::cerr, progress);
    std::cout.flush();
    return status;
}
