// Entry of the setup program pathfix; its arguments are ignored.
#include "Pathfix.hpp"

int main() { return runPathfix(); }
