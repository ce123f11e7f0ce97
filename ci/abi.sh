# The shared library's interface: every export listed in the version script
# abi/lehmer_rng.map with its version node, and no difference from the stored
# description abi/lehmer_rng.abi (abidiff), which is what `scripts/abi
# refresh` writes, byte for byte. After a deliberate change of the interface,
# refresh writes the description anew.
description="ABI: exports versioned as abi/lehmer_rng.map says, abidiff against abi/lehmer_rng.abi, which refresh writes byte for byte"
packages=(git cmake make g++ python3 abigail-tools)
step_main() {
    RNG_ABI_DIR=$PWD/build-ci/abi RNG_ABI_JOBS=$jobs scripts/abi check
}
