# Cross build for 64-bit little-endian POWER Linux with Debian's
# powerpc64le-linux-gnu cross compilers; programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(RNG_CROSS_TRIPLE powerpc64le-linux-gnu)
set(RNG_CROSS_RUNNER qemu-ppc64le -L /usr/${RNG_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
