// Find, Find Next and Replace All on arbitrary text, search and replacement,
// against a plain model of them: a search that tries every position, and
// Replace All as the user thinks of it, "replace the first occurrence, then
// look again from the top", until none is left.
//
// Input: the search text, a zero byte, the replacement, a zero byte, the
// text. Bytes below 0x80 other than a, b, Q and the line break are folded
// onto these four, so that occurrences, overlaps and cascades are common. The texts are copied
// into buffers of exactly their size, so a read past either end is caught.
#include "core/log_file.h"
#include "exact_text.h"
#include "search/find_replace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace {

using kvist::Text;
using kvist::TextView;

using Exact = kvist::fuzzing::ExactText;

Text textOf(std::string_view bytes) {
    Text t = kvist::decodeLogFile(bytes);
    for (char16_t& c : t)
        if (c < 0x80 && c != u'a' && c != u'b' && c != u'\n' && c != u'Q')
            c = u"ab\nQ"[c % 4];
    return t;
}

std::optional<std::size_t> modelFind(TextView text, TextView what, std::size_t from) {
    if (what.empty())
        return std::nullopt;
    for (std::size_t i = from; i < text.size() && what.size() <= text.size() - i; ++i)
        if (text.substr(i, what.size()) == what)
            return i;
    return std::nullopt;
}

Text modelOnePass(TextView text, TextView what, TextView with) {
    Text out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + what.size() <= text.size() && text.substr(i, what.size()) == what) {
            out += with;
            i += what.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// How many replacements the model makes before it gives up looking again
// from the top; far below the program's own limit, so that when the model
// finishes, the program cannot have given up either.
constexpr std::size_t kModelSteps = 400;
// Longer inputs are cut: the model is slow on purpose.
constexpr std::size_t kMaxText = 192;
constexpr std::size_t kMaxPattern = 8;

// The model's Replace All, or nothing when it did not finish in its steps.
std::optional<Text> modelReplaceAll(TextView text, TextView what, TextView with) {
    if (what.empty())
        return Text(text);
    if (with.find(what) != TextView::npos)
        return modelOnePass(text, what, with);
    Text t(text);
    for (std::size_t step = 0; step < kModelSteps; ++step) {
        const std::optional<std::size_t> hit = modelFind(t, what, 0);
        if (!hit)
            return t;
        t.replace(*hit, what.size(), with);
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t z1 = bytes.find('\0');
    const std::size_t z2 = z1 == std::string_view::npos ? z1 : bytes.find('\0', z1 + 1);
    if (z2 == std::string_view::npos)
        return 0;
    const Exact what(textOf(bytes.substr(0, std::min(z1, kMaxPattern))));
    const Exact with(textOf(bytes.substr(z1 + 1, std::min(z2 - z1 - 1, kMaxPattern))));
    const Exact text(textOf(bytes.substr(z2 + 1, kMaxText)));

    // Find, then Find Next from one past each hit as the dialog does, and
    // searches from the end and beyond it.
    for (std::size_t from = 0;;) {
        const std::optional<std::size_t> hit = kvist::findFrom(text.view(), what.view(), from);
        if (hit != modelFind(text.view(), what.view(), from))
            std::abort();
        if (!hit)
            break;
        from = *hit + 1;
    }
    for (const std::size_t from : {text.size / 2, text.size, text.size + 1, std::size_t(-1)}) {
        if (kvist::findFrom(text.view(), what.view(), from) !=
            modelFind(text.view(), what.view(), from))
            std::abort();
    }

    const kvist::ReplaceAllResult r = kvist::replaceAllEdits(text.view(), what.view(), with.view());
    // The edits alone, without the text being built, are the same.
    const std::vector<kvist::TextEdit> places =
        kvist::replaceAllPlaces(text.view(), what.view(), with.view());
    if (places.size() != r.edits.size() ||
        !std::equal(places.begin(), places.end(), r.edits.begin(),
                    [](const kvist::TextEdit& a, const kvist::TextEdit& b) {
                        return a.pos == b.pos && a.length == b.length;
                    }))
        std::abort();
    const std::optional<Text> expected = modelReplaceAll(text.view(), what.view(), with.view());
    if (!expected)
        return 0; // a cascade longer than the model follows
    if (*expected != r.text)
        std::abort();
    // The edits, applied one after the other, give the result text.
    Text applied(text.view());
    for (const kvist::TextEdit& e : r.edits) {
        if (e.pos > applied.size() || e.length > applied.size() - e.pos ||
            TextView(applied).substr(e.pos, e.length) != what.view())
            std::abort();
        applied.replace(e.pos, e.length, with.view());
    }
    if (applied != r.text)
        std::abort();
    return 0;
}
