// Ondrel's start-up through the same function as its main(), up to its
// first painted window.
#include "ondrel/program.h"
#include "startup/first_paint.h"

int main(int argc, char** argv) {
    return RunOndrel(argc, argv, bench::QuitAfterFirstPaint);
}
