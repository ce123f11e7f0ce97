# The cross-architecture suite: aarch64, ppc64le, s390x (big-endian) and
# riscv64 under qemu-user, i686 natively with its loader, the Fortran module's
# test with each target's gfortran; an x87 build of the library refused, x87
# callers accepted; the library's sources built outside CMake by each target's
# g++ and by clang with every flag set, on the known answers. The cycle tests run on i686 and s390x only (some 95 s each
# under qemu).
description="cross suite: aarch64, ppc64le, s390x, riscv64 under qemu-user, i686 (SSE2) natively; x87 library refused, x87 callers accepted"
packages=(git cmake make g++ libgtest-dev pkg-config qemu-user googletest clang
    g++-aarch64-linux-gnu g++-i686-linux-gnu g++-powerpc64le-linux-gnu g++-s390x-linux-gnu g++-riscv64-linux-gnu
    gfortran-aarch64-linux-gnu gfortran-powerpc64le-linux-gnu gfortran-s390x-linux-gnu gfortran-riscv64-linux-gnu)
step_main() {
    RNG_CROSS_DIR=$PWD/build-ci/cross RNG_CROSS_JOBS=$jobs scripts/cross-test aarch64 i686 ppc64le s390x riscv64 x87
}
