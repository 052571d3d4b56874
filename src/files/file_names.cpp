#include "files/file_names.h"

#include "core/log_format.h"

namespace kvist {

bool callSignFitsFileName(Text& call) {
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

Text logFileName(TextView call, TextView date, TextView mode) {
    Text name(call);
    name += u"_MT";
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
