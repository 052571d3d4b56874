/*
 * Builds the robot's HTML pages, and their style sheet, as strings. The page functions put
 * together a body and hand it to page(), which adds the head, the menu and the closing tags, so
 * the frame is changed in one place. Text from logs, settings and the committee's code goes
 * through e() or eLines() before it joins the markup; page() escapes the title itself but takes
 * the body as finished HTML. Nothing is kept between calls: the time, the logs and the last run
 * come in as arguments, and the paths and field names are the constants in pages.h.
 */
#include "robot/pages.h"

#include "core/contest_rules.h"
#include "core/text.h"

namespace kvist::robot {

namespace {

// Short, because it is needed at nearly every value put into a page. A new page should wrap
// outside text in it exactly once: escaping twice would show the references themselves to the
// reader.
std::string e(std::string_view text) {
    return escapeHtml(text);
}

// A text of several lines: each line escaped, the line ends kept.
std::string eLines(std::string_view text) {
    // The loop runs while start is at most the size, so that a last line without a line end is
    // included. For "a", line end, "b" (size 3) the first round takes "a" and sets start to 2, the
    // second takes "b" and sets start to 4, which ends it. A closing line end is kept and no
    // further one is added; an empty text gives an empty result.
    std::string out;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        out += e(text.substr(start, end - start));
        if (end < text.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

// Read from the contest rules, so the title and the header follow them without a change here.
std::string testName() {
    return toUtf8(contestRules().name);
}

// `current` is the path of the page the menu is on.
std::string page(const std::string& title, const std::string& body,
                 const std::string& current = {}) {
    // The title is plain text and is escaped here; the body goes in as it is, so the caller must
    // have escaped its contents. Passing an already escaped title would escape it twice.
    std::string h = "<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<title>" +
                    e(title) + " – " + e(testName()) +
                    "</title>\n<link rel=\"stylesheet\" href=\"" + kStylePath +
                    "\">\n</head>\n<body>\n<header>\n<p class=\"test\">" + e(testName()) +
                    ": loggrobot</p>\n<nav aria-label=\"Sidor\">\n<ul>\n";
    // The entry whose path equals `current` gets aria-current, which tells a screen reader where
    // it is and which the style sheet shows in bold. Pages outside the menu leave `current` empty,
    // and since no menu path is empty, nothing is marked.
    for (const auto& [path, label] :
         {std::pair<std::string, std::string>{kUploadPath, "Skicka logg"},
          {kReceivedPath, "Mottagna loggar"},
          {kResultsPath, "Resultat"}})
        h += "<li><a href=\"" + path + "\"" + (path == current ? " aria-current=\"page\"" : "") +
             ">" + label + "</a></li>\n";
    h += "</ul>\n</nav>\n</header>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
    return h;
}

// Takes the first two modes by index, so the rules must hold at least two.
std::string contestNames() {
    const ContestRules& rules = contestRules();
    return toUtf8(rules.modes[0].contest) + " och " + toUtf8(rules.modes[1].contest);
}

} // namespace

// The class names are shared with the pages below: "ok" and "fel" mark good and bad outcomes,
// "test" the contest name and "hjalp" the help text. Renaming one here means renaming it there.
// The coloured borders only add to the wording, which says the outcome by itself.
std::string styleSheet() {
    return "body { font-family: sans-serif; margin: 0 auto; max-width: 60em; padding: 0 1em;"
           " color: #1a1a1a; background: #fff; line-height: 1.5; }\n"
           "header { border-bottom: 1px solid #999; margin-bottom: 1em; }\n"
           "nav ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 1.5em; }\n"
           "a { color: #0645ad; }\n"
           "a[aria-current] { font-weight: bold; }\n"
           ":focus { outline: 3px solid #1a5fb4; outline-offset: 2px; }\n"
           ".test { font-weight: bold; margin: 0.5em 0 0; }\n"
           ".ok { border-left: 6px solid #26722b; padding-left: 0.6em; }\n"
           ".fel { border-left: 6px solid #b00020; padding-left: 0.6em; }\n"
           "dt { font-weight: bold; }\n"
           "dd { margin: 0 0 0.5em 0; }\n"
           "table { border-collapse: collapse; }\n"
           "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
           "th, td { border: 1px solid #999; padding: 0.25em 0.7em; text-align: left; }\n"
           "th { background: #eee; }\n"
           "pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; white-space: pre-wrap; }\n"
           "button, input { font-size: 1em; padding: 0.3em 0.6em; }\n"
           ".hjalp { color: #444; }\n";
}

// The time is an argument and not read here, so the caller decides which moment the deadline is
// compared with.
std::string uploadPage(const RobotSettings& settings, Clock::time_point now) {
    std::string b = "<h1>Skicka din logg</h1>\n";
    // The deadline itself already counts as passed: a page asked for at exactly that time has no
    // form. Without a deadline in the settings this branch is never taken, and the form stays.
    if (settings.deadline && now >= *settings.deadline) {
        b += "<p class=\"fel\"><strong>Sista dag för loggar har passerat</strong> (" +
             e(utcText(*settings.deadline, false)) +
             "). Loggar tas inte längre emot.</p>\n<p><a href=\"" + kReceivedPath +
             "\">Se vilka loggar som kom in</a>.</p>\n";
        return page("Skicka din logg", b, kUploadPath);
    }
    b += "<p>Här tar kommittén emot loggar till " + e(contestNames()) + ".";
    if (settings.deadline)
        b += " Loggar tas emot till " + e(utcText(*settings.deadline, false)) + ".";
    // The form must be multipart/form-data, or the browser would send only the file's name and not
    // its contents. The label and the help text are tied to the input by the ids "logg" and
    // "logg-hjalp", so those must change together. The limit is whole kilobytes rounded down: 1500
    // bytes are shown as 1 kB, so the page never promises more than the setting allows.
    b += "</p>\n<p>Välj loggfilen (Cabrillo, som Kvistlogg eller ett annat loggprogram skriver "
         "den) och skicka den. Du får ett kvitto direkt, med allt kommitténs kontroll hittar i "
         "loggen. Du kan skicka en rättad logg så ofta du vill: den senaste gäller.</p>\n"
         "<form method=\"post\" action=\"" +
         std::string(kSendPath) +
         "\" enctype=\"multipart/form-data\">\n"
         "<p><label for=\"logg\">Loggfil</label><br>\n"
         "<input type=\"file\" id=\"logg\" name=\"" +
         kLogField +
         "\" required accept=\".log,.cbr,.txt,text/plain\" "
         "aria-describedby=\"logg-hjalp\"></p>\n<p id=\"logg-hjalp\" class=\"hjalp\">Högst " +
         std::to_string(settings.maxUploadBytes / 1024) +
         " kB.</p>\n<p><button type=\"submit\">Skicka loggen</button></p>\n</form>\n";
    return page("Skicka din logg", b, kUploadPath);
}

// Meant for a verdict without a refusal: the call, the score and the acceptance are shown without
// looking at that field, and for a refused log they would be mere defaults. Such uploads have
// refusalPage.
std::string receiptPage(const Receipt& r) {
    const LogVerdict& v = r.verdict;
    std::string b = "<h1>Loggen är mottagen</h1>\n<div role=\"status\">\n";
    if (v.accepted)
        b += "<p class=\"ok\"><strong>Godkänd för testen.</strong></p>\n";
    else
        b += "<p class=\"fel\"><strong>Inte godkänd för testen:</strong> " +
             e(v.notAcceptedBecause) + ".</p>\n";
    // Numbers go in without e(), since to_string gives only digits and perhaps a minus sign. The
    // call and the category come from the log and are escaped; an empty category is written out as
    // "(ingen)", so the list has no blank value.
    b += "</div>\n<dl>\n<dt>Kvittonummer</dt><dd>" + std::to_string(r.added.id) +
         "</dd>\n<dt>Mottagen</dt><dd>" + e(utcText(r.received)) + "</dd>\n<dt>Anrop</dt><dd>" +
         e(v.call) + "</dd>\n<dt>Kategori</dt><dd>" +
         (v.category.empty() ? std::string("(ingen)") : e(v.category)) +
         "</dd>\n<dt>Uppgiven poäng</dt><dd>" + std::to_string(v.score) + " (" +
         std::to_string(v.qsos) + " QSO, " + std::to_string(v.multipliers) +
         " multiplar), före korskontrollen</dd>\n</dl>\n";
    // The number and time of the earlier upload are used only when there was one; for a station's
    // first log `replaces` is empty and must not be dereferenced.
    if (r.added.replaces)
        b += "<p>Den ersätter loggen som kom " + e(utcText(r.added.replacedReceived)) +
             " (kvitto " + std::to_string(*r.added.replaces) +
             "). Båda sparas; den senaste gäller.</p>\n";
    b += "<h2>Vad kontrollen fann</h2>\n";
    if (v.problems.empty()) {
        b += "<p>Inga fel.</p>\n";
    } else {
        b += "<ul>\n";
        // A finding can quote text from the uploaded log, so each is escaped before it becomes a
        // list item.
        for (const std::string& p : v.problems)
            b += "<li>" + e(p) + "</li>\n";
        b += "</ul>\n";
    }
    b += "<p>Spara kvittonumret. <a href=\"" + std::string(kUploadPath) +
         "\">Skicka en rättad logg</a> eller se <a href=\"" + kReceivedPath +
         "\">mottagna loggar</a>.</p>\n";
    return page("Kvitto " + std::to_string(r.added.id), b);
}

// The heading is used twice: escaped here for the body, and plain in the call to page(), which
// escapes titles itself.
std::string refusalPage(const std::string& heading, const std::string& message) {
    const std::string b = "<h1>" + e(heading) + "</h1>\n<div role=\"alert\">\n<p class=\"fel\">" +
                          e(message) + "</p>\n</div>\n<p><a href=\"" + kUploadPath +
                          "\">Tillbaka till formuläret</a></p>\n";
    return page(heading, b);
}

// Does not sort. The text promises the newest first, so the caller must hand over the logs in that
// order, one for each station, for the count below to be right.
std::string receivedPage(const std::vector<ReceivedLog>& logs) {
    std::string b = "<h1>Mottagna loggar</h1>\n";
    if (logs.empty())
        return page("Mottagna loggar", b + "<p>Inga loggar har kommit än.</p>\n", kReceivedPath);
    b += "<p>" + std::to_string(logs.size()) +
         (logs.size() == 1 ? " station har" : " stationer har") +
         " skickat logg. Den senast mottagna står först.</p>\n"
         "<table>\n<caption>Stationer som skickat logg, senaste först</caption>\n"
         "<thead><tr><th scope=\"col\">Anrop</th><th scope=\"col\">Kategori</th>"
         "<th scope=\"col\">Senast mottagen (UTC)</th></tr></thead>\n<tbody>\n";
    // Keeps at most 16 characters of the time; a shorter text is taken whole, since substr throws
    // only when the start lies past the end.
    for (const ReceivedLog& l : logs)
        b += "<tr><td>" + e(l.call) + "</td><td>" + e(l.category) + "</td><td>" +
             e(utcText(l.received, false).substr(0, 16)) + "</td></tr>\n";
    b += "</tbody>\n</table>\n";
    return page("Mottagna loggar", b, kReceivedPath);
}

// When `open` is false the page has no form, and a message passed along with it is not shown.
std::string signInPage(const std::optional<std::string>& message, bool open) {
    std::string b = "<h1>Kommitténs sida</h1>\n";
    if (!open)
        return page("Kommitténs sida",
                    b + "<p>Kommitténs sida är stängd: robotens inställningsfil har ingen "
                        "token.</p>\n");
    if (message)
        b += "<div role=\"alert\"><p class=\"fel\">" + e(*message) + "</p></div>\n";
    // The input's name is the constant the request is read by, and its type keeps the token hidden
    // while it is typed. The token is not written back into the page after a failed attempt.
    b += "<form method=\"post\" action=\"" + std::string(kSignInPath) +
         "\">\n<p><label for=\"token\">Token</label><br>\n<input type=\"password\" id=\"token\" "
         "name=\"" +
         kTokenField +
         "\" required autocomplete=\"current-password\"></p>\n"
         "<p><button type=\"submit\">Logga in</button></p>\n</form>\n";
    return page("Kommitténs sida", b);
}

// The view only borrows the last run through a pointer, so the run must stay alive until this
// returns; the page is a copy and does not depend on it afterwards.
std::string committeePage(const CommitteeView& v) {
    std::string b = "<h1>Kommitténs sida</h1>\n";
    if (v.message)
        b += "<div role=\"status\"><p>" + e(*v.message) + "</p></div>\n";
    // The two counts can differ, because a station may send several times: three stations of which
    // one sends a corrected log make four uploads.
    b += "<p>" + std::to_string(v.uploads) + " uppladdningar från " + std::to_string(v.calls) +
         (v.calls == 1 ? " station" : " stationer") + ".</p>\n";
    b += "<h2>Loggarna</h2>\n<p><a href=\"" + std::string(kLogsZipPath) +
         "\">Hämta alla aktuella loggar (zip)</a>: den senaste loggen från varje station, "
         "med anropet som filnamn.</p>\n";
    // Actions that change something (running, publishing, signing out) are post forms, so that
    // following or preloading a link cannot set them off. The zip and the result files are only
    // fetched and can be plain links.
    b += "<h2>Kontroll och resultat</h2>\n<p>Kontrollen, korskontrollen och rankningen körs med "
         "kvistlogg-check över de aktuella loggarna.</p>\n<form method=\"post\" action=\"" +
         std::string(kRunCheckPath) +
         "\">\n<p><button type=\"submit\">Kör kontrollen</button></p>\n</form>\n";
    // Both must be set, since the pointer and the time are each dereferenced below. The publish
    // button stands inside this block and so appears only when there is a run to publish from.
    if (v.lastRun && v.lastCheck) {
        // Exit status 0 is reported as without errors, any other as having remarks. The output
        // goes through eLines, since the pre element depends on its line ends.
        b += "<p>Senaste kontrollen: " + e(utcText(*v.lastCheck)) +
             (v.lastRun->status == 0 ? ", utan fel." : ", med anmärkningar (se nedan).") +
             "</p>\n<pre>" + eLines(v.lastRun->output) + "</pre>\n<ul>\n";
        // The name is relative to the result folder and may hold a subfolder: "rapporter/A.txt" is
        // linked under the check files' path with that part kept.
        for (const auto& [name, content] : v.lastRun->files)
            b += "<li><a href=\"" + std::string(kCheckFilesPath) + e(name) + "\">" + e(name) +
                 "</a></li>\n";
        b += "</ul>\n<form method=\"post\" action=\"" + std::string(kPublishPath) +
             "\">\n<p><button type=\"submit\">Publicera resultat.html</button></p>\n</form>\n";
    }
    // Independent of the last run, so an earlier publication is still shown when no run is at
    // hand.
    if (v.publishedAt)
        b += "<p>Publicerat " + e(utcText(*v.publishedAt)) + ": <a href=\"" + kResultsPath +
             "\">resultat.html</a>.</p>\n";
    else
        b += "<p>Inget är publicerat än.</p>\n";
    b += "<form method=\"post\" action=\"" + std::string(kSignOutPath) +
         "\">\n<p><button type=\"submit\">Logga ut</button></p>\n</form>\n";
    return page("Kommitténs sida", b);
}

// Goes without the requested path, so nothing from the request is repeated in the page.
std::string notFoundPage() {
    return page("Sidan finns inte", "<h1>Sidan finns inte</h1>\n<p><a href=\"" +
                                        std::string(kUploadPath) +
                                        "\">Till robotens första sida</a></p>\n");
}

// Takes no argument, so the details of a failure cannot end up in the browser. The text offers
// another way to the committee, since an operator may be close to the deadline.
std::string errorPage() {
    return page("Ett fel uppstod",
                "<h1>Ett fel uppstod</h1>\n<p>Roboten kunde inte göra det du bad om. Försök "
                "igen om en stund; kvarstår felet, skicka loggen till kommittén på annat "
                "sätt.</p>\n");
}

} // namespace kvist::robot
