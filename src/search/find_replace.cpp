#include "search/find_replace.h"

namespace kvist {

std::optional<std::size_t> findFrom(TextView text, TextView what, std::size_t from) {
    if (what.empty() || from > text.size())
        return std::nullopt;
    const std::size_t hit = text.find(what, from);
    if (hit == TextView::npos)
        return std::nullopt;
    return hit;
}

namespace {

ReplaceAllResult onePass(TextView text, TextView what, TextView with) {
    ReplaceAllResult r;
    std::size_t in = 0;
    for (;;) {
        const std::size_t hit = text.find(what, in);
        if (hit == TextView::npos)
            break;
        r.text.append(text.substr(in, hit - in));
        r.edits.push_back({r.text.size(), what.size()});
        r.text.append(with);
        in = hit + what.size();
    }
    r.text.append(text.substr(in));
    return r;
}

} // namespace

ReplaceAllResult replaceAllEdits(TextView text, TextView what, TextView with) {
    if (what.empty())
        return {{}, Text(text)};
    if (with.find(what) != TextView::npos)
        return onePass(text, what, with);

    // The text being built is `out`, then `back` (held in reverse, its last
    // character first), then the unread rest of `text` from `in`. `out` is
    // final; `back` holds what has to be looked at again after a
    // replacement: the replacement itself and the characters just before it.
    const std::size_t m = what.size();
    // A shrinking replacement cascades at most once per character. A growing
    // one that keeps forming new occurrences can run on practically for
    // ever (each pass doubling a run of letters); past this many
    // replacements it is treated as such.
    const std::size_t budget = 4 * (text.size() + 1) + 100000;
    ReplaceAllResult r;
    Text& out = r.text;
    out.reserve(text.size());
    Text back;
    std::size_t in = 0;
    const auto restAt = [&](std::size_t k) {
        return k < back.size() ? back[back.size() - 1 - k] : text[in + (k - back.size())];
    };
    const auto occurrenceHere = [&] {
        if (back.size() + (text.size() - in) < m)
            return false;
        for (std::size_t k = 0; k < m; ++k)
            if (restAt(k) != what[k])
                return false;
        return true;
    };
    for (;;) {
        if (r.edits.size() > budget)
            return onePass(text, what, with);
        bool found = false;
        while (!back.empty()) {
            if (occurrenceHere()) {
                found = true;
                break;
            }
            out.push_back(back.back());
            back.pop_back();
        }
        if (!found) {
            // Nothing left to look at again: the next occurrence lies wholly
            // in the unread rest.
            const std::size_t h = text.find(what, in);
            if (h == TextView::npos)
                break;
            out.append(text.substr(in, h - in));
            in = h;
        }
        // The occurrence begins the rest: take it out.
        for (std::size_t k = 0; k < m; ++k) {
            if (!back.empty())
                back.pop_back();
            else
                ++in;
        }
        r.edits.push_back({out.size(), m});
        for (auto it = with.rbegin(); it != with.rend(); ++it)
            back.push_back(*it);
        for (std::size_t k = 0; k < m - 1 && !out.empty(); ++k) {
            back.push_back(out.back());
            out.pop_back();
        }
    }
    out.append(text.substr(in));
    return r;
}

} // namespace kvist
