// The log file reader and the QSO line composer on arbitrary bytes.
#include "core/log_file.h"
#include "core/log_lines.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kvist::Text text = kvist::decodeLogFile(bytes);
    // Writing back what was read gives the same text again.
    if (kvist::decodeLogFile(kvist::encodeLogFile(text)) != text)
        std::abort();
    kvist::VectorLines lines = kvist::VectorLines::fromText(text);
    if (lines.text() != text)
        std::abort();
    if (lines.count() > 0)
        lines.remove(lines.count() - 1);
    lines.append(u"END-OF-LOG:");
    return 0;
}
