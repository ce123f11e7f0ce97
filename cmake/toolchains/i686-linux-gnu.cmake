# Cross build for i686 Linux with Debian's i686-linux-gnu cross compiler.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(RNG_CROSS_TRIPLE i686-linux-gnu)
set(RNG_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Debian's i686 compiler defaults to x87 arithmetic, whose excess precision
# rounds a draw twice; SSE2 gives single-rounded binary64 as on other targets.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
