// A build step: enciphers the UI description into the form in which the library carries it.

#include <algorithm>
#include <fstream>
#include <iostream>

#include "uidesc/Cast256.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[1]).size() != 32) {
        std::cerr << "usage: vantor-encipher KEY IN OUT    (KEY: 32 hexadecimal digits)\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "vantor-encipher: cannot read " << argv[2] << '\n';
        return 1;
    }

    // CAST-256 is its own inverse when the rounds' keys are taken in reverse.
    Cast256Schedule schedule;
    cast256KeySchedule(keyFromHex(argv[1]).data(), 128, schedule);
    std::ranges::reverse(schedule);

    std::string enciphered;
    cast256DecryptBlocks(schedule, std::string(std::istreambuf_iterator<char>(in), {}), enciphered);
    if (!(std::ofstream(argv[3], std::ios::binary) << enciphered << std::flush)) {
        std::cerr << "vantor-encipher: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
