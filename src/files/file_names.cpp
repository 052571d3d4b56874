#include "files/file_names.h"

#include "core/log_format.h"

#include <vector>

namespace kvist {

bool callSignFitsFileName(Text& call) {
    // The longest call that leaves the name within the file system's limit
    // of 255 bytes: the rest of the name, "_<tag>yymm_CW.log", takes 14. Such a
    // call is ASCII, one byte a character; a shorter one is examined below.
    constexpr std::size_t kLongestCall = 255 - 14;
    bool fits = call.size() <= kLongestCall;
    // Shorter than any call: taken as it is, unexamined.
    const bool examine = call.size() >= contestRules().callMinLength;
    for (char16_t& c : call) {
        if (c == u'/')
            c = u'-';
        else if (examine && !isAsciiDigit(c) && !isAsciiUpper(c))
            fits = false; // keep walking: every "/" is still replaced
    }
    return fits;
}

Text logFileName(TextView call, TextView date, TextView mode) {
    Text name(call);
    name += u'_';
    name += contestRules().fileTag;
    name += columns(date, 3, 2);
    name += columns(date, 6, 2);
    name += u"_";
    name += mode;
    name += u".log";
    return name;
}

SaveRoute saveRoute(TextView ownCall, TextView date, TextView mode,
                    const std::function<bool(TextView name)>& exists, bool logNamesOwnCall) {
    Text call(ownCall);
    if (!callSignFitsFileName(call))
        return {SaveStep::ChooseAnyName, {}};
    Text name = logFileName(call, date, mode);
    if (!exists(name))
        return {SaveStep::ChooseFolder, std::move(name)};
    if (logNamesOwnCall)
        return {SaveStep::WriteOwnFile, std::move(name)};
    return {SaveStep::ChooseReplacing, std::move(name)};
}

void appendEndOfLog(LogLines& lines) {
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

bool removeEndOfLog(LogLines& lines) {
    if (lines.count() == 0 || lines.lastLine() != kEndOfLog)
        return false;
    lines.remove(lines.count() - 1);
    return true;
}

Text exitSaveCallSign(TextView checkedCall) {
    Text call(checkedCall);
    const auto slash = call.find(u'/');
    if (slash != Text::npos)
        call[slash] = u'-';
    return upperCp1252(call);
}

} // namespace kvist
