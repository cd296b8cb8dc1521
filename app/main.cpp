/*
 * Hands arguments and standard streams to CommandLine::run, whose result becomes the exit status;
 * the last argument says whether output goes to a terminal.
 */
#include "app/CommandLine.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    return app::CommandLine::run(argc, argv, std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
}
