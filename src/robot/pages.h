// The robot's pages: plain HTML in Swedish, without scripts, that a screen
// reader can follow (a language, one main part, headings in order, labels
// on every control, tables with their headings, the answer to an upload
// announced). Every text from outside is escaped on its way in.
#pragma once

#include "robot/log_verdict.h"
#include "robot/settings.h"
#include "robot/store.h"

#include <optional>
#include <string>
#include <vector>

namespace kvist::robot {

// The pages' paths.
inline constexpr char kUploadPath[] = "/";
inline constexpr char kSendPath[] = "/skicka";
inline constexpr char kReceivedPath[] = "/mottagna";
inline constexpr char kResultsPath[] = "/resultat.html";
inline constexpr char kStylePath[] = "/stil.css";
inline constexpr char kCommitteePath[] = "/kommitte";
inline constexpr char kSignInPath[] = "/kommitte/logga-in";
inline constexpr char kSignOutPath[] = "/kommitte/logga-ut";
inline constexpr char kLogsZipPath[] = "/kommitte/loggar.zip";
inline constexpr char kRunCheckPath[] = "/kommitte/kontrollera";
inline constexpr char kCheckFilesPath[] = "/kommitte/kontroll/";
inline constexpr char kPublishPath[] = "/kommitte/publicera";
// The form's file field.
inline constexpr char kLogField[] = "logg";
inline constexpr char kTokenField[] = "token";

std::string styleSheet();

// The operator's page: the form, and until when logs are taken.
std::string uploadPage(const RobotSettings& settings, Clock::time_point now);

struct Receipt {
    AddedUpload added;
    Clock::time_point received;
    LogVerdict verdict;
};
std::string receiptPage(const Receipt& receipt);

// An upload or a request that was turned away: the reason, and what to do.
std::string refusalPage(const std::string& heading, const std::string& message);

std::string receivedPage(const std::vector<ReceivedLog>& logs);

// The committee's pages.
std::string signInPage(const std::optional<std::string>& message, bool open);

struct CommitteeView {
    long long uploads = 0;
    std::size_t calls = 0;
    std::optional<Clock::time_point> lastCheck;
    const CheckRun* lastRun = nullptr;
    std::optional<Clock::time_point> publishedAt;
    std::optional<std::string> message; // what the last action did
};
std::string committeePage(const CommitteeView& view);

std::string notFoundPage();
std::string errorPage();

} // namespace kvist::robot
