// The profile file reader on arbitrary bytes: whatever it reads, no field
// holds a control character, and storing a profile and writing the table
// back keeps the file's shape.
#include "header/call_book.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kvist::CallBook book;
    const int read = kvist::readCallBookRecords(book, bytes);
    if (read < 0 || read > 199 || static_cast<std::size_t>(read) > size / 148)
        std::abort();
    for (int i = 0; i < 200; ++i) {
        const kvist::StationProfile s = kvist::profileOf(book.records[static_cast<std::size_t>(i)]);
        for (const kvist::Text* t : {&s.callsign, &s.operators, &s.name, &s.address1, &s.address2,
                                     &s.address3, &s.address4, &s.locator})
            for (const char16_t c : *t)
                if (c < 32 || (c >= 127 && c <= 0x9F))
                    std::abort();
    }
    (void)kvist::findCallBookRecord(book, u"XZ9K");
    kvist::StationProfile p = kvist::profileOf(book.records[0]);
    (void)kvist::storeCallBookRecord(book, p);
    if (kvist::callBookFileBytes(book).size() != 29600)
        std::abort();
    return 0;
}
