/*
 * Builds the text of a contest log in memory from a call, a category and a number of contacts: a
 * fixed header, the caller's own header lines, then computed QSO lines padded into columns. Equal
 * arguments give equal text.
 */
#include "robot_fixture.h"

namespace kvist::robot::testing {

namespace {

std::string padRight(std::string s, std::size_t width) {
    // The max keeps a text longer than the width whole; resize alone would cut it.
    s.resize(std::max(width, s.size()), ' ');
    return s;
}
std::string padLeft(const std::string& s, std::size_t width) {
    return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

} // namespace

std::string programLog(const std::string& call, int qsos, const std::string& category,
                       const std::string& extraHeader) {
    // extraHeader goes in as it is, so each of its lines must bring its own CRLF.
    std::string log = "START-OF-LOG: 2.0\r\nCALLSIGN: " + call + "\r\nCATEGORY: " + category +
                      "\r\nCLAIMED-SCORE: \r\nCLUB: \r\nCONTEST: ZRF-MT-CW\r\n"
                      "CREATED-BY: Kvistlogg, V2.06\r\nNAME: Test Testsson\r\n"
                      "ADDRESS: Storgatan 1\r\nADDRESS: 123 45 Byn\r\nOPERATORS: " +
                      call + "\r\nSOAPBOX: \r\n" + extraHeader;
    for (int i = 0; i < qsos; ++i) {
        // No two of the first 676 calls are alike, as the letters count in base 26: 0 gives
        // SA1AAX, 27 gives SA1BBX.
        const std::string worked = std::string("SA") + char('1' + i % 9) + char('A' + i / 26 % 26) +
                                   char('A' + i % 26) + "X";
        // Two minutes apart from 1400, with no wrap at midnight: contact 299 is at 2358.
        const int minute = i * 2;
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d", 14 + minute / 60, minute % 60);
        log += "QSO: " + padLeft(i % 2 ? "3500" : "7000", 5) + " CW 2007-03-18 " + time + " " +
               padRight(call, 13) + " 599 " + padLeft(std::to_string(i + 1), 4) + " KO18RR " +
               padRight(worked, 13) + " 599 " + padLeft(std::to_string(i + 3), 4) + " JO" +
               std::to_string(60 + i % 30) + "AA\r\n";
    }
    return log + "END-OF-LOG:\r\n";
}

} // namespace kvist::robot::testing
