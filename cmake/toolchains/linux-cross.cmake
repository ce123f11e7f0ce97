# Shared part of the cross toolchain files: RNG_CROSS_TRIPLE names Debian's
# cross compiler and its sysroot under /usr; test programs are started through
# RNG_CROSS_RUNNER (qemu-user, or the target's loader) as the
# CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${RNG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RNG_CROSS_TRIPLE}-g++)
# Used only by the Fortran module's test, where Debian packages the compiler
# (gfortran-<triple>); without one that test is left out, rather than built
# with the host's compiler.
if(EXISTS /usr/bin/${RNG_CROSS_TRIPLE}-gfortran)
    set(CMAKE_Fortran_COMPILER /usr/bin/${RNG_CROSS_TRIPLE}-gfortran)
else()
    set(CMAKE_Fortran_COMPILER NOTFOUND)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${RNG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${RNG_CROSS_RUNNER})
