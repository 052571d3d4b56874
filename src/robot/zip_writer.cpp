/*
 * Builds a zip archive as two strings: each add() appends a local header, the name and the
 * compressed data to body_, and the matching directory entry to directory_. finish() joins them,
 * body first, and closes with the end record that says where the directory starts. Sizes and
 * offsets are written in 32 bits and counts in 16, hence the limits checked before anything is
 * appended.
 */
#include "robot/zip_writer.h"

#include <ctime>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace kvist::robot {

namespace {

// Zip numbers are little-endian whatever the machine: 0x0800 goes out as 00 08.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint16_t kVersion = 20;      // 2.0: deflate and folders
constexpr std::uint16_t kUtf8Names = 0x800; // general purpose flag bit 11
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kMadeOnUnix = 3 << 8;

std::string deflated(std::string_view in) {
    z_stream z{};
    // Raw deflate (no zlib header), as a zip entry holds it.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("zlib: deflateInit2");
    // deflateBound() is the most the output can take, so one deflate() call with Z_FINISH ends the
    // stream; the string is then cut to the real size.
    std::string out(deflateBound(&z, static_cast<uLong>(in.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("zlib: deflate");
    return out;
}

} // namespace

void ZipWriter::add(std::string_view name, std::string_view content, Clock::time_point modified) {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    if (files_ == std::numeric_limits<std::uint16_t>::max() || content.size() > kMax ||
        name.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("zip: för många eller för stora filer");
    const std::string packed = deflated(content);
    const auto crc = static_cast<std::uint32_t>(crc32(
        0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    const std::time_t t = Clock::to_time_t(modified);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // UTC, in two-second steps: 23:59:05 is stored as 23, 59 and 2, and reads back as 23:59:04.
    const auto dosTime =
        static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    // Years count from 1980, and earlier ones are raised to it: 2026-12-20 is stored as 46, 12 and
    // 20.
    const auto dosDate = static_cast<std::uint16_t>(((std::max(tm.tm_year, 80) - 80) << 9) |
                                                    ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    const std::size_t offset = body_.size();
    // 30 is the local header's fixed part: the 4-byte signature and the 26 bytes of `common`. Both
    // checks come before body_ changes, so a refused file leaves the archive as it was.
    if (offset + 30 + name.size() + packed.size() > kMax)
        throw std::length_error("zip: för många eller för stora filer");

    // What the local header and the central directory's entry share.
    std::string common;
    put16(common, kVersion); // needed to extract
    put16(common, kUtf8Names);
    put16(common, kDeflate);
    put16(common, dosTime);
    put16(common, dosDate);
    put32(common, crc);
    put32(common, static_cast<std::uint32_t>(packed.size()));
    put32(common, static_cast<std::uint32_t>(content.size()));
    put16(common, static_cast<std::uint32_t>(name.size()));
    put16(common, 0); // extra field

    put32(body_, kLocalHeader);
    body_ += common;
    body_ += name;
    body_ += packed;

    put32(directory_, kCentralHeader);
    put16(directory_, kMadeOnUnix | kVersion);
    directory_ += common;
    put16(directory_, 0);              // comment
    put16(directory_, 0);              // disk
    put16(directory_, 0);              // internal attributes
    // The mode sits in the upper 16 bits, and kMadeOnUnix above tells an extractor to read it as a
    // Unix one.
    put32(directory_, 0100644u << 16); // a regular file, rw-r--r--
    put32(directory_, static_cast<std::uint32_t>(offset));
    directory_ += name;
    ++files_;
}

std::string ZipWriter::finish() {
    if (body_.size() + directory_.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("zip: för många eller för stora filer");
    // A moved-from string has no promised content, hence the clear() calls below.
    std::string out = std::move(body_);
    const auto directoryAt = static_cast<std::uint32_t>(out.size());
    out += directory_;
    put32(out, kEndOfDirectory);
    put16(out, 0); // this disk
    put16(out, 0); // the directory's disk
    // Entries on this disk, then in all: the same number, as there is one disk.
    put16(out, files_);
    put16(out, files_);
    put32(out, static_cast<std::uint32_t>(directory_.size()));
    put32(out, directoryAt);
    put16(out, 0); // comment
    body_.clear();
    directory_.clear();
    files_ = 0;
    return out;
}

} // namespace kvist::robot
