#include "committee/call_neighbours.h"

#include <algorithm>

namespace kvist::committee {

namespace {

Text withoutChar(TextView t, std::size_t at) {
    Text out;
    out.reserve(t.size() - 1);
    out.append(t.substr(0, at));
    out.append(t.substr(at + 1));
    return out;
}

} // namespace

TextView homeCall(TextView call) {
    TextView longest;
    while (true) {
        const std::size_t slash = call.find(u'/');
        const TextView part = call.substr(0, slash);
        if (part.size() > longest.size())
            longest = part;
        if (slash == TextView::npos)
            return longest;
        call.remove_prefix(slash + 1);
    }
}

bool oneEditApart(TextView a, TextView b) {
    if (a != b && (a.find(u'/') != TextView::npos || b.find(u'/') != TextView::npos) &&
        homeCall(a) == homeCall(b))
        return true;
    if (a.size() < b.size())
        std::swap(a, b);
    if (a.size() - b.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i])
        ++i;
    if (a.size() == b.size()) // one change: the rest after it equal
        return i < a.size() && a.substr(i + 1) == b.substr(i + 1);
    return a.substr(i + 1) == b.substr(i); // one character more in a
}

void CallNeighbours::add(TextView call, int id) {
    if (static_cast<std::size_t>(id) >= calls_.size())
        calls_.resize(static_cast<std::size_t>(id) + 1);
    calls_[static_cast<std::size_t>(id)] = Text(call);
    whole_[Text(call)].push_back(id);
    markKey(call);
    home_[Text(homeCall(call))].push_back(id);
    markKey(homeCall(call));
    for (std::size_t i = 0; i < call.size(); ++i) {
        markKey(withoutChar(call, i));
        std::vector<int>& ids = deleted_[withoutChar(call, i)];
        if (ids.empty() || ids.back() != id) // "AAB" gives "AB" twice
            ids.push_back(id);
    }
}

std::vector<int> CallNeighbours::oneEditFrom(TextView call) const {
    std::vector<int> found;
    auto take = [&](const Map& map, TextView key) {
        if (!mayBeKey(key))
            return;
        const auto it = map.find(key);
        if (it == map.end())
            return;
        for (int id : it->second)
            if (oneEditApart(call, calls_[static_cast<std::size_t>(id)]))
                found.push_back(id);
    };
    // The same call but for a "/" part.
    take(home_, homeCall(call));
    // One character added to `call` gives an indexed call.
    take(deleted_, call);
    Text shorter;
    for (std::size_t i = 0; i < call.size(); ++i) {
        shorter.assign(call.substr(0, i));
        shorter.append(call.substr(i + 1));
        take(whole_, shorter);   // one character removed
        take(deleted_, shorter); // one character changed
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace kvist::committee
