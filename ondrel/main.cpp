// Ondrel: opens maximised on the molar-mass window; "à propos" shows its
// About window. Reads no file or setting of its own; its command line
// answers only --help and --version, in French, without opening a window.

#include "ondrel/program.h"

int main(int argc, char** argv) {
    return RunOndrel(argc, argv);
}
