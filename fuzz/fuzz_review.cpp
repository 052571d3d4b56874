// The preview's review of an arbitrary log, against a small call history:
// every finding names a QSO line of the log, in order, and the log without
// the lines at risk never has more QSOs than it claims.
#include "committee/input_files.h"
#include "core/log_lines.h"
#include "history/call_history.h"
#include "review/log_review.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace kvist;

const CallHistory& history() {
    static const CallHistory h(std::vector<HistoryEntry>{
        {u"SM5ABC", u"JO89AB", u""},
        {u"SM5AB", u"", u""},
        {u"XZ9K", u"KO18RR", u""},
        {u"XX0ZZQ", u"JO77QQ", u""},
        {u"OH2XY", u"KP20", u""},
    });
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Text text = committee::decodeReceivedLog(bytes);
    const review::Review r = review::reviewLog(text, &history());
    const VectorLines lines = VectorLines::fromText(text);
    int last = -1;
    for (const review::Finding& f : r.findings) {
        if (f.line < last || f.line >= lines.count() || f.reason.empty())
            std::abort();
        const Text line = lines.line(f.line);
        if (!line.starts_with(u"QSO:") && !line.starts_with(u"X-QSO:"))
            std::abort();
        last = f.line;
    }
    const review::ReviewSummary& s = r.summary;
    if (s.ifAllErrors.qsos() > s.claimed.qsos())
        std::abort();
    (void)review::summaryText(s);
    (void)review::testText(r);
    return 0;
}
