/*
 * Turns the text of a settings file into a RobotSettings and, beside it, a list of everything
 * wrong in the text. readSettings takes one line at a time, looks its key up in a table of small
 * functions, and lets the function found either store the checked value or return the reason it is
 * wrong. A bad line adds an error and reading goes on, so one pass reports them all. parseUtc and
 * utcText stand apart from the table: they read and write times in UTC, and the deadline goes
 * through the first.
 */
#include "robot/settings.h"

#include "core/calendar.h"
#include "core/text.h"

#include <charconv>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>

namespace kvist::robot {

namespace {

// Stripping '\r' too lets a file with Windows line ends read the same, since getline leaves that
// character on the line.
std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// The whole text must be the number: from_chars skips no blanks and takes no '+', and the end
// check refuses "80x". Both bounds are included, and a value too large for long long comes back in
// `ec`.
std::optional<long long> wholeNumber(const std::string& s, long long low, long long high) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<bool> yesNo(const std::string& s) {
    if (s == "ja" || s == "yes" || s == "true" || s == "1")
        return true;
    if (s == "nej" || s == "no" || s == "false" || s == "0")
        return false;
    return std::nullopt;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

// Takes exactly "2025-03-01T12:30", with a blank in place of the T and a final Z both allowed;
// seconds are refused. The length is checked first, which keeps the fixed positions below inside
// the text.
std::optional<Clock::time_point> parseUtc(const std::string& text) {
    std::string t = text;
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z'))
        t.pop_back();
    if (t.size() != 16 || (t[10] != 'T' && t[10] != ' ') || t[13] != ':')
        return std::nullopt;
    const std::optional<CalendarDate> date = readIsoDate(fromUtf8(t.substr(0, 10)));
    const std::optional<long long> hh = wholeNumber(t.substr(11, 2), 0, 23);
    const std::optional<long long> mm = wholeNumber(t.substr(14, 2), 0, 59);
    if (!date || !hh || !mm || date->month < 1 || date->month > 12 || date->day < 1 ||
        date->day > daysInMonth(date->year, date->month))
        return std::nullopt;
    // Minutes since the clock's epoch, so dayNumber must count from that same day: 01:30 on day 1
    // gives 1440 + 60 + 30 = 1530.
    const long long minutes = dayNumber(*date) * 24 * 60 + *hh * 60 + *mm;
    return Clock::time_point(std::chrono::minutes(minutes));
}

std::string utcText(Clock::time_point t, bool seconds) {
    const std::time_t s = Clock::to_time_t(t);
    std::tm tm{};
    // gmtime_r fills the caller's own struct, so requests served side by side cannot overwrite
    // each other's time.
    gmtime_r(&s, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, seconds ? "%Y-%m-%d %H:%M:%S UTC" : "%Y-%m-%d %H:%M UTC",
                  &tm);
    return buffer;
}

// The settings come back even when there are errors, with the failed keys left unset or at their
// earlier value, so the caller must look at `errors` first. When a key is repeated, the later line
// wins.
SettingsReading readSettings(const std::string& text, const std::string& fileName,
                             const std::string& stateDirectory) {
    SettingsReading r;
    RobotSettings& s = r.settings;
    s.dataFolder = stateDirectory;

    // What each key does with its value: the reason it is wrong, or nothing.
    using Apply = std::function<std::optional<std::string>(const std::string&)>;
    // The inner function outlives this call, so it copies the bounds and `set`; `set` itself still
    // refers to `s`, which lives as long as the table.
    auto number = [](long long low, long long high, auto set) {
        return [=](const std::string& v) -> std::optional<std::string> {
            const std::optional<long long> n = wholeNumber(v, low, high);
            if (!n)
                return "ska vara ett heltal från " + std::to_string(low) + " till " +
                       std::to_string(high);
            set(*n);
            return std::nullopt;
        };
    };
    auto flag = [](bool& into) {
        return [&into](const std::string& v) -> std::optional<std::string> {
            const std::optional<bool> b = yesNo(v);
            if (!b)
                return "ska vara ja eller nej";
            into = *b;
            return std::nullopt;
        };
    };
    const std::map<std::string, Apply> keys = {
        {"listen",
         [&](const std::string& v) -> std::optional<std::string> {
             // The last colon splits off the port, so "[::1]:8080" gives the host "::1", without
             // its brackets, and port 8080. Port 0 is allowed and makes bind() take any free port.
             const std::size_t colon = v.rfind(':');
             std::string host = colon == std::string::npos ? v : v.substr(0, colon);
             if (host.size() > 2 && host.front() == '[' && host.back() == ']')
                 host = host.substr(1, host.size() - 2);
             const std::optional<long long> port = colon == std::string::npos
                                                       ? std::nullopt
                                                       : wholeNumber(v.substr(colon + 1), 0, 65535);
             if (host.empty() || !port)
                 return "ska vara ADRESS:PORT, till exempel 127.0.0.1:8080";
             s.host = host;
             s.port = static_cast<int>(*port);
             return std::nullopt;
         }},
        {"data",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.empty() || v.front() != '/')
                 return "ska vara en hel sökväg till en mapp";
             s.dataFolder = v;
             return std::nullopt;
         }},
        {"token",
         [&](const std::string& v) -> std::optional<std::string> {
             if (v.size() < kMinTokenLength)
                 return "är för kort: minst " + std::to_string(kMinTokenLength) + " tecken";
             // The cast keeps bytes above 0x7F, as in UTF-8 letters, from counting as negative and
             // so as control characters where char is signed.
             for (char c : v)
                 if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
                     return "får inte innehålla blanksteg eller styrtecken";
             s.token = v;
             return std::nullopt;
         }},
        {"deadline",
         [&](const std::string& v) -> std::optional<std::string> {
             // A value that cannot be read also clears a deadline set by an earlier line.
             s.deadline = parseUtc(v);
             if (!s.deadline)
                 return "ska vara en tid i UTC: ÅÅÅÅ-MM-DDTHH:MM";
             return std::nullopt;
         }},
        {"check",
         [&](const std::string& v) -> std::optional<std::string> {
             s.checkOptions = words(v);
             return std::nullopt;
         }},
        {"max_upload_kb",
         number(1, 64 * 1024,
                [&](long long n) { s.maxUploadBytes = static_cast<std::size_t>(n) * 1024; })},
        {"uploads_per_minute",
         number(1, 10000, [&](long long n) { s.uploadsPerMinute = static_cast<int>(n); })},
        {"sign_ins_per_minute",
         number(1, 100, [&](long long n) { s.signInsPerMinute = static_cast<int>(n); })},
        {"threads", number(1, 256, [&](long long n) { s.threads = static_cast<int>(n); })},
        {"behind_proxy", flag(s.behindProxy)},
        {"secure_cookie", flag(s.secureCookie)},
        {"log_requests", flag(s.logRequests)},
    };

    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the file.
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        std::string content = trimmed(line);
        if (content.empty() || content[0] == '#')
            continue;
        // Only the first '=' separates, so a value may hold more of them: "token = a=b" has the
        // value "a=b". A '#' after the start of the line likewise belongs to the value.
        const std::size_t eq = content.find('=');
        if (eq == std::string::npos) {
            r.errors.push_back(where + "raden saknar \"=\"");
            continue;
        }
        const std::string key = trimmed(content.substr(0, eq));
        const std::string value = trimmed(content.substr(eq + 1));
        const auto it = keys.find(key);
        // An unknown key is an error, so that a misspelt one does not quietly leave its default in
        // force.
        if (it == keys.end()) {
            r.errors.push_back(where + "okänd inställning \"" + key + "\"");
            continue;
        }
        if (std::optional<std::string> wrong = it->second(value))
            r.errors.push_back(where + key + " " + *wrong);
    }
    // Checked after the last line, because the folder may come from either `stateDirectory` or a
    // data line; no single line is to blame, so the message carries no number.
    if (s.dataFolder.empty())
        r.errors.push_back(fileName + ": data saknas: robotens mapp (till exempel data = "
                                      "/var/lib/kvistlogg-robot)");
    return r;
}

} // namespace kvist::robot
