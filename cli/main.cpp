#include <iostream>

#include "identity_cli.h"

int main(int argc, char** argv) { return identity::RunIdentityCli({argv + 1, argv + argc}, std::cout, std::cerr); }
