// Writes the ADIF file of a log file as "Exportera ADIF..." does, and prints
// how many QSOs went in and how many lines were left out:
//   adif_tool LOG ADI
#include "core/log_file.h"
#include "overview/adif.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: adif_tool LOG ADI\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const kvist::VectorLines lines = kvist::VectorLines::fromText(kvist::decodeLogFile(bytes));
    char created[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(created, sizeof created, "%Y%m%d %H%M%S", std::gmtime(&now));
    const kvist::AdifFile f = kvist::writeAdif(lines, {KVIST_VERSION, created});
    std::ofstream out(argv[2], std::ios::binary);
    out << f.bytes;
    if (!out.flush()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << f.qsos << " " << f.leftOut() << "\n";
    return 0;
}
