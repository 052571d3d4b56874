// Text from the logs on its way into the results. The logs come from
// outside and the page is published, so every text from a log is shown as
// text and nothing else: escaped in HTML, quoted in CSV, kept away from
// spreadsheet formulas, and never part of a path.
#pragma once

#include "core/text.h"

#include <string>
#include <vector>

namespace kvist::committee {

// The text with every control character (C0, DEL, C1) shown as U+FFFD.
Text printable(TextView text);

// The text as UTF-8 at the end of `out`, printable.
void appendPrintable(std::string& out, TextView text);
// UTF-8 text, printable, at the end of `out`.
void appendPrintableUtf8(std::string& out, std::string_view utf8);

// UTF-8 for an HTML page: printable, with & < > " ' as character references.
std::string html(TextView text);

// One CSV field in UTF-8: printable, in double quotes (those inside
// doubled); a text a spreadsheet would take for a formula (it begins with
// = + - @) gets an apostrophe in front, so it shows as the text it is.
std::string csvText(TextView text);
// The same field added to the end of `out`.
void appendCsvText(std::string& out, TextView text);

// The name part of a station report's file: the call with a-z in capitals,
// "/" as "-", and nothing kept but A-Z, 0-9 and "-" (no "-" at either end),
// at most 32 characters; "STATION" when nothing is left.
Text reportFileStem(TextView call);

// One distinct file name ("XZ9K.txt") per station: from its call, or from
// its file's name when the log names no call; a name already taken gets
// "-2", "-3"... added.
std::vector<Text> reportFileNames(const std::vector<Text>& calls,
                                  const std::vector<Text>& fileNames);

} // namespace kvist::committee
