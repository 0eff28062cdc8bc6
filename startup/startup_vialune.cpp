// Vialune's start-up through the same function as its main(), up to its
// first painted window.
#include "startup/first_paint.h"
#include "vialune/program.h"

int main(int argc, char** argv) {
    return RunVialune(argc, argv, bench::QuitAfterFirstPaint);
}
