#include "files/file_names.h"

#include "core/log_format.h"

#include <vector>

namespace kvist {

bool CallSignFitsFileName(Text& call) {
    // The longest call that leaves the name within the file system's limit
    // of 255 bytes: the rest of the name, "_MTyymm_CW.log", takes 14. Such a
    // call is ASCII, one byte a character; a shorter one is examined below.
    constexpr std::size_t kLongestCall = 255 - 14;
    bool fits = call.size() <= kLongestCall;
    const bool examine = call.size() >= 3;
    for (char16_t& c : call) {
        if (c == u'/')
            c = u'-';
        else if (examine && !isAsciiDigit(c) && !isAsciiUpper(c))
            fits = false; // keep walking: every "/" is still replaced
    }
    return fits;
}

Text LogFileName(TextView call, TextView date, TextView mode) {
    Text name(call);
    name += u"_MT";
    name += columns(date, 3, 2);
    name += columns(date, 6, 2);
    name += u"_";
    name += mode;
    name += u".log";
    return name;
}

void AppendEndOfLog(LogLines& lines) {
    // End lines inside the log (from a file saved by an earlier version, or
    // typed) would end the log there for every reader: only the last stays.
    // One search of the whole text finds them, so a long log costs little.
    const Text text = lines.text();
    const TextView end(kEndOfLog);
    std::vector<int> inside;
    int row = 0;
    std::size_t lineStart = 0;
    for (std::size_t at = text.find(end); at != Text::npos; at = text.find(end, at + 1)) {
        for (; lineStart < at; ++lineStart)
            if (text[lineStart] == u'\n')
                ++row;
        const bool wholeLine = (at == 0 || text[at - 1] == u'\n') &&
                               (at + end.size() == text.size() || text[at + end.size()] == u'\n');
        if (wholeLine && row != lines.count() - 1)
            inside.push_back(row);
    }
    for (auto it = inside.rbegin(); it != inside.rend(); ++it)
        lines.remove(*it);
    if (lines.lastLine() != kEndOfLog)
        lines.append(kEndOfLog);
}

bool RemoveEndOfLog(LogLines& lines) {
    if (lines.count() == 0 || lines.lastLine() != kEndOfLog)
        return false;
    lines.remove(lines.count() - 1);
    return true;
}

Text upperCp1252(TextView text) {
    Text out(text);
    for (char16_t& c : out) {
        if (isAsciiLower(c))
            c = static_cast<char16_t>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<char16_t>(c - 32);
        else if (c == 0x0161) // š
            c = 0x0160;
        else if (c == 0x0153) // œ
            c = 0x0152;
        else if (c == 0x017E) // ž
            c = 0x017D;
        else if (c == 0x00FF) // ÿ
            c = 0x0178;
    }
    return out;
}

Text exitSaveCallSign(TextView checkedCall) {
    Text call(checkedCall);
    const auto slash = call.find(u'/');
    if (slash != Text::npos)
        call[slash] = u'-';
    return upperCp1252(call);
}

} // namespace kvist
