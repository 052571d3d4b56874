// Every call from the robot into the committee's code is in this file.
#include "robot/log_verdict.h"

#include "committee/input_files.h"
#include "committee/log_judgement.h"
#include "committee/options.h"
#include "committee/output_text.h"
#include "committee/reports.h"
#include "committee/results.h"
#include "committee/run.h"
#include "committee/station_log.h"
#include "core/contest_rules.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace kvist::robot {

namespace fs = std::filesystem;
using namespace kvist::committee;

namespace {

// The name a log is read under when it is judged alone: one that names no
// call, so that no file name can be said to disagree with the log.
constexpr char16_t kLoneName[] = u"logg";

// Escapes nothing for HTML: printable() runs before the conversion, which is what lets the header
// promise printable UTF-8 in a LogVerdict. Texts taken from a log should pass through here before
// they enter a verdict.
std::string utf8(TextView t) {
    return toUtf8(printable(t));
}

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, not an error.
std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Defined here and only declared in the header, so that users of CommitteeCheck need none of the
// committee's headers.
struct CommitteeCheck::Options {
    std::vector<std::string> words;
    Settings settings;
};

// Parses the options as a full command line with one made-up input, "loggar", after the "--".
// Since that input is the robot's own, a count other than one means the options named logs
// themselves: with "--tolerance 3" the list holds only "loggar", with a further file name it holds
// two.
std::optional<std::string> CommitteeCheck::optionsProblem(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.push_back("--");
    arguments.push_back("loggar");
    const ParsedArguments parsed = parseArguments(arguments);
    if (parsed.error)
        return *parsed.error;
    if (parsed.help || parsed.version)
        return std::string("--help och --version hör inte hit");
    if (parsed.options.inputs.size() != 1 ||
        parsed.options.outputFolder != committee::Options{}.outputFolder ||
        !parsed.options.preferred.empty())
        return std::string("loggarna, --output och --prefer väljer roboten själv");
    return std::nullopt;
}

// Takes the settings from the same made-up command line as optionsProblem, but does not look at
// the parser's error. The options should therefore have passed optionsProblem first, as
// loadSettings in main.cpp sees to.
CommitteeCheck::CommitteeCheck(const std::vector<std::string>& options)
    : options_(std::make_unique<Options>()) {
    options_->words = options;
    std::vector<std::string> arguments = options;
    arguments.push_back("--");
    arguments.push_back("loggar");
    options_->settings = parseArguments(arguments).options.settings;
}

// The destructor and the moves must stand after the definition of Options: unique_ptr needs the
// complete type to delete it.
CommitteeCheck::~CommitteeCheck() = default;
CommitteeCheck::CommitteeCheck(CommitteeCheck&&) noexcept = default;
CommitteeCheck& CommitteeCheck::operator=(CommitteeCheck&&) noexcept = default;

// A refusal returns at once and leaves the other fields at their defaults, so callers should look
// at refusal before anything else in the verdict.
LogVerdict CommitteeCheck::judge(std::string_view bytes) const {
    LogVerdict v;
    JudgeOptions judging;
    // The same mode, period and tolerance as runAll hands over with the whole settings, so the
    // receipt and the later run judge by the same rules.
    judging.mode = options_->settings.mode;
    judging.period = options_->settings.period;
    judging.toleranceMinutes = options_->settings.toleranceMinutes;
    const LogJudgement j = judgeLog(bytes, kLoneName, judging);
    if (j.notALog) {
        v.refusal = "Filen är ingen logg: " + utf8(*j.notALog) + ".";
        return v;
    }
    // Tested before callOk, so that a missing call gets its own message and not one that quotes an
    // empty call.
    if (j.call.empty()) {
        v.refusal = "Loggen säger inte vilken station den är från: CALLSIGN saknas.";
        return v;
    }
    if (!contestRules().callOk(j.call)) {
        v.refusal = "CALLSIGN \"" + utf8(j.call) + "\" är ingen anropssignal.";
        return v;
    }
    v.call = utf8(j.call);
    v.category = utf8(j.category);
    for (const CheckFinding& m : j.messages)
        v.problems.push_back(m.line > 0 ? "Rad " + std::to_string(m.line) + ": " + utf8(m.message)
                                        : utf8(m.message));
    v.qsoLines = j.qsoLines;
    v.qsos = j.claimed.qsos();
    v.multipliers = j.claimed.multipliers();
    v.score = j.claimed.total();
    if (!j.otherTest.empty())
        v.notAcceptedBecause = "rankas inte: " + utf8(j.otherTest);
    else if (!j.placing.problem.empty())
        v.notAcceptedBecause = "kategorin kan inte placeras: " + utf8(j.placing.problem);
    else if (v.qsoLines == 0)
        v.notAcceptedBecause = "loggen har inga QSO-rader";
    // Derived from the reason alone, so the two cannot disagree. The chain above keeps the first
    // reason that applies, and a new ground for not accepting belongs there.
    v.accepted = v.notAcceptedBecause.empty();
    return v;
}

// The names come in the order of the calls, one for each, and runAll pairs them by index. Calls
// that share a stem get a number from 2: three with the stem A give A.log, A-2.log and A-3.log.
std::vector<std::string> CommitteeCheck::logFileNames(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    std::set<std::string> taken;
    for (const std::string& call : calls) {
        const std::string stem = toUtf8(reportFileStem(fromUtf8(call)));
        std::string name = stem + ".log";
        for (int n = 2; !taken.insert(name).second; ++n)
            name = stem + "-" + std::to_string(n) + ".log";
        out.push_back(name);
    }
    return out;
}

CheckRun CommitteeCheck::runAll(const std::vector<LogForCheck>& logs,
                                const fs::path& folder) const {
    CheckRun run;
    std::error_code ec;
    // Clears out the previous run, so that its result files are not read back as if they belonged
    // to this one.
    fs::remove_all(folder, ec);
    const fs::path logFolder = folder / "loggar";
    const fs::path resultFolder = folder / "resultat";
    // Called without an error code, so a folder that cannot be made throws and ends the run before
    // any log is written.
    fs::create_directories(logFolder);
    std::vector<std::string> calls;
    for (const LogForCheck& l : logs)
        calls.push_back(l.call);
    const std::vector<std::string> names = logFileNames(calls);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const fs::path p = logFolder / names[i];
        // The temporary stream is closed at the end of this statement. The file time must be set
        // after that, since a later write would change it again.
        std::ofstream(p, std::ios::binary) << logs[i].bytes;
        // The time it came, as the committee would see an e-mailed file's.
        fs::last_write_time(p, fs::file_time_type::clock::from_sys(logs[i].received), ec);
    }

    committee::Options o;
    o.inputs = {logFolder.string()};
    o.outputFolder = resultFolder.string();
    o.settings = options_->settings;
    std::ostringstream out, err;
    run.status = runCommittee(o, out, err, nullptr);
    // The folders are the robot's; the committee reads the names alone.
    run.output = out.str() + err.str();
    // With the folder /x, "/x/loggar/A.log" becomes "A.log" and "/x/resultat/resultat.html"
    // becomes "resultat/resultat.html". Each search starts over from the beginning until the path
    // is gone.
    for (const auto& [from, to] : {std::pair(logFolder.string() + "/", std::string()),
                                   std::pair(resultFolder.string(), std::string("resultat"))})
        for (std::size_t at; (at = run.output.find(from)) != std::string::npos;)
            run.output.replace(at, from.size(), to);

    // The error-code forms end the loop instead of throwing, so a run that made no result folder
    // simply gives no files.
    for (fs::recursive_directory_iterator it(resultFolder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec))
            run.files.emplace_back(fs::relative(it->path(), resultFolder).generic_string(),
                                   readWhole(it->path()));
    // Directory order is unspecified; sorting the pairs by name gives the committee's page a
    // steady list.
    std::sort(run.files.begin(), run.files.end());
    return run;
}

std::string escapeHtml(std::string_view utf8Text) {
    return html(fromUtf8(utf8Text));
}

} // namespace kvist::robot
