# Cross build for i686 Linux with Debian's i686-linux-gnu cross compiler.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(RNG_CROSS_TRIPLE i686-linux-gnu)
# An x86-64 kernel runs i686 programs natively: start them with the cross
# sysroot's own loader and libraries. (Debian 12's qemu-i386 never finishes a
# program that starts a thread.)
set(RNG_CROSS_RUNNER /usr/${RNG_CROSS_TRIPLE}/lib/ld-linux.so.2
    --library-path /usr/${RNG_CROSS_TRIPLE}/lib)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Debian's i686 compiler defaults to x87 arithmetic, whose excess precision
# rounds a draw twice; SSE2 gives single-rounded binary64 as on other targets.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
