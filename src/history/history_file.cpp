#include "history/history_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kvist {

namespace {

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
        if (i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return true;
}

Text decode(std::string_view bytes) {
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
    return controls * 20 > bytes.size();
}

Text withFile(TextView pattern, TextView fileName) {
    return format(pattern, {fileName});
}

bool isCallChar(char16_t c) {
    return isAsciiUpper(c) || isAsciiDigit(c) || c == u'/';
}

// The call of a field or line, upper-cased; empty when it is no call.
Text callOf(TextView field) {
    Text call = upperAscii(trim(field));
    if (call.size() >= 2 && call.front() == u'"' && call.back() == u'"')
        call = trim(TextView(call).substr(1, call.size() - 2));
    if (call.size() < 3 || call.size() > 14)
        return {};
    if (!std::all_of(call.begin(), call.end(), isCallChar))
        return {};
    if (std::none_of(call.begin(), call.end(), isAsciiDigit) ||
        std::none_of(call.begin(), call.end(), isAsciiUpper))
        return {};
    return call;
}

Text unquoted(TextView field) {
    Text t = trim(field);
    if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"')
        t = trim(TextView(t).substr(1, t.size() - 2));
    return t;
}

std::vector<TextView> splitFields(TextView line, char16_t sep) {
    std::vector<TextView> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        if (end == TextView::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

bool sameName(TextView a, TextView b) {
    return upperAscii(trim(a)) == upperAscii(b);
}

constexpr TextView kOrder = u"!!ORDER!!";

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
    const std::vector<TextView> names = splitFields(rest.substr(1), c.separator);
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

TextView fieldAt(const std::vector<TextView>& fields, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < fields.size()
               ? fields[static_cast<std::size_t>(i)]
               : TextView();
}

bool isVersionLine(TextView line) {
    return line.size() == 11 && upperAscii(line.substr(0, 3)) == u"VER" &&
           allDigits(line.substr(3));
}

} // namespace

bool isLocator(TextView t) {
    if (t.size() != 4 && t.size() != 6)
        return false;
    auto field = [](char16_t c) { return c >= u'A' && c <= u'R'; };
    auto sub = [](char16_t c) { return c >= u'A' && c <= u'X'; };
    return field(t[0]) && field(t[1]) && isAsciiDigit(t[2]) && isAsciiDigit(t[3]) &&
           (t.size() == 4 || (sub(t[4]) && sub(t[5])));
}

HistoryRead readHistory(std::string_view bytes, TextView fileName) {
    HistoryRead read;
    if (looksBinary(bytes)) {
        read.problem = withFile(u"Filen %s är ingen textfil.", fileName);
        return read;
    }
    const Text text = decode(bytes);
    std::size_t dataLines = 0;
    bool header = false;
    bool badHeader = false;
    Columns columns;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == Text::npos)
            end = text.size();
        TextView line = TextView(text).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        const Text trimmed = trim(line);
        if (trimmed.empty() || trimmed[0] == u'#')
            continue;
        if (upperAscii(TextView(trimmed).substr(0, kOrder.size())) == kOrder) {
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
            const std::vector<TextView> fields = splitFields(line, columns.separator);
            Text call = callOf(fieldAt(fields, columns.call));
            if (call.empty()) {
                ++read.skippedLines;
                continue;
            }
            Text locator = upperAscii(unquoted(fieldAt(fields, columns.locator)));
            if (!isLocator(locator))
                locator.clear();
            read.entries.push_back(
                {std::move(call), std::move(locator), unquoted(fieldAt(fields, columns.name))});
            continue;
        }
        if (trimmed[0] == u'!' || isVersionLine(trimmed))
            continue;
        ++dataLines;
        Text call = callOf(trimmed);
        if (call.empty())
            ++read.skippedLines;
        else
            read.entries.push_back({std::move(call), {}, {}});
    }
    if (badHeader && !header)
        read.problem = withFile(u"Filen %s är skadad: raden !!Order!! saknar kolumnen Call eller "
                                u"skiljetecken.",
                                fileName);
    else if (read.entries.empty() && dataLines == 0)
        read.problem = withFile(u"Filen %s innehåller inga anrop.", fileName);
    else if (read.entries.empty())
        read.problem = withFile(u"Filen %s är skadad: ingen rad innehåller ett anrop.", fileName);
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
    if (!std::filesystem::is_regular_file(status)) {
        read.problem = withFile(u"%s är ingen fil.", name);
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (ec) {
        read.problem = withFile(u"Filen %s kan inte läsas.", name);
        return read;
    }
    if (size > kHistoryFileLimit) {
        read.problem = withFile(u"Filen %s är för stor för en anropshistorik (över 32 MB).", name);
        return read;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        read.problem = withFile(u"Filen %s kan inte läsas.", name);
        return read;
    }
    return readHistory(bytes, name);
}

} // namespace kvist
