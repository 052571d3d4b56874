// The log's index after a run of line edits, against a plain model: the
// lines kept in a vector, the duplicate test run on their whole text, the
// worked calls found by reading every line. A second index with a small
// line limit checks the switch between counting and reading the lines.
//
// Input: one byte choosing the band, the call, a zero byte, the first log
// text (Windows-1252), a zero byte, then the edits, three bytes each: where,
// how many lines go, how many come (taken from the first text's lines and
// from a few QSO lines).
#include "core/log_file.h"
#include "core/log_format.h"
#include "entry/call_index.h"
#include "entry/is_worked.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace {

using kvist::Text;
using kvist::TextView;

std::vector<Text> splitAll(TextView text) {
    std::vector<Text> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u'\n', start);
        if (end == TextView::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

Text joined(const std::vector<Text>& lines) {
    Text t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            t += u'\n';
        t += lines[i];
    }
    return t;
}

Text modelCall(TextView line) {
    Text c = kvist::trim(kvist::columns(line, 61, 14));
    const std::size_t blank = c.find(u' ');
    return blank == Text::npos ? c : c.substr(0, blank);
}

std::set<Text> modelCallsContaining(const std::vector<Text>& lines, TextView part) {
    std::set<Text> calls;
    for (const Text& line : lines) {
        if (line.rfind(u"QSO:", 0) != 0)
            continue;
        const Text call = modelCall(line);
        if (!call.empty() && call.find(part) != Text::npos)
            calls.insert(call);
    }
    return calls;
}

void check(const kvist::LogCallIndex& index, const std::vector<Text>& model, TextView call,
           TextView band) {
    const Text text = joined(model);
    if (index.text() != text)
        std::abort();
    if (index.isWorked(call, band) != kvist::isWorked(call, text, band))
        std::abort();
    if (call.empty() || call.find(u'\0') != TextView::npos)
        return;
    std::set<Text> found;
    for (const kvist::WorkedCall& w : index.callsContaining(call, 1'000'000))
        found.insert(w.call);
    if (found != modelCallsContaining(model, call))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const TextView bands[] = {u"3500", u"7000", u"", u"350"};
    const TextView band = bands[static_cast<std::uint8_t>(bytes[0]) % 4];
    std::size_t zero = bytes.find('\0', 1);
    if (zero == std::string_view::npos)
        zero = bytes.size();
    const Text call = kvist::decodeLogFile(bytes.substr(1, zero - 1));
    const std::string_view rest = zero < bytes.size() ? bytes.substr(zero + 1) : std::string_view();
    std::size_t second = rest.find('\0');
    if (second == std::string_view::npos)
        second = rest.size();
    const Text first = kvist::decodeLogFile(rest.substr(0, second));
    const std::string_view script =
        second < rest.size() ? rest.substr(second + 1) : std::string_view();

    std::vector<Text> pool = splitAll(first);
    pool.push_back(u"QSO:  3500 CW 2026-12-13 1408 XZ9K          599   1 KO18RR " + call +
                   u"  599   5 JO77QQ");
    pool.push_back(u"QSO:  7000 CW 2026-12-13 1409 XZ9K          599   2 KO18RR SM5ABC        "
                   u"599   6 JO89AB");
    pool.push_back(u"");

    // The second index stops counting above 30 lines and reads its lines
    // instead, and starts again at 15.
    kvist::LogCallIndex index;
    kvist::LogCallIndex small(30);
    index.reset(first);
    small.reset(first);
    std::vector<Text> model = splitAll(first);
    check(index, model, call, band);
    check(small, model, call, band);
    for (std::size_t k = 0; k + 3 <= script.size() && k < 3 * 64; k += 3) {
        const auto a = static_cast<std::uint8_t>(script[k]);
        const auto b = static_cast<std::uint8_t>(script[k + 1]);
        const auto c = static_cast<std::uint8_t>(script[k + 2]);
        const std::size_t at = a % (model.size() + 1);
        const std::size_t removed = std::min<std::size_t>(b % 20, model.size() - at);
        std::vector<Text> added;
        for (std::size_t i = 0; i < c % 20u; ++i)
            added.push_back(pool[(a + b + i * 7) % pool.size()]);
        index.replaceLines(at, removed, added);
        small.replaceLines(at, removed, added);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at),
                    model.begin() + static_cast<std::ptrdiff_t>(at + removed));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        check(index, model, call, band);
        check(small, model, call, band);
    }
    return 0;
}
