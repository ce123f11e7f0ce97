// The package's one generator, served to R as its user-supplied uniform and
// normal generator and to the lehmer_* functions, over the library's C
// interface. Its three words {multiplier, seed, state} live in `words`, which
// R copies from .Random.seed before and back to it after every use of its
// generator (user_unif_seedloc), so saving and assigning .Random.seed saves
// and restores the position. Each call builds an rng_generator from the
// words, calls the library and writes the words back.
//
// The R functions check their arguments before calling here; the calls take
// `active` (TRUE while R's kind is "user-supplied"), and then bracket their
// work with GetRNGstate/PutRNGstate as R's own generators do.
#define R_NO_REMAP
#include <R.h>
#include <R_ext/Random.h>
#include <R_ext/Rdynload.h>
#include <R_ext/Visibility.h>
#include <Rinternals.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rng/rng.h"

namespace {

Int32 words[3] = {RNG_DEFAULT_MULTIPLIER, 0U, 0U};

rng_generator load() {
    const std::uint32_t w[3] = {words[0], words[1], words[2]};
    rng_generator g;
    rng_restore_r(&g, w);
    return g;
}

void store(const rng_generator& g) {
    std::uint32_t w[3];
    rng_save_r(&g, w);
    for (int i = 0; i < 3; ++i) {
        words[i] = w[i];
    }
}

// A use of the generator: begin reads R's copy of the words when `active`,
// end writes them back. (Nothing between them may raise an R error.)
rng_generator begin(SEXP active) {
    if (Rf_asLogical(active) == TRUE) {
        GetRNGstate();
    }
    return load();
}

void end(const rng_generator& g, SEXP active) {
    store(g);
    if (Rf_asLogical(active) == TRUE) {
        PutRNGstate();
    }
}

// Arguments the R functions have checked: whole numbers in range.
std::uint32_t word_of(SEXP x) { return static_cast<std::uint32_t>(Rf_asReal(x)); }

R_xlen_t count_of(SEXP x) { return static_cast<R_xlen_t>(Rf_asReal(x)); }

double result;

}  // namespace

// ---- R's interface for a user-supplied generator -------------------------

// An unseeded generator (state 0, set only by restoring such words) draws
// 0.0, which R's runif and rexp would redraw for ever: an error instead.
extern "C" attribute_visible double* user_unif_rand() {
    rng_generator g = load();
    if (rng_get_state_r(&g) == 0U) {
        Rf_error(
            "lehmer.rng: the generator is unseeded (state 0); seed it with lehmer_seed() or "
            "set.seed()");
    }
    result = rng_next_r(&g);
    store(g);
    return &result;
}

extern "C" attribute_visible double* user_norm_rand() {
    rng_generator g = load();
    result = rng_normal_r(&g);
    store(g);
    return &result;
}

// R's seed for set.seed(s) and RNGkind(): the library's seeding rule, the
// multiplier kept.
extern "C" attribute_visible void user_unif_init(Int32 seed) {
    rng_generator g = load();
    rng_seed_r(&g, seed);
    store(g);
}

extern "C" attribute_visible int* user_unif_nseed() {
    static int n = 3;
    return &n;
}

extern "C" attribute_visible int* user_unif_seedloc() { return reinterpret_cast<int*>(words); }

// ---- The lehmer_* functions -------------------------------------------------

namespace {

// seed: a word, or NULL to keep the seed R gave when its kind changed.
SEXP c_use(SEXP seed, SEXP multiplier, SEXP active) {
    rng_generator g = begin(active);
    rng_set_multiplier_r(&g, word_of(multiplier));
    if (Rf_isNull(seed) == FALSE) {
        rng_seed_r(&g, word_of(seed));
    }
    end(g, active);
    return R_NilValue;
}

SEXP c_seed(SEXP value, SEXP active) {
    rng_generator g = begin(active);
    rng_seed_r(&g, word_of(value));
    end(g, active);
    return R_NilValue;
}

SEXP c_state(SEXP active) {
    SEXP out = PROTECT(Rf_allocVector(REALSXP, 3));
    rng_generator g = begin(active);
    std::uint32_t w[3];
    rng_save_r(&g, w);
    end(g, active);
    for (int i = 0; i < 3; ++i) {
        REAL(out)[i] = w[i];
    }
    UNPROTECT(1);
    return out;
}

// value: three words (doubles). FALSE, and nothing changed, unless they are
// a state the generator can reach (rng_restore_checked_r).
SEXP c_restore(SEXP value, SEXP active) {
    std::uint32_t w[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = static_cast<std::uint32_t>(REAL(value)[i]);
    }
    rng_generator g = begin(active);
    const bool restored = rng_restore_checked_r(&g, w) == 0;
    end(g, active);
    return Rf_ScalarLogical(restored ? TRUE : FALSE);
}

// n: a whole number within +-2^53.
SEXP c_skip(SEXP n, SEXP active) {
    rng_generator g = begin(active);
    rng_skip_r(&g, static_cast<std::int64_t>(Rf_asReal(n)));
    end(g, active);
    return R_NilValue;
}

SEXP c_random(SEXP n, SEXP active) {
    SEXP out = PROTECT(Rf_allocVector(REALSXP, count_of(n)));
    rng_generator g = begin(active);
    rng_fill_r(&g, REAL(out), static_cast<std::size_t>(XLENGTH(out)));
    end(g, active);
    UNPROTECT(1);
    return out;
}

SEXP c_uniform(SEXP n, SEXP a, SEXP b, SEXP active) {
    SEXP out = PROTECT(Rf_allocVector(REALSXP, count_of(n)));
    rng_generator g = begin(active);
    rng_fill_uniform_r(&g, REAL(out), static_cast<std::size_t>(XLENGTH(out)), Rf_asReal(a),
                       Rf_asReal(b));
    end(g, active);
    UNPROTECT(1);
    return out;
}

// The fills of the variates of one state of rng/rng.h, by name: variates.h,
// which scripts/r-sources writes from the header, holds one
// RNG_R_VARIATE(name) for each.
struct one_state {
    const char* name;
    void (*fill)(rng_generator*, double*, std::size_t);
};
#define RNG_R_VARIATE(name) {#name, rng_fill_##name##_r},
const one_state one_state_fills[] = {
#include "variates.h"
};
#undef RNG_R_VARIATE

// name: one of variates.h, as R/variates.R (written with it) gives it.
SEXP c_one_state(SEXP name, SEXP n, SEXP active) {
    const char* wanted = CHAR(STRING_ELT(name, 0));
    for (const one_state& v : one_state_fills) {
        if (std::strcmp(v.name, wanted) == 0) {
            SEXP out = PROTECT(Rf_allocVector(REALSXP, count_of(n)));
            rng_generator g = begin(active);
            v.fill(&g, REAL(out), static_cast<std::size_t>(XLENGTH(out)));
            end(g, active);
            UNPROTECT(1);
            return out;
        }
    }
    Rf_error("lehmer.rng: no variate of one state is named %s", wanted);
}

// bound: 1 to 2^32 - 1. An integer vector where bound - 1 is an R integer,
// doubles above.
SEXP c_below(SEXP n, SEXP bound, SEXP active) {
    const R_xlen_t length = count_of(n);
    const std::uint32_t b = word_of(bound);
    const bool integers = b - 1U <= static_cast<std::uint32_t>(INT_MAX);
    SEXP out = PROTECT(Rf_allocVector(integers ? INTSXP : REALSXP, length));
    std::vector<std::uint32_t> values(static_cast<std::size_t>(length));
    rng_generator g = begin(active);
    rng_fill_below_r(&g, values.data(), values.size(), b);
    end(g, active);
    for (R_xlen_t i = 0; i < length; ++i) {
        const std::uint32_t v = values[static_cast<std::size_t>(i)];
        if (integers) {
            INTEGER(out)[i] = static_cast<int>(v);
        } else {
            REAL(out)[i] = v;
        }
    }
    UNPROTECT(1);
    return out;
}

// The order of 0..n-1 after rng_shuffle_r, for n below 2^31.
SEXP c_shuffle_order(SEXP n, SEXP active) {
    SEXP out = PROTECT(Rf_allocVector(INTSXP, count_of(n)));
    int* order = INTEGER(out);
    for (R_xlen_t i = 0; i < XLENGTH(out); ++i) {
        order[i] = static_cast<int>(i);
    }
    rng_generator g = begin(active);
    rng_shuffle_r(&g, order, static_cast<std::size_t>(XLENGTH(out)), sizeof(int));
    end(g, active);
    UNPROTECT(1);
    return out;
}

// R calls each with its number of SEXP arguments; void (*)() converts to
// and from every function pointer type.
template <typename F>
DL_FUNC call_of(F* f) {
    return reinterpret_cast<DL_FUNC>(reinterpret_cast<void (*)()>(f));
}

const R_CallMethodDef calls[] = {{"use", call_of(&c_use), 3},
                                 {"seed", call_of(&c_seed), 2},
                                 {"state", call_of(&c_state), 1},
                                 {"restore", call_of(&c_restore), 2},
                                 {"skip", call_of(&c_skip), 2},
                                 {"random", call_of(&c_random), 2},
                                 {"uniform", call_of(&c_uniform), 4},
                                 {"one_state", call_of(&c_one_state), 3},
                                 {"below", call_of(&c_below), 3},
                                 {"shuffle_order", call_of(&c_shuffle_order), 2},
                                 {nullptr, nullptr, 0}};

}  // namespace

// R finds user_unif_rand and its kin by name in every loaded library, so
// symbol lookup stays on for this one.
extern "C" attribute_visible void R_init_lehmer_rng(DllInfo* dll) {
    R_registerRoutines(dll, nullptr, calls, nullptr, nullptr);
    R_useDynamicSymbols(dll, TRUE);
}
