# Cross build for aarch64 Linux with Debian's aarch64-linux-gnu cross compiler.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(RNG_CROSS_TRIPLE aarch64-linux-gnu)
set(RNG_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
