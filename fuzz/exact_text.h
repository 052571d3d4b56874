// A text in a heap block of exactly its length, so that the address
// sanitizer catches any read past its end.
#pragma once

#include "core/text.h"

#include <cstring>
#include <memory>

namespace kvist::fuzzing {

struct ExactText {
    std::unique_ptr<char16_t[]> data;
    std::size_t size = 0;
    explicit ExactText(TextView t) : data(new char16_t[t.size() ? t.size() : 1]), size(t.size()) {
        std::memcpy(data.get(), t.data(), t.size() * sizeof(char16_t));
    }
    TextView view() const { return TextView(data.get(), size); }
};

} // namespace kvist::fuzzing
