// The robot's one door to the committee's reading and judging code: what
// kvistlogg-check finds in one log alone, and the committee's whole run over
// the current logs. The robot tells an operator what this says and nothing
// of its own, so that the robot and the committee never disagree.
#pragma once

#include "robot/settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvist::robot {

// One log as the committee judges it before the cross-check. All texts are
// UTF-8 and printable, ready to be escaped.
struct LogVerdict {
    // Why the upload is no log at all (empty, binary, no log lines, no
    // call): it is not kept. Nothing when it is a log.
    std::optional<std::string> refusal;
    std::string call;
    std::string category;
    bool accepted = false;
    std::string notAcceptedBecause; // when not accepted
    // Every problem the committee finds in the log alone, in its order.
    std::vector<std::string> problems;
    std::size_t qsoLines = 0;
    long long qsos = 0;
    long long multipliers = 0;
    long long score = 0; // the claimed score as the committee computes it
};

// A current log, as the committee's run takes it.
struct LogForCheck {
    std::string call;
    std::string bytes;
    Clock::time_point received;
};

struct CheckRun {
    int status = 0;     // kvistlogg-check's exit status
    std::string output; // what it says on the terminal
    // The result files by their names in the output folder
    // ("resultat.html", "rapporter/XZ9K.txt"), as written.
    std::vector<std::pair<std::string, std::string>> files;
};

class CommitteeCheck {
  public:
    // The check's options as kvistlogg-check takes them ("--tolerance 3");
    // what is wrong with them, or nothing. Logs, the output folder and
    // --prefer are the robot's to give and are refused here.
    static std::optional<std::string> optionsProblem(const std::vector<std::string>& options);

    explicit CommitteeCheck(const std::vector<std::string>& options = {});
    ~CommitteeCheck();
    CommitteeCheck(CommitteeCheck&&) noexcept;
    CommitteeCheck& operator=(CommitteeCheck&&) noexcept;

    // The bytes of an upload, judged alone.
    LogVerdict judge(std::string_view bytes) const;

    // The whole check, cross-check and ranking of `logs` (one per call):
    // the logs are written to `folder`/loggar under the robot's names, the
    // results to `folder`/resultat, and then read back.
    CheckRun runAll(const std::vector<LogForCheck>& logs,
                    const std::filesystem::path& folder) const;

    // The file name of each call's log, in the committee's folder and in
    // the zip: the call as the committee names a station's report, ".log".
    static std::vector<std::string> logFileNames(const std::vector<std::string>& calls);

  private:
    struct Options;
    std::unique_ptr<Options> options_;
};

// UTF-8 text for an HTML page: printable, & < > " ' as references.
std::string escapeHtml(std::string_view utf8);

} // namespace kvist::robot
