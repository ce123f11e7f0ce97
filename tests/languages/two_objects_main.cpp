// Two shared objects in one process, liba and libb, each linking the library;
// the program itself links only them. It seeds through liba and draws through
// libb.
//   two_objects one      both act on one generator: the shared library, or
//                        the static archive linked into each, whose interface
//                        symbols (default visibility) all resolve to the
//                        first definition loaded, liba's.
//   two_objects private  libb was linked with --exclude-libs and keeps a copy
//                        of its own, unseeded.
// Exits 0 when every check holds, 1 otherwise, 2 for a wrong argument.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "bits.hpp"
#include "two_objects.h"
#include "vectors.hpp"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "two_objects: failed: %s\n", what);
        ++failures;
    }
}

using test::bits_of;

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "one" && mode != "private") {
        std::fprintf(stderr, "usage: two_objects one|private\n");
        return 2;
    }
    // The first two states and draws from seed 1.
    const vectors::record first = vectors::find("sequence", {"663608941", "1", "1"});
    const vectors::record second = vectors::find("sequence", {"663608941", "1", "2"});
    const std::uint32_t first_state = first.u32(3);
    const std::uint32_t second_state = second.u32(3);
    const std::uint64_t first_draw = first.hex(4);
    const std::uint64_t second_draw = second.hex(4);

    liba_seed(1U);
    if (mode == "one") {
        check(bits_of(libb_next()) == first_draw, "libb draws the first draw after liba's seed");
        check(bits_of(liba_next()) == second_draw, "liba continues after libb's draw");
        check(liba_state() == second_state && libb_state() == second_state, "one state");
        libb_seed(6U);
        check(liba_state() == 7U, "libb's seed is liba's");
    } else {
        check(bits_of(libb_next()) == 0U, "libb's own generator is unseeded and draws 0.0");
        check(libb_state() == 0U, "libb's own state stays 0");
        check(bits_of(liba_next()) == first_draw, "libb's draw leaves liba's generator alone");
        libb_seed(1U);
        check(bits_of(libb_next()) == first_draw, "libb's own generator seeded draws from seed 1");
        check(liba_state() == first_state, "libb's seed leaves liba's generator alone");
    }
    if (failures != 0) {
        return 1;
    }
    std::printf("two_objects %s: all checks passed\n", argv[1]);
    return 0;
}
