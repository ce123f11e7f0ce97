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
#include <cstring>
#include <string_view>

#include "two_objects.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "two_objects: failed: %s\n", what);
        ++failures;
    }
}

std::uint64_t bits(double d) {
    std::uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// The first two states and draws from seed 1.
constexpr std::uint32_t first_state = 663608941U;
constexpr std::uint32_t second_state = 4216535657U;
constexpr std::uint64_t first_draw = 0x3FC3C6EF36800C2DU;   // 0.1545084968675793
constexpr std::uint64_t second_draw = 0x3FEF6A674D201358U;  // 0.9817387110093518

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "one" && mode != "private") {
        std::fprintf(stderr, "usage: two_objects one|private\n");
        return 2;
    }
    liba_seed(1U);
    if (mode == "one") {
        check(bits(libb_next()) == first_draw, "libb draws the first draw after liba's seed");
        check(bits(liba_next()) == second_draw, "liba continues after libb's draw");
        check(liba_state() == second_state && libb_state() == second_state, "one state");
        libb_seed(6U);
        check(liba_state() == 7U, "libb's seed is liba's");
    } else {
        check(bits(libb_next()) == 0U, "libb's own generator is unseeded and draws 0.0");
        check(libb_state() == 0U, "libb's own state stays 0");
        check(bits(liba_next()) == first_draw, "libb's draw leaves liba's generator alone");
        libb_seed(1U);
        check(bits(libb_next()) == first_draw, "libb's own generator seeded draws from seed 1");
        check(liba_state() == first_state, "libb's seed leaves liba's generator alone");
    }
    if (failures != 0) {
        return 1;
    }
    std::printf("two_objects %s: all checks passed\n", argv[1]);
    return 0;
}
