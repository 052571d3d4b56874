/*
 * Turns a history file into entries of call, locator and name, or into a problem text for the
 * user. readHistoryFile checks the path and size and loads the bytes; readHistory decodes them and
 * goes through the lines once. Lines are taken as bare calls until a usable !!Order!! line names
 * the columns, and as separated fields from there on. A line without a valid call is counted as
 * skipped and does not stop the reading.
 */
#include "history/history_file.h"

#include "core/contest_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kvist {

namespace {

// Each lead byte tells how many continuation bytes (10xxxxxx) must follow. 0xC0, 0xC1 and anything
// above 0xF4 never begin a character in UTF-8, so they fail at once, as does a stray continuation
// byte.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // A sequence cut off by the end of the data fails here, before the loop below would read
        // past it.
        if (i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return true;
}

// Plain ASCII first, then a UTF-8 byte order mark, then valid UTF-8, else code page 1252. Example:
// "Åke" saved in 1252 starts C5 6B; C5 announces one continuation byte, 6B is none, so the text is
// read as 1252.
Text decode(std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return Text(bytes.begin(), bytes.end()); // ASCII, the usual case
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (bytes.substr(0, 3) == bom)
        return fromUtf8(bytes.substr(3));
    return validUtf8(bytes) ? fromUtf8(bytes) : decodeCp1252(bytes);
}

// Many control characters (or any zero byte) make a file binary.
bool looksBinary(std::string_view bytes) {
    std::size_t controls = 0;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return true;
        if (c < 32 && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            ++controls;
    }
    // More than one byte in twenty: in 100 bytes 5 control characters pass (100 > 100 is false)
    // and 6 do not. An empty file passes and is later reported as holding no calls.
    return controls * 20 > bytes.size();
}

Text withFile(TextView pattern, TextView fileName) {
    return format(pattern, {fileName});
}

// Trimmed, and without the double quotes around it.
TextView unquoted(TextView field) {
    TextView t = trimView(field);
    if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"')
        t = trimView(t.substr(1, t.size() - 2));
    return t;
}

// The call of a field or line, upper-cased; empty when it is no call by the
// test's rules.
Text callOf(TextView field) {
    Text call = upperAscii(unquoted(field));
    return contestRules().callOk(call) ? call : Text();
}

// The fields are views into `line` and live only as long as its text. Empty fields are kept, since
// columns are found by position: "A,,B" gives three fields, and an empty line gives one empty
// field.
void splitFields(TextView line, char16_t sep, std::vector<TextView>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        if (end == TextView::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

bool sameName(TextView a, TextView b) {
    return upperAscii(trimView(a)) == upperAscii(b);
}

constexpr TextView kOrder = u"!!ORDER!!";

// Column positions count from 0 after the !!Order!! mark; -1 means the file does not have that
// column.
struct Columns {
    char16_t separator = u',';
    int call = -1;
    int locator = -1;
    int name = -1;
};

// False when the line names no separator or no Call column.
bool readOrder(TextView line, Columns& c) {
    const TextView rest = line.substr(kOrder.size());
    if (rest.empty() || (rest[0] != u',' && rest[0] != u';'))
        return false;
    c = Columns{};
    c.separator = rest[0];
    std::vector<TextView> names;
    splitFields(rest.substr(1), c.separator, names);
    // With "!!Order!!,Call,Name,Loc1" call becomes 0, name 1 and locator 2. Unknown names still
    // use up a position, and of a repeated name the first counts.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int at = static_cast<int>(i);
        if (sameName(names[i], u"CALL") && c.call < 0)
            c.call = at;
        else if (sameName(names[i], u"LOC1") && c.locator < 0)
            c.locator = at;
        else if (sameName(names[i], u"NAME") && c.name < 0)
            c.name = at;
    }
    return c.call >= 0;
}

// Gives an empty field for a missing column (-1) and for a row shorter than the header, so callers
// need no checks of their own.
TextView fieldAt(const std::vector<TextView>& fields, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < fields.size()
               ? fields[static_cast<std::size_t>(i)]
               : TextView();
}

// Compares in place, ignoring ASCII case, because it runs for each line that is neither blank nor
// a # comment; no upper-cased copy is made. The length test must come first, as line[0] and the
// loop rely on it.
bool isOrderLine(TextView line) {
    if (line.size() < kOrder.size() || line[0] != u'!')
        return false;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const char16_t c = line[i];
        if ((isAsciiLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c) != kOrder[i])
            return false;
    }
    return true;
}

// VER followed by eight digits, 11 characters in all.
bool isVersionLine(TextView line) {
    return line.size() == 11 && upperAscii(line.substr(0, 3)) == u"VER" &&
           allDigits(line.substr(3));
}

} // namespace

bool isLocator(TextView t) {
    return contestRules().locatorOk(t);
}

HistoryRead readHistory(std::string_view bytes, TextView fileName) {
    HistoryRead read;
    if (looksBinary(bytes)) {
        read.problem = withFile(u"Filen %s är ingen textfil.", fileName);
        return read;
    }
    const Text text = decode(bytes);
    // One entry per line at most, and the last line may lack its newline, hence the extra one.
    read.entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) + 1);
    std::size_t dataLines = 0;
    bool header = false;
    bool badHeader = false;
    Columns columns;
    std::vector<TextView> fields;
    std::size_t start = 0;
    // A text ending in a newline gives one last empty line, which is skipped as blank; start then
    // passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == Text::npos)
            end = text.size();
        TextView line = TextView(text).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        const TextView trimmed = trimView(line);
        if (trimmed.empty() || trimmed[0] == u'#')
            continue;
        // Tested before the data branches, so an order line may come after data. Entries read
        // before it stay, and the new columns apply from the next line.
        if (isOrderLine(trimmed)) {
            if (readOrder(trimmed, columns)) {
                header = true;
                read.format = HistoryFormat::CallHistory;
            } else {
                badHeader = true;
            }
            continue;
        }
        if (header) {
            ++dataLines;
            splitFields(line, columns.separator, fields);
            Text call = callOf(fieldAt(fields, columns.call));
            if (call.empty()) {
                ++read.skippedLines;
                continue;
            }
            const TextView given = unquoted(fieldAt(fields, columns.locator));
            Text locator = upperAscii(given);
            // A locator that fails the rules is dropped, but the call and name are still worth
            // keeping.
            if (!isLocator(locator))
                locator.clear();
            read.entries.push_back({std::move(call), std::move(locator),
                                    Text(unquoted(fieldAt(fields, columns.name)))});
            continue;
        }
        // Reached only before a usable header. These lines are not counted as data, so a file
        // holding nothing else is reported as having no calls rather than as damaged.
        if (trimmed[0] == u'!' || isVersionLine(trimmed))
            continue;
        ++dataLines;
        Text call = callOf(trimmed);
        if (call.empty())
            ++read.skippedLines;
        else
            read.entries.push_back({std::move(call), {}, {}});
    }
    // A broken order line refuses the whole file even when bare calls were read, unless a usable
    // one was found too. The other two cases tell a file without data lines from one where every
    // data line failed.
    if (badHeader && !header)
        read.problem = withFile(u"Filen %s är skadad: raden !!Order!! saknar kolumnen Call eller "
                                u"skiljetecken.",
                                fileName);
    else if (read.entries.empty() && dataLines == 0)
        read.problem = withFile(u"Filen %s innehåller inga anrop.", fileName);
    else if (read.entries.empty())
        read.problem = withFile(u"Filen %s är skadad: ingen rad innehåller ett anrop.", fileName);
    // Keeps the result one or the other: with a problem set there are no entries.
    if (!read.problem.empty())
        read.entries.clear();
    return read;
}

HistoryRead readHistoryFile(const std::string& path) {
    HistoryRead read;
    const std::filesystem::path p(path);
    const Text name = fromUtf8(p.filename().string());
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    if (ec || !std::filesystem::exists(status)) {
        read.problem = withFile(u"Filen %s finns inte.", name);
        return read;
    }
    // Rejects folders and devices before their size is asked for.
    if (!std::filesystem::is_regular_file(status)) {
        read.problem = withFile(u"%s är ingen fil.", name);
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (ec) {
        read.problem = withFile(u"Filen %s kan inte läsas.", name);
        return read;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly the limit is accepted.
    if (size > kHistoryFileLimit) {
        read.problem = withFile(u"Filen %s är för stor för en anropshistorik (över 32 MB).", name);
        return read;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Reading fewer bytes than the size found above, as when the file has shrunk since, also
    // counts as a failure.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        read.problem = withFile(u"Filen %s kan inte läsas.", name);
        return read;
    }
    return readHistory(bytes, name);
}

} // namespace kvist
