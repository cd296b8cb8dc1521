#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) { return app::CommandLine::run(argc, argv, std::cin, std::cout, std::cerr); }
