// Finding and replacing text in the log. Searches are exact and
// case-sensitive and always run forward; positions are those of the log
// view, line breaks included.
#pragma once

#include "core/text.h"
#include "core/text_edit.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kvist {

// The first occurrence of `what` in `text` that starts at or after `from`.
// An empty `what` is never found.
std::optional<std::size_t> findFrom(TextView text, TextView what, std::size_t from);

struct ReplaceAllResult {
    // The changes, each giving way to the replacement.
    std::vector<TextEdit> edits;
    Text text; // the text after all the edits
};

// Every occurrence of `what` replaced by `with`.
//
// The user's model of Replace All is "replace the first occurrence, then look
// again from the top", so a replacement that forms a new occurrence with its
// neighbours ("aa" by "a" on "aaaa") is replaced as well. Looking again from
// the top is not needed: before the last replaced place the text is
// unchanged and held no occurrence, so the next one cannot start earlier
// than length(what) - 1 characters before it. Searching on from there gives
// the same result in one walk through the text.
//
// When `with` contains `what`, looking again would never end; then each
// occurrence of the original text is replaced once, left to right. The same
// happens when new occurrences keep forming far more often than the length
// of the text could explain, so that a Replace All always ends.
ReplaceAllResult replaceAllEdits(TextView text, TextView what, TextView with);
// The same edits without the text after them, which is then never built:
// what the log view needs, whose own text takes the edits.
std::vector<TextEdit> replaceAllPlaces(TextView text, TextView what, TextView with);

} // namespace kvist
