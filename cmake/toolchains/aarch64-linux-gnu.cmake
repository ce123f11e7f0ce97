# Cross build for aarch64 Linux with Debian's aarch64-linux-gnu cross compiler;
# programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(RNG_CROSS_TRIPLE aarch64-linux-gnu)
set(RNG_CROSS_RUNNER qemu-aarch64 -L /usr/${RNG_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
