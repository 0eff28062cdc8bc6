// Vialune: opens maximised on its main menu, from which the molar-mass
// window, the solution-preparation window and the About window are opened.
// Reads no file or setting of its own; its command line answers only
// --help and --version, in French, without opening a window.

#include "vialune/program.h"

int main(int argc, char** argv) {
    return RunVialune(argc, argv);
}
