/*
 * Turns the program's arguments into settings, and writes the help and version texts.
 * parseArguments walks the words once: files and folders go to the inputs, and an option is split
 * by splitOption, checked by takesValue and carried out by applyOption, which returns a message
 * when the value is wrong. The first message is kept and the walk goes on, so the options may be
 * partly filled when an error is set, and a caller should look at the error before using them.
 * Help and version are only flagged here, and can be set together with an error.
 */
#include "committee/options.h"

#include "committee/test_period.h"

#include <charconv>
#include <string_view>

#ifndef KVIST_VERSION
// Has to be a string literal when the build sets it, because versionText joins it to the literals
// around it.
#define KVIST_VERSION "?"
#endif

namespace kvist::committee {

namespace {

// One day in minutes, 1440.
constexpr int kMaxTolerance = 24 * 60;

// A whole number from 0 to kMaxTolerance, or nothing. The end pointer must reach the end of the
// text, which refuses "5m"; a number too large for int comes back as an error code. It also reads
// the counts of --penalty and --unverified-logs, which get a lower limit in applyOption.
std::optional<int> minutes(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 ||
        value > kMaxTolerance)
        return std::nullopt;
    return value;
}

// "confirmed,unique" as outcomes; nothing when a name is unknown.
std::optional<StandingOutcomes> outcomeList(std::string_view text, std::string& unknown) {
    StandingOutcomes s;
    // A new StandingOutcomes has the default outcomes set. Clearing them makes the list replace
    // the default instead of adding to it.
    s.clear();
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view key = text.substr(0, comma);
        // Empty names are passed over, so "confirmed,,unique" and a comma at the end are accepted,
        // and an empty list lets no outcome count.
        if (!key.empty()) {
            const std::optional<Outcome> o = outcomeFromKey(key);
            if (!o) {
                unknown = std::string(key);
                return std::nullopt;
            }
            s.set(*o, true);
        }
        if (comma == std::string_view::npos)
            return s;
        text.remove_prefix(comma + 1);
    }
}

// An option as written: "-o MAPP" and "--output MAPP" give only the name,
// "-oMAPP" and "--output=MAPP" the value as well.
struct OptionWord {
    std::string name;
    std::optional<std::string> value;
};
OptionWord splitOption(const std::string& a) {
    // True only when the word begins with two hyphens: the search from the end may not start later
    // than position 0.
    if (a.rfind("--", 0) == 0) {
        // Splits at the first "=", so the value may hold more of them. "--output=" gives an empty
        // value, which is not the same as none: the next argument is then not taken as the value.
        if (const std::size_t eq = a.find('='); eq != std::string::npos)
            return {a.substr(0, eq), a.substr(eq + 1)};
        return {a, std::nullopt};
    }
    // Whatever follows the letter is the value, an equals sign too: "-o=X" gives "=X".
    if (a.size() > 2)
        return {a.substr(0, 2), a.substr(2)};
    return {a, std::nullopt};
}

// Goes together with applyOption, whose last branch takes any name it has not matched as --accept.
// An option added here needs a branch of its own there.
bool takesValue(const std::string& name) {
    return name == "-o" || name == "--output" || name == "-t" || name == "--tolerance" ||
           name == "--accept" || name == "--prefer" || name == "--penalty" ||
           name == "--unverified-logs" || name == "--period" || name == "--contest";
}

// Sets the option `name` (one that takes a value) to `value`; what is wrong
// with the value, if anything.
std::optional<std::string> applyOption(Options& options, const std::string& name,
                                       const std::string& value) {
    if (name == "-o" || name == "--output") {
        options.outputFolder = value;
        if (value.empty())
            return "flaggan \"" + name + "\" saknar mapp";
    } else if (name == "--prefer") {
        // Adds to a list, so the option can be given several times. For the others a later value
        // replaces the earlier one.
        options.preferred.push_back(value);
    } else if (name == "--period") {
        const std::optional<TestPeriod> period = parsePeriod(value);
        if (!period)
            return "fel testtid \"" + value + "\", ska vara datum, start och slut som " +
                   "2026-12-13T0700/0800";
        options.settings.period = *period;
    } else if (name == "--contest") {
        const std::optional<Mode> mode = modeOfName(value);
        if (!mode)
            return "okänd test \"" + value + "\", ska vara " + toUtf8(contestName(Mode::Cw)) +
                   " eller " + toUtf8(contestName(Mode::Phone));
        options.settings.mode = *mode;
    } else if (name == "--penalty" || name == "--unverified-logs") {
        // minutes lets through up to 1440, so the limit of 100 is tested here; 101 is read as a
        // number and then refused.
        const std::optional<int> n = minutes(value);
        if (!n || *n > 100)
            return "fel värde \"" + value + "\" för \"" + name + "\", ska vara 0 till 100";
        (name == "--penalty" ? options.settings.judging.penaltyQsos
                             : options.settings.judging.unverifiedLogs) = *n;
    } else if (name == "-t" || name == "--tolerance") {
        const std::optional<int> m = minutes(value);
        if (!m)
            return "fel tidstolerans \"" + value + "\", ska vara minuter från 0 till " +
                   std::to_string(kMaxTolerance);
        options.settings.toleranceMinutes = *m;
    } else {
        // Filled by outcomeList with the first name it does not know, for the message.
        std::string unknown;
        const std::optional<StandingOutcomes> s = outcomeList(value, unknown);
        if (!s)
            return "okänt utfall \"" + unknown + "\" i --accept";
        options.settings.standing = *s;
    }
    return std::nullopt;
}

} // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
    ParsedArguments p;
    // Keeps the first error only, so that the message names the earliest mistake and not one that
    // followed from it.
    auto fail = [&](std::string message) {
        if (!p.error)
            p.error = std::move(message);
    };
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A lone "-" and an empty argument count as inputs, as does everything after "--", which
        // lets a file name begin with a hyphen.
        if (optionsEnd || a.size() < 2 || a[0] != '-') {
            p.options.inputs.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        if (a == "-h" || a == "--help") {
            p.help = true;
            continue;
        }
        if (a == "-V" || a == "--version") {
            p.version = true;
            continue;
        }
        OptionWord option = splitOption(a);
        // Tested before a value is fetched, so an unknown option does not swallow the argument
        // after it.
        if (!takesValue(option.name)) {
            fail("okänd flagga \"" + option.name + "\"");
            continue;
        }
        if (!option.value) {
            if (i + 1 >= arguments.size()) {
                fail("flaggan \"" + option.name + "\" saknar värde");
                continue;
            }
            // The next argument is the value whatever it looks like: "-o --help" names a folder
            // "--help". Moving `i` on keeps the loop from reading it again as an option or input.
            option.value = arguments[++i];
        }
        if (std::optional<std::string> wrong = applyOption(p.options, option.name, *option.value))
            fail(std::move(*wrong));
    }
    // Asking for help or the version needs no logs. Since fail keeps an earlier message, this one
    // shows only when nothing else was wrong.
    if (!p.help && !p.version && p.options.inputs.empty())
        fail("ingen logg angiven");
    return p;
}

std::string helpText() {
    // The defaults are written out by hand here. Those for --output and --accept repeat Options
    // and StandingOutcomes, and have to be changed together with them.
    std::string t = "Användning: kvistlogg-check [FLAGGOR] LOGG...\n"
                    "\n"
                    "Kontrollerar, korskontrollerar och rankar alla loggar i en test, med samma\n"
                    "kontroll (\"Kolla Loggen\") och poängräkning (\"Resultat\") som Kvistlogg.\n"
                    "LOGG är en loggfil eller en mapp; ur en mapp tas filerna *.log och *.cbr.\n"
                    "\n"
                    "Flaggor:\n"
                    "  -o, --output MAPP       där resultaten hamnar (standard: resultat)\n"
                    "  -t, --tolerance MINUTER största tidsskillnad mellan två loggars rader\n"
                    "                          för samma QSO, och hur långt utanför testens\n"
                    "                          tid en rad får ligga (standard: 5)\n"
                    "      --period TID        testens datum, start och slut i UTC, som\n"
                    "                          2026-12-13T0700/0800 (slut före start är nästa\n"
                    "                          dag; också 2026-12-13T2300/2026-12-14T0100)\n"
                    "                          (standard: den dag flest loggar har och den\n"
                    "                          timme som har flest QSO, som sägs i resultatet)\n"
                    "      --contest TEST      testen som körs: ZRF-MT-CW eller ZRF-MT-SSB\n"
                    "                          (också CW, SSB; standard: den test flest\n"
                    "                          loggar anger)\n"
                    "      --accept UTFALL     de utfall som räknas i den kontrollerade poängen,\n"
                    "                          med komma emellan (standard:\n"
                    "                          confirmed,uncheckable,unverified,unique)\n"
                    "      --prefer FIL        av två loggar med samma anrop används FIL\n"
                    "                          (standard: den nyare filen)\n"
                    "      --penalty N         N QSO dras av för varje rad med utfallet\n"
                    "                          busted-call eller not-in-log (standard: 0)\n"
                    "      --unverified-logs N en QSO med en station som inte skickade logg\n"
                    "                          godkänns bara när minst N loggar har anropet\n"
                    "                          (standard: 2); qso.csv och rapporten säger\n"
                    "                          vilka rader det tar bort\n"
                    "  -h, --help              visar den här hjälpen\n"
                    "  -V, --version           visar versionen\n"
                    "\n"
                    "Utfall, i den ordning de avgörs:\n";
    // Taken from the list of outcomes, so a new one appears in the help by itself, in the order of
    // the enum.
    for (Outcome o : kAllOutcomes) {
        std::string key(outcomeKey(o));
        // Pads the key to a column of 18. A longer key would be cut; the longest now,
        // "busted-exchange", has 15 characters.
        key.resize(18, ' ');
        t += "  " + key + toUtf8(outcomeName(o)) + "\n";
    }
    t += "\n"
         "En rad räknas inte för sin logg när den ligger mer än tidstoleransen\n"
         "utanför testens tid (Utanför testet) eller är i det andra trafiksättet\n"
         "(Fel trafiksätt). En logg för den andra testen rankas inte. En rad vars\n"
         "motstation bara kan läsas till anrop, band och tid räknas som Ej kontrollerad\n"
         "gör (Kan inte kontrolleras); av två rader som bara skiljer sig i datum\n"
         "räknas inte den med fel datum, men motstationens rad står sig.\n"
         "\n"
         "I MAPP skrivs resultat.html (alla tabeller), en CSV-fil per tabell\n"
         "(single-op.csv, single-op-qrp.csv, rookie.csv, klubbar.csv, ej-rankade.csv),\n"
         "qso.csv med utfallet för varje QSO-rad, en rapport per station i\n"
         "rapporter/ och anropshistorik.txt med testens anrop, lokatorer och namn.\n"
         "\n"
         "Slutstatus: 0 när allt gick att köra, 1 när någon fil inte kunde läsas\n"
         "eller skrivas eller en QSO-rad inte kunde läsas (de listas), 2 vid fel\n"
         "användning.\n";
    return t;
}

std::string versionText() {
    return "kvistlogg-check (Kvistlogg) " KVIST_VERSION "\n";
}

} // namespace kvist::committee
