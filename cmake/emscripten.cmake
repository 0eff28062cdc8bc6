# Build for WebAssembly with Debian's emscripten package (its clang and
# libc++); the programs run under node, as the tests do through ctest.
#   cmake -S . -B build-wasm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
#         -DVIALUNE_CORE_ONLY=ON -DVIALUNE_GTEST_SOURCE_DIR=/usr/src/googletest
# With node from outside Debian's package, emscripten's optimising link finds
# Debian's acorn only through NODE_PATH: export NODE_PATH=/usr/share/nodejs.
set(VIALUNE_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include(${VIALUNE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Without these at compile and at link time everything builds but no catch
# catches. WebAssembly's own exceptions (-fwasm-exceptions), not emscripten's
# emulation through JavaScript (-fexceptions), which wraps every call that
# may throw in a call out to JavaScript: a larger and slower module. Every
# browser of today runs them (Chrome and Edge 95, Firefox 100, Safari 15.2
# and later), and node 17 and later, which runs the tests.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# -g0 at link time: the test programs keep the compiled code but not its
# debug information, which made each .wasm some 13 times larger and slower
# for node to load, once per test.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -g0")

# The native builds' hardening does not apply to WebAssembly: its call stack
# is out of reach of the program's memory, and emscripten's libraries have no
# stack protector (__stack_chk_guard) to link the protected objects against.
set(VIALUNE_HARDENING OFF CACHE BOOL "Harden the RelWithDebInfo and Release builds" FORCE)

# GoogleTest without threads: the programs run on one thread.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)

# ctest and the test discovery run the programs under node. Emscripten's own
# choice (node --experimental-wasm-threads) is refused by today's node, and
# its loader reads the .wasm with node's fetch, which fails on a plain path.
find_program(VIALUNE_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VIALUNE_NODE};--no-experimental-fetch" CACHE STRING
    "Runs the built programs" FORCE)
