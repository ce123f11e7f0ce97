# Cross build for 64-bit RISC-V Linux with Debian's riscv64-linux-gnu cross
# compilers; programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(RNG_CROSS_TRIPLE riscv64-linux-gnu)
set(RNG_CROSS_RUNNER qemu-riscv64 -L /usr/${RNG_CROSS_TRIPLE})
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
