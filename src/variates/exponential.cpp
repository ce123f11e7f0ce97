// rng_exponential and rng_fill_exponential: -ln(1 - U) on one state, by the
// library's own logarithm.
#include "arithmetic.hpp"
#include "math/log.hpp"
#include "variates/variate.hpp"

namespace rng::detail {

// 1 - U = (2^31 - 1 - 2 word) * 2^-31, on the same grid as U.
double exponential_of(std::uint32_t word) noexcept {
    return -log_grid_in<ieee>(0x7FFFFFFFU - 2U * word);
}

namespace {

struct exponential : one_word<exponential> {
    // cppcheck-suppress duplInheritedMember ; hides one_word's on purpose
    static constexpr bool by_static_rounding = true;
    static no_parameters prepare(std::uint32_t) noexcept { return {}; }
    template <class Ops>
    static double of_in(std::uint32_t word, no_parameters) noexcept {
        return -log_grid_in<Ops>(0x7FFFFFFFU - 2U * word);
    }
    static double of(std::uint32_t word, no_parameters) noexcept { return exponential_of(word); }
    // The vector kernel of the fill path where there is one.
    static void fill(rng_generator* g, double* out, std::size_t n, no_parameters p) noexcept {
        if (!fill_by_kernel(g, out, n, exponential_kernel())) {
            one_word<exponential>::fill(g, out, n, p);
        }
    }
};

}  // namespace

}  // namespace rng::detail

RNG_VARIATE(exponential, double, rng::detail::exponential)
