#include "files/file_names.h"

#include "core/log_format.h"

namespace kvist {

bool CallSignFitsFileName(Text& call) {
    bool fits = true;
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
