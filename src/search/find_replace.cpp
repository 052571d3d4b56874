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

// The text being built: all of it, or (when only the edits are wanted) its
// last few thousand characters and how many came before them. A cascade that
// walks back further than those are kept loses its way; the caller then
// builds the whole text after all.
class Built {
  public:
    Built(bool whole, std::size_t room) : whole_(whole) {
        if (whole_)
            text_.reserve(room);
    }
    std::size_t size() const { return dropped_ + text_.size(); }
    bool empty() const { return size() == 0; }
    char16_t back() {
        lost_ = lost_ || text_.empty();
        return text_.empty() ? u'\0' : text_.back();
    }
    void push_back(char16_t c) {
        text_.push_back(c);
        trim();
    }
    void pop_back() {
        if (text_.empty()) {
            lost_ = true;
            --dropped_;
        } else {
            text_.pop_back();
        }
    }
    void append(TextView t) {
        text_.append(t);
        trim();
    }
    bool lost() const { return lost_; }
    Text take() { return std::move(text_); }

  private:
    static constexpr std::size_t kKept = 4096;
    void trim() {
        if (whole_ || text_.size() < 2 * kKept)
            return;
        dropped_ += text_.size() - kKept;
        text_.erase(0, text_.size() - kKept);
    }

    bool whole_;
    std::size_t dropped_ = 0;
    bool lost_ = false;
    Text text_;
};

ReplaceAllResult onePass(TextView text, TextView what, TextView with, bool whole) {
    ReplaceAllResult r;
    Built out(whole, text.size());
    std::size_t in = 0;
    for (;;) {
        const std::size_t hit = text.find(what, in);
        if (hit == TextView::npos)
            break;
        out.append(text.substr(in, hit - in));
        r.edits.push_back({out.size(), what.size()});
        out.append(with);
        in = hit + what.size();
    }
    out.append(text.substr(in));
    r.text = out.take();
    return r;
}

ReplaceAllResult replaceAll(TextView text, TextView what, TextView with, bool whole,
                            bool* lost = nullptr) {
    if (what.empty())
        return {{}, whole ? Text(text) : Text()};
    if (with.find(what) != TextView::npos)
        return onePass(text, what, with, whole);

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
    // The characters just before the last replacement are looked at again.
    Built out(whole, text.size());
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
            return onePass(text, what, with, whole);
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
    if (lost)
        *lost = out.lost();
    r.text = out.take();
    return r;
}

} // namespace

ReplaceAllResult replaceAllEdits(TextView text, TextView what, TextView with) {
    return replaceAll(text, what, with, true);
}

std::vector<TextEdit> replaceAllPlaces(TextView text, TextView what, TextView with) {
    bool lost = false;
    std::vector<TextEdit> edits = replaceAll(text, what, with, false, &lost).edits;
    return lost ? replaceAll(text, what, with, true).edits : edits;
}

} // namespace kvist
