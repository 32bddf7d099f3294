// dodev-kyo: the link book on the command line.
#include "DodevKyo.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunDodevKyo(arguments, std::cout, std::cerr);
}
