/*
 * Passes the command-line arguments, without the program name, to Run.
 */
#include <iostream>

#include "tools/tessaro-save/SaveTool.h"

int main(int argc, char** argv) {
    return tessaro_save::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
