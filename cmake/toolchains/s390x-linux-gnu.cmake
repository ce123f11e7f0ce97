# Cross build for s390x Linux, big-endian, with Debian's s390x-linux-gnu cross
# compilers; programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(RNG_CROSS_TRIPLE s390x-linux-gnu)
set(RNG_CROSS_RUNNER qemu-s390x -L /usr/${RNG_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
