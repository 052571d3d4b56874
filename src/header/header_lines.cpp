#include "header/header_lines.h"

#include "core/log_format.h"

namespace kvist {

std::vector<Text> headerLines(const HeaderValues& v) {
    std::vector<Text> out;
    out.reserve(25);
    out.emplace_back(kStartOfLog);
    out.push_back(headerLine(kCallsignTag, v.callsign));
    out.push_back(headerLine(kCategoryTag, v.category));
    out.push_back(headerLine(kOverlayTag, v.overlay));
    out.push_back(headerLine(kClaimedScoreTag, v.claimedScore));
    out.push_back(headerLine(kClubTag, v.club));
    out.push_back(headerLine(kContestTag, v.contest));
    out.push_back(createdByLine());
    out.push_back(headerLine(kNameTag, v.name));
    out.push_back(headerLine(kAddressTag, v.address1));
    out.push_back(headerLine(kAddressTag, v.address2));
    if (!v.address3.empty())
        out.push_back(headerLine(kAddressTag, v.address3));
    if (!v.address4.empty())
        out.push_back(headerLine(kAddressTag, v.address4));
    out.push_back(headerLine(kOperatorsTag, trim(v.operators)));
    for (std::size_t i = 0; i < 11; ++i) {
        const Text line = i < v.soapbox.size() ? v.soapbox[i] : Text();
        if (i < 2 || !line.empty())
            out.push_back(headerLine(kSoapboxTag, line));
    }
    return out;
}

bool clubTextValid(TextView club) {
    const std::size_t at = club.find(u" - ");
    // At 0-based index 4 or later: four characters or more in front.
    return at != TextView::npos && at >= 4;
}

Text clubTextForHeader(TextView club) {
    Text out(club);
    if (club.substr(0, 5) == u"Ingen")
        return out;
    // "sk2az - namn" becomes "SK2AZ - namn". Stopping after six characters leaves the club's name
    // as typed.
    for (std::size_t i = 0; i < out.size() && i < 6; ++i)
        if (isAsciiLower(out[i]))
            out[i] = static_cast<char16_t>(out[i] - u'a' + u'A');
    return out;
}

} // namespace kvist
