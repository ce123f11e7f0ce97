# Bad arguments: an error naming the argument, raised before any step.
lehmer_use(1)
lehmer_skip(3)
before <- .Random.seed
cases <- list(
    list(quote(lehmer_use(-1)), "'seed' must be a whole number in \\[0, 2\\^32\\)"),
    list(quote(lehmer_use(2^32)), "'seed'"),
    list(quote(lehmer_use(1.5)), "'seed'"),
    list(quote(lehmer_use(NA)), "'seed'"),
    list(quote(lehmer_use(1, multiplier = NaN)), "'multiplier'"),
    list(quote(lehmer_use(1, multiplier = "5")), "'multiplier'"),
    list(quote(lehmer_seed(c(1, 2))), "'seed'"),
    list(quote(lehmer_seed(Inf)), "'seed'"),
    list(quote(lehmer_restore(c(5, 1))), "'words' must be three whole numbers"),
    list(quote(lehmer_restore(c(5, 1, NA))), "'words' must be three"),
    list(quote(lehmer_restore(c(5, 1, -1))), "'words' must be three"),
    list(quote(lehmer_restore(c(5, 2, 3))), "'words' must be a state"),
    list(quote(lehmer_restore(c(7, 1, 1))), "'words' must be a state"),
    list(quote(lehmer_restore(c(5, 0, 1))), "'words' must be a state"),
    list(quote(lehmer_skip(2^53 + 2)), "'n' must be a whole number within"),
    list(quote(lehmer_skip(-2^53 - 2)), "'n'"),
    list(quote(lehmer_skip(0.5)), "'n'"),
    list(quote(lehmer_skip(NA_real_)), "'n'"),
    list(quote(lehmer_random(-1)), "'n' must be a whole number >= 0"),
    list(quote(lehmer_random(NaN)), "'n'"),
    list(quote(lehmer_random(2.5)), "'n'"),
    list(quote(lehmer_random(NULL)), "'n'"),
    list(quote(lehmer_normal(NA)), "'n'"),
    list(quote(lehmer_exponential(c(1, 2))), "'n'"),
    list(quote(lehmer_uniform(-1, 0, 1)), "'n'"),
    list(quote(lehmer_uniform(1, NA, 1)), "'a' must be a finite number"),
    list(quote(lehmer_uniform(1, 0, Inf)), "'b' must be a finite number"),
    list(quote(lehmer_uniform(1, 0, "1")), "'b'"),
    list(quote(lehmer_below(1, 0)), "'bound' must be a whole number in \\[1, 2\\^32\\)"),
    list(quote(lehmer_below(1, -6)), "'bound'"),
    list(quote(lehmer_below(1, 6.5)), "'bound'"),
    list(quote(lehmer_below(1, NA)), "'bound'"),
    list(quote(lehmer_below(1, 2^32)), "'bound'"),
    list(quote(lehmer_below(NA, 6)), "'n'"),
    list(quote(lehmer_shuffle(sum)), "'x' must be a vector")
)
for (case in cases) {
    condition <- tryCatch(eval(case[[1L]]), error = function(e) e)
    expect_inherits(condition, "error", info = deparse(case[[1L]]))
    expect_true(grepl(case[[2L]], conditionMessage(condition)), info = conditionMessage(condition))
    # R's manner: the error names the call the user made.
    expect_identical(conditionCall(condition)[[1L]], case[[1L]][[1L]], info = deparse(case[[1L]]))
    expect_identical(.Random.seed, before, info = deparse(case[[1L]]))
}
expect_identical(RNGkind()[1L], "user-supplied")
