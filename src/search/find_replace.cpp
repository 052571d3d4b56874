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

    // The text being built is `out` followed by the unread rest of `text`
    // from `in`. Everything in `out` before `from` is final: no occurrence
    // can start there any more.
    const std::size_t m = what.size();
    // A shrinking replacement cascades at most once per character. A growing
    // one that keeps forming new occurrences can run on practically for
    // ever (each pass doubling a run of letters); past this many
    // replacements it is treated as such.
    const std::size_t budget = 4 * (text.size() + 1) + 100000;
    ReplaceAllResult r;
    Text& out = r.text;
    out.reserve(text.size());
    std::size_t in = 0;
    std::size_t from = 0;
    for (;;) {
        if (r.edits.size() > budget)
            return onePass(text, what, with);
        // An occurrence that starts in `out`: look at the tail of `out`
        // together with just enough of the rest to finish one.
        std::optional<std::size_t> hit;
        if (from < out.size()) {
            Text window = out.substr(from);
            window.append(text.substr(in, m - 1));
            const std::size_t h = window.find(what);
            if (h != Text::npos && from + h < out.size())
                hit = from + h;
        }
        if (hit) {
            const std::size_t p = *hit;
            const std::size_t endInOut = std::min(out.size(), p + m);
            const std::size_t fromRest = p + m - endInOut;
            Text tail = out.substr(endInOut);
            out.resize(p);
            r.edits.push_back({p, m});
            out.append(with);
            out.append(tail);
            in += fromRest;
            from = p >= m - 1 ? p - (m - 1) : 0;
            continue;
        }
        // Otherwise the next occurrence lies wholly in the unread rest.
        const std::size_t h = text.find(what, in);
        if (h == TextView::npos)
            break;
        out.append(text.substr(in, h - in));
        const std::size_t p = out.size();
        r.edits.push_back({p, m});
        out.append(with);
        in = h + m;
        from = p >= m - 1 ? p - (m - 1) : 0;
    }
    out.append(text.substr(in));
    return r;
}

} // namespace kvist
