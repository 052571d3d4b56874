#include "robot/server.h"

#include "robot/log_verdict.h"
#include "robot/pages.h"
#include "robot/rate_limit.h"
#include "robot/zip_writer.h"

#include <httplib.h>

#include <cstdio>
#include <map>
#include <sys/random.h>
#include <sys/socket.h>

namespace kvist::robot {

namespace {

using Steady = std::chrono::steady_clock;

constexpr char kHtml[] = "text/html; charset=utf-8";
// The operator's and the committee's pages: nothing but their own style
// sheet and forms, never inside another site's frame.
constexpr char kPagePolicy[] = "default-src 'none'; style-src 'self'; form-action 'self'; "
                               "frame-ancestors 'none'; base-uri 'none'";
// The committee tool's page carries its style inline and has no forms.
constexpr char kResultPolicy[] = "default-src 'none'; style-src 'unsafe-inline'; "
                                 "form-action 'none'; frame-ancestors 'none'; base-uri 'none'";
constexpr char kSessionCookie[] = "kvist_kommitte";
constexpr auto kSessionLife = std::chrono::hours(8);
// Room for the form around the file: the boundaries and the part's headers.
constexpr std::size_t kFormEnvelope = 16 * 1024;
// The largest body of any other request (the committee's small forms).
constexpr std::size_t kSmallBody = 8 * 1024;

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
        if (n <= 0)
            throw std::runtime_error("getrandom");
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : raw) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Equal texts, in a time that depends on the length of `given` alone, not
// on how much of the secret it gets right.
bool sameSecret(const std::string& secret, const std::string& given) {
    if (secret.empty())
        return false;
    unsigned char diff = secret.size() == given.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(secret[i % secret.size()] ^ given[i]);
    return diff == 0;
}

// A text from a request as it may go into the robot's own log: printable
// ASCII, at most 200 characters.
std::string loggable(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 200))
        out += c >= 0x20 && c < 0x7F ? c : '?';
    return out;
}

std::string cookieValue(const httplib::Request& req, const std::string& name) {
    const std::string header = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(';', at);
        if (end == std::string::npos)
            end = header.size();
        std::string part = header.substr(at, end - at);
        const std::size_t first = part.find_first_not_of(' ');
        part = first == std::string::npos ? std::string() : part.substr(first);
        if (part.rfind(name + "=", 0) == 0)
            return part.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

// One line in the robot's own log (the journal under systemd), written at
// once so that lines of requests served side by side never mix.
void logLine(const std::string& line) {
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

void setPage(httplib::Response& res, int status, const std::string& html) {
    res.status = status;
    res.set_content(html, kHtml);
}

} // namespace

struct RobotServer::Impl {
    RobotSettings settings;
    Store& store;
    Now now;
    CommitteeCheck check;
    RateLimit uploads;
    RateLimit signIns;
    httplib::Server http;
    int port = -1;
    int listening = -1; // the socket that takes the connections

    struct Session {
        Steady::time_point expires;
        std::optional<std::string> message; // shown once on the committee's page
    };
    std::mutex sessionsMutex;
    std::map<std::string, Session> sessions;

    // The committee's last run, served from memory.
    std::mutex runMutex;
    std::optional<CheckRun> lastRun;
    std::optional<Clock::time_point> lastRunAt;
    std::mutex running; // one run at a time

    Impl(const RobotSettings& s, Store& st, Now n)
        : settings(s), store(st), now(std::move(n)), check(s.checkOptions),
          uploads(s.uploadsPerMinute), signIns(s.signInsPerMinute) {}

    // The sender: the connection's address, or the web server's word for it
    // when the robot stands behind one on this computer.
    std::string sender(const httplib::Request& req) const {
        const bool loopback = req.remote_addr == "127.0.0.1" || req.remote_addr == "::1";
        if (settings.behindProxy && loopback && req.has_header("X-Real-IP"))
            return req.get_header_value("X-Real-IP");
        return req.remote_addr;
    }

    bool deadlinePassed() const { return settings.deadline && now() >= *settings.deadline; }

    // What a request's head says against it, before its body is read: the
    // status and the page, or 0.
    int refuseByHead(const httplib::Request& req, httplib::Response& res, bool countSender) {
        auto refuse = [&](int status, const std::string& heading, const std::string& message) {
            setPage(res, status, refusalPage(heading, message));
            // The body is not read: the connection cannot serve another request.
            res.set_header("Connection", "close");
            return status;
        };
        if (req.has_header("Transfer-Encoding"))
            return refuse(411, "Loggen togs inte emot",
                          "Filen måste skickas med sin längd angiven.");
        const std::string lengthText = req.get_header_value("Content-Length");
        unsigned long long length = 0;
        if (!lengthText.empty()) {
            char* end = nullptr;
            length = std::strtoull(lengthText.c_str(), &end, 10);
            if (*end != '\0' || lengthText[0] == '-')
                return refuse(400, "Felaktig begäran", "Längden är ingen siffra.");
        }
        const bool upload = req.method == "POST" && req.path == kSendPath;
        if (!upload) {
            if (length > kSmallBody)
                return refuse(413, "För stor begäran", "Begäran är för stor.");
            return 0;
        }
        if (deadlinePassed())
            return refuse(403, "Loggen togs inte emot",
                          "Sista dag för loggar har passerat (" +
                              utcText(*settings.deadline, false) +
                              "). Loggar tas inte längre emot.");
        if (length > settings.maxUploadBytes + kFormEnvelope)
            return refuse(413, "Loggen togs inte emot",
                          "Filen är för stor: en logg är högst " +
                              std::to_string(settings.maxUploadBytes / 1024) + " kB.");
        if (countSender && !uploads.take(sender(req), Steady::now())) {
            const int wait = uploads.secondsToWait(sender(req), Steady::now());
            refuse(429, "Loggen togs inte emot",
                   "För många uppladdningar från din adress. Vänta " + std::to_string(wait) +
                       " sekunder och försök igen.");
            res.set_header("Retry-After", std::to_string(wait));
            return 429;
        }
        return 0;
    }

    void upload(const httplib::Request& req, httplib::Response& res) {
        if (!req.has_file(kLogField)) {
            setPage(res, 400,
                    refusalPage("Loggen togs inte emot", "Ingen loggfil kom med. Välj en fil."));
            return;
        }
        // The sender's file name is never looked at, let alone used.
        const std::string& bytes = req.get_file_value(kLogField).content;
        if (bytes.size() > settings.maxUploadBytes) {
            setPage(res, 413,
                    refusalPage("Loggen togs inte emot",
                                "Filen är för stor: en logg är högst " +
                                    std::to_string(settings.maxUploadBytes / 1024) + " kB."));
            return;
        }
        const LogVerdict verdict = check.judge(bytes);
        if (verdict.refusal) {
            setPage(res, 422,
                    refusalPage("Loggen togs inte emot",
                                *verdict.refusal + " Inget sparades; välj rätt fil och skicka "
                                                   "igen."));
            return;
        }
        const Clock::time_point received = now();
        NewUpload u;
        u.received = received;
        u.call = verdict.call;
        u.category = verdict.category;
        u.accepted = verdict.accepted;
        u.claimedScore = verdict.score;
        u.log = bytes;
        const AddedUpload added = store.add(u);
        setPage(res, 200, receiptPage({added, received, verdict}));
    }

    // The committee's session of this request, if it has one.
    std::optional<std::string> session(const httplib::Request& req) {
        const std::string id = cookieValue(req, kSessionCookie);
        if (id.empty())
            return std::nullopt;
        std::lock_guard lock(sessionsMutex);
        const auto it = sessions.find(id);
        if (it == sessions.end())
            return std::nullopt;
        if (Steady::now() >= it->second.expires) {
            sessions.erase(it);
            return std::nullopt;
        }
        return id;
    }

    void tell(const std::string& id, std::string message) {
        std::lock_guard lock(sessionsMutex);
        if (const auto it = sessions.find(id); it != sessions.end())
            it->second.message = std::move(message);
    }

    // A form of the committee's page, sent from that page: no other site
    // can make the committee's browser send it. Browsers say where a form
    // comes from (Sec-Fetch-Site, Origin); a client that says nothing is no
    // browser another site could steer.
    static bool fromOwnPage(const httplib::Request& req) {
        const std::string site = req.get_header_value("Sec-Fetch-Site");
        if (!site.empty() && site != "same-origin" && site != "none")
            return false;
        const std::string origin = req.get_header_value("Origin");
        if (origin.empty())
            return true;
        if (origin == "null") // an origin the browser keeps to itself
            return site == "same-origin";
        const std::size_t scheme = origin.find("://");
        return scheme != std::string::npos &&
               origin.substr(scheme + 3) == req.get_header_value("Host");
    }

    static void seeOther(httplib::Response& res, const std::string& path) {
        res.status = 303;
        res.set_header("Location", path);
    }

    // Runs `action` for a signed-in committee's form, else answers.
    template <class Action>
    void committeeForm(const httplib::Request& req, httplib::Response& res, Action action) {
        res.set_header("Cache-Control", "no-store");
        const std::optional<std::string> id = session(req);
        if (!id) {
            setPage(res, 403, signInPage("Logga in först.", !settings.token.empty()));
            return;
        }
        if (!fromOwnPage(req)) {
            setPage(res, 403, refusalPage("Nekad", "Formuläret kom inte från kommitténs sida."));
            return;
        }
        action(*id);
    }

    void signIn(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        const bool open = !settings.token.empty();
        if (!open) {
            setPage(res, 403, signInPage(std::nullopt, false));
            return;
        }
        if (!fromOwnPage(req)) {
            setPage(res, 403, refusalPage("Nekad", "Formuläret kom inte från kommitténs sida."));
            return;
        }
        if (!signIns.take(sender(req), Steady::now())) {
            setPage(res, 429, signInPage("För många försök. Vänta en minut.", true));
            return;
        }
        if (!sameSecret(settings.token, req.get_param_value(kTokenField))) {
            logLine("kvistlogg-robot: fel token från " + loggable(sender(req)));
            setPage(res, 403, signInPage("Fel token.", true));
            return;
        }
        const std::string id = randomHex(32);
        {
            std::lock_guard lock(sessionsMutex);
            for (auto it = sessions.begin(); it != sessions.end();)
                it = Steady::now() >= it->second.expires ? sessions.erase(it) : std::next(it);
            sessions[id] = {Steady::now() + kSessionLife, std::nullopt};
        }
        res.set_header(
            "Set-Cookie",
            std::string(kSessionCookie) + "=" + id + "; Path=" + kCommitteePath + "; Max-Age=" +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::seconds>(kSessionLife).count()) +
                "; HttpOnly; SameSite=Strict" + (settings.secureCookie ? "; Secure" : ""));
        seeOther(res, kCommitteePath);
    }

    void committee(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        const std::optional<std::string> id = session(req);
        if (!id) {
            setPage(res, 200, signInPage(std::nullopt, !settings.token.empty()));
            return;
        }
        CommitteeView v;
        v.uploads = store.uploadCount();
        v.calls = store.received().size();
        v.publishedAt = store.publishedAt();
        {
            std::lock_guard lock(sessionsMutex);
            v.message = std::exchange(sessions[*id].message, std::nullopt);
        }
        std::lock_guard lock(runMutex);
        v.lastRun = lastRun ? &*lastRun : nullptr;
        v.lastCheck = lastRunAt;
        setPage(res, 200, committeePage(v));
    }

    void logsZip(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        if (!session(req)) {
            setPage(res, 403, signInPage("Logga in först.", !settings.token.empty()));
            return;
        }
        const std::vector<StoredUpload> logs = store.currentLogs();
        std::vector<std::string> calls;
        for (const StoredUpload& u : logs)
            calls.push_back(u.call);
        const std::vector<std::string> names = CommitteeCheck::logFileNames(calls);
        ZipWriter zip;
        for (std::size_t i = 0; i < logs.size(); ++i)
            zip.add("loggar/" + names[i], logs[i].log, logs[i].received);
        res.set_content(zip.finish(), "application/zip");
        res.set_header("Content-Disposition", "attachment; filename=\"loggar.zip\"");
    }

    void runCheck(const std::string& id) {
        std::unique_lock one(running, std::try_to_lock);
        if (!one.owns_lock()) {
            tell(id, "En kontroll körs redan. Vänta tills den är klar.");
            return;
        }
        std::vector<LogForCheck> logs;
        for (StoredUpload& u : store.currentLogs())
            logs.push_back({u.call, std::move(u.log), u.received});
        CheckRun run = check.runAll(logs, std::filesystem::path(settings.dataFolder) / "kontroll");
        const std::string summary = "Kontrollen är klar: " + std::to_string(logs.size()) +
                                    (logs.size() == 1 ? " logg." : " loggar.");
        {
            std::lock_guard lock(runMutex);
            lastRun = std::move(run);
            lastRunAt = now();
        }
        tell(id, summary);
    }

    void publish(const std::string& id) {
        std::vector<std::pair<std::string, std::string>> files;
        {
            std::lock_guard lock(runMutex);
            if (lastRun)
                for (const auto& [name, content] : lastRun->files)
                    if (name == "resultat.html" || name.rfind("rapporter/", 0) == 0)
                        files.emplace_back(name, content);
        }
        const bool hasPage = std::any_of(files.begin(), files.end(),
                                         [](const auto& f) { return f.first == "resultat.html"; });
        if (!hasPage) {
            tell(id, "Kör kontrollen först: det finns inget resultat att publicera.");
            return;
        }
        store.publish(files, now());
        tell(id, "resultat.html är publicerad.");
    }

    static const char* typeOf(const std::string& name) {
        auto ends = [&](const char* ext) {
            const std::string e(ext);
            return name.size() >= e.size() &&
                   name.compare(name.size() - e.size(), e.size(), e) == 0;
        };
        if (ends(".html"))
            return kHtml;
        if (ends(".csv"))
            return "text/csv; charset=utf-8";
        return "text/plain; charset=utf-8";
    }

    // A file of the last run, found by its name among the run's, never
    // looked up on the disk by what the request says.
    void checkFile(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        if (!session(req)) {
            setPage(res, 403, signInPage("Logga in först.", !settings.token.empty()));
            return;
        }
        const std::string name = req.path.substr(std::string(kCheckFilesPath).size());
        std::lock_guard lock(runMutex);
        if (lastRun)
            for (const auto& [file, content] : lastRun->files)
                if (file == name) {
                    res.set_content(content, typeOf(file));
                    res.set_header("Content-Security-Policy", kResultPolicy);
                    return;
                }
        setPage(res, 404, notFoundPage());
    }

    void publishedFile(const std::string& name, httplib::Response& res) {
        if (std::optional<std::string> content = store.published(name)) {
            res.set_content(std::move(*content), typeOf(name));
            res.set_header("Content-Security-Policy", kResultPolicy);
            res.set_header("Cache-Control", "no-cache");
            return;
        }
        setPage(
            res, 404,
            name == "resultat.html"
                ? refusalPage("Inga resultat än", "Kommittén har inte publicerat resultatet än.")
                : notFoundPage());
    }

    void routes() {
        http.Get(kUploadPath, [this](const httplib::Request&, httplib::Response& res) {
            setPage(res, 200, uploadPage(settings, now()));
        });
        http.Get(kStylePath, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(styleSheet(), "text/css; charset=utf-8");
        });
        http.Post(kSendPath, [this](const httplib::Request& req, httplib::Response& res) {
            upload(req, res);
        });
        http.Get(kReceivedPath, [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Cache-Control", "no-cache");
            setPage(res, 200, receivedPage(store.received()));
        });
        http.Get(kResultsPath, [this](const httplib::Request&, httplib::Response& res) {
            publishedFile("resultat.html", res);
        });
        http.Get("/rapporter/([A-Z0-9-]+\\.txt)",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     publishedFile("rapporter/" + std::string(req.matches[1]), res);
                 });
        http.Get(kCommitteePath, [this](const httplib::Request& req, httplib::Response& res) {
            committee(req, res);
        });
        http.Post(kSignInPath, [this](const httplib::Request& req, httplib::Response& res) {
            signIn(req, res);
        });
        http.Post(kSignOutPath, [this](const httplib::Request& req, httplib::Response& res) {
            committeeForm(req, res, [&](const std::string& id) {
                {
                    std::lock_guard lock(sessionsMutex);
                    sessions.erase(id);
                }
                res.set_header("Set-Cookie", std::string(kSessionCookie) +
                                                 "=; Path=" + kCommitteePath +
                                                 "; Max-Age=0; HttpOnly; SameSite=Strict");
                seeOther(res, kCommitteePath);
            });
        });
        http.Get(kLogsZipPath, [this](const httplib::Request& req, httplib::Response& res) {
            logsZip(req, res);
        });
        http.Post(kRunCheckPath, [this](const httplib::Request& req, httplib::Response& res) {
            committeeForm(req, res, [&](const std::string& id) {
                runCheck(id);
                seeOther(res, kCommitteePath);
            });
        });
        http.Post(kPublishPath, [this](const httplib::Request& req, httplib::Response& res) {
            committeeForm(req, res, [&](const std::string& id) {
                publish(id);
                seeOther(res, kCommitteePath);
            });
        });
        http.Get(
            std::string(kCheckFilesPath) + "[A-Za-z0-9./_-]+",
            [this](const httplib::Request& req, httplib::Response& res) { checkFile(req, res); });
    }

    void guards() {
        // Before 100 Continue: a sender told no at once sends no body.
        http.set_expect_100_continue_handler(
            [this](const httplib::Request& req, httplib::Response& res) {
                const int status = refuseByHead(req, res, false);
                return status == 0 ? 100 : status;
            });
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            return refuseByHead(req, res, true) == 0 ? httplib::Server::HandlerResponse::Unhandled
                                                     : httplib::Server::HandlerResponse::Handled;
        });
        http.set_payload_max_length(settings.maxUploadBytes + kFormEnvelope);
        http.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& res) {
                if (!res.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                res.set_content(res.status == 404 ? notFoundPage() : errorPage(), kHtml);
                return httplib::Server::HandlerResponse::Handled;
            }));
        http.set_exception_handler(
            [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
                std::string what = "okänt fel";
                try {
                    std::rethrow_exception(ep);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                logLine("kvistlogg-robot: " + loggable(req.method) + " " + loggable(req.path) +
                        ": " + loggable(what));
                setPage(res, 500, errorPage());
            });
        // Every answer: the page's policy unless it has its own, and no
        // guessing of types.
        http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
            if (!res.has_header("Content-Security-Policy"))
                res.set_header("Content-Security-Policy", kPagePolicy);
            res.set_header("X-Content-Type-Options", "nosniff");
            // Nothing of the robot's addresses to other sites; its own forms
            // still carry their origin.
            res.set_header("Referrer-Policy", "same-origin");
            res.set_header("X-Frame-Options", "DENY");
        });
        // One line a request: what, whence, how it went. Never a body, a
        // cookie or a form field.
        if (settings.logRequests)
            http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
                logLine(loggable(sender(req)) + " " + loggable(req.method) + " " +
                        loggable(req.path) + " " + std::to_string(res.status));
            });
        http.set_read_timeout(20);
        http.set_write_timeout(20);
        // One request a connection: a request turned away before its body
        // was read leaves the rest of the body on the connection, which
        // must then never be read as the next request. Behind a web server
        // (which speaks HTTP/1.0 to the robot by default) nothing is lost.
        http.set_keep_alive_max_count(1);
        const int threads = settings.threads;
        http.new_task_queue = [threads] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
    }
};

RobotServer::RobotServer(const RobotSettings& settings, Store& store, Now now)
    : impl_(std::make_unique<Impl>(settings, store, std::move(now))) {
    impl_->routes();
    impl_->guards();
}

RobotServer::~RobotServer() {
    stop();
}

int RobotServer::bind() {
    Impl& i = *impl_;
    i.http.set_socket_options([&i](socket_t sock) {
        httplib::default_socket_options(sock);
        i.listening = sock;
    });
    if (i.settings.port == 0)
        i.port = i.http.bind_to_any_port(i.settings.host);
    else
        i.port = i.http.bind_to_port(i.settings.host, i.settings.port) ? i.settings.port : -1;
    // The library listens with a queue of 5 connections not yet taken. Each
    // upload comes on a connection of its own, so at a deadline's rush (or
    // on a busy computer) more wait than that: the system then drops them
    // and the sender waits a second or more for its retry, or gives up. A
    // second listen() on the same socket sets the system's longest queue.
    if (i.port > 0 && i.listening >= 0)
        ::listen(i.listening, SOMAXCONN);
    return i.port;
}

void RobotServer::run() {
    impl_->http.listen_after_bind();
}

void RobotServer::stop() {
    impl_->http.stop();
}

} // namespace kvist::robot
