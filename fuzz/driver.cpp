// A plain driver for the fuzz targets when libFuzzer is not at hand: runs
// every file of the folders it is given (a missing folder is skipped), then a fixed number of
// random mutations of them (flipped, inserted and deleted bytes, cut and doubled pieces).
// Deterministic, so a failure repeats.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runOne(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string mutate(std::string s, std::mt19937& rng) {
    const int steps = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        const std::size_t pos = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 6) {
        case 0:
            if (!s.empty())
                s[pos] = static_cast<char>(rng());
            break;
        case 1:
            s.insert(pos, 1, static_cast<char>(rng()));
            break;
        case 2:
            if (!s.empty())
                s.erase(pos, 1 + rng() % 16);
            break;
        case 3:
            s.insert(pos, s.substr(pos, rng() % 200));
            break;
        case 4:
            s.insert(pos, (rng() % 2) ? "\r\n" : "QSO:  ");
            break;
        case 5:
            if (!s.empty())
                s[pos] = "0123456789 -/ABCQRSZ\r\n"[rng() % 22];
            break;
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv) {
    const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    std::vector<std::string> seeds{std::string()};
    for (int a = 2; a < argc; ++a) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(argv[a], ec)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
    }
    for (const auto& s : seeds)
        runOne(s);
    std::mt19937 rng(20261216);
    for (long i = 0; i < runs; ++i)
        runOne(mutate(seeds[rng() % seeds.size()], rng));
    std::printf("%ld inputs from %zu seeds: no fault\n", runs + static_cast<long>(seeds.size()),
                seeds.size());
    return 0;
}
