# The R face of the package's one generator (src/glue.cpp). Every function
# checks its arguments before the generator takes a step.

default_multiplier <- 663608941

# TRUE while R's generator is the user-supplied one, whose words R keeps in
# .Random.seed; the C calls then read and write them there.
active <- function() identical(RNGkind()[1L], "user-supplied")

# An error in R's manner, for the call of the exported function.
argument_error <- function(name, what, call) {
    stop(simpleError(sprintf("'%s' must be %s", name, what), call))
}

is_whole <- function(x) {
    is.numeric(x) && length(x) == 1L && !is.na(x) && is.finite(x) && x == trunc(x)
}

check_word <- function(x, name, call) {
    if (!is_whole(x) || x < 0 || x >= 2^32) {
        argument_error(name, "a whole number in [0, 2^32)", call)
    }
    as.double(x)
}

check_count <- function(n, call) {
    if (!is_whole(n) || n < 0 || n > 2^52) {
        argument_error("n", "a whole number >= 0", call)
    }
    as.double(n)
}

lehmer_use <- function(seed = NULL, multiplier = 663608941) {
    call <- sys.call()
    if (!is.null(seed)) {
        seed <- check_word(seed, "seed", call)
    }
    multiplier <- check_word(multiplier, "multiplier", call)
    if (active() && lehmer_state()[["state"]] == 0) {
        # R's change of kind draws from the generator, which refuses to
        # while unseeded.
        .Call(C_seed, 1, TRUE)
    }
    old <- RNGkind("user-supplied", "user-supplied")
    .Call(C_use, seed, multiplier, TRUE)
    invisible(old)
}

lehmer_seed <- function(seed) {
    seed <- check_word(seed, "seed", sys.call())
    invisible(.Call(C_seed, seed, active()))
}

lehmer_state <- function() {
    stats::setNames(.Call(C_state, active()), c("multiplier", "seed", "state"))
}

lehmer_restore <- function(words) {
    call <- sys.call()
    if (!is.numeric(words) || length(words) != 3L || anyNA(words) || any(!is.finite(words)) ||
        any(words != trunc(words)) || any(words < 0) || any(words >= 2^32)) {
        argument_error("words", "three whole numbers in [0, 2^32): multiplier, seed, state", call)
    }
    if (!.Call(C_restore, as.double(unname(words)), active())) {
        argument_error("words", paste("a state the generator reaches: a multiplier 3 or 5 mod 8",
                                      "with an odd seed and an odd state, or with seed and state 0"), call)
    }
    invisible(NULL)
}

lehmer_skip <- function(n) {
    if (!is_whole(n) || abs(n) > 2^53) {
        argument_error("n", "a whole number within +-2^53", sys.call())
    }
    invisible(.Call(C_skip, as.double(n), active()))
}

lehmer_random <- function(n) {
    .Call(C_random, check_count(n, sys.call()), active())
}

lehmer_uniform <- function(n, a = 0, b = 1) {
    call <- sys.call()
    n <- check_count(n, call)
    for (name in c("a", "b")) {
        x <- get(name)
        if (!is.numeric(x) || length(x) != 1L || !is.finite(x)) {
            argument_error(name, "a finite number", call)
        }
    }
    .Call(C_uniform, n, as.double(a), as.double(b), active())
}

# n values of the variate of one state name (R/variates.R, which
# scripts/r-sources writes from the C header, defines lehmer_<name> by it);
# call is the caller's, for the messages.
one_state <- function(name, n, call) {
    .Call(C_one_state, name, check_count(n, call), active())
}

lehmer_below <- function(n, bound) {
    call <- sys.call()
    n <- check_count(n, call)
    if (!is_whole(bound) || bound < 1 || bound >= 2^32) {
        argument_error("bound", "a whole number in [1, 2^32)", call)
    }
    .Call(C_below, n, as.double(bound), active())
}

lehmer_shuffle <- function(x) {
    if (!is.vector(x) && !is.factor(x)) {
        argument_error("x", "a vector, list or factor", sys.call())
    }
    if (length(x) > .Machine$integer.max) {
        argument_error("x", "shorter than 2^31", sys.call())
    }
    x[.Call(C_shuffle_order, as.double(length(x)), active()) + 1L]
}
