# The exact variates against the library's known answers: each record sets the
# words (multiplier, and the state as seed and state, even ones too) and
# gives eight values and the state after them.
source("known_answers.R", local = TRUE)

lehmer_use(1)
start <- function(r) set_words(c(word(r[1L]), word(r[2L]), word(r[2L])))
state_after <- function() lehmer_state()[["state"]]

checked <- 0L
for (r in records("variate_below")) {
    bound <- word(r[3L])
    start(r)
    if (bound == 0) {
        expect_error(lehmer_below(8, bound), "'bound'")
        next
    }
    x <- lehmer_below(8, bound)
    expect_identical(x, if (bound <= 2^31) as.integer(r[5:12]) else word(r[5:12]), info = paste(r, collapse = " "))
    expect_identical(state_after(), word(r[4L]))
    checked <- checked + 1L
}
for (r in records("variate_uniform")) {
    a <- from_bits(r[3L])
    b <- from_bits(r[4L])
    start(r)
    if (!is.finite(a) || !is.finite(b)) {
        expect_error(lehmer_uniform(8, a, b), "must be a finite number")
        next
    }
    expect_identical(sprintf("%a", lehmer_uniform(8, a, b)), sprintf("%a", from_bits(r[6:13])),
                     info = paste(r, collapse = " "))
    expect_identical(state_after(), word(r[5L]))
    checked <- checked + 1L
}
for (kind in c("exponential", "normal")) {
    draw <- list(exponential = lehmer_exponential, normal = lehmer_normal)[[kind]]
    for (r in records(paste0("variate_", kind))) {
        start(r)
        expect_identical(sprintf("%a", draw(8)), sprintf("%a", from_bits(r[4:11])), info = paste(kind, r[2L]))
        expect_identical(state_after(), word(r[3L]))
        if (kind == "normal") {
            start(r)
            expect_identical(rnorm(8), from_bits(r[4:11]))
        }
        checked <- checked + 1L
    }
}
for (r in records("variate_shuffle")) {
    count <- as.integer(r[3L])
    start(r)
    expect_identical(lehmer_shuffle(seq_len(count) - 1L), as.integer(r[-(1:4)]), info = paste(r, collapse = " "))
    expect_identical(state_after(), word(r[4L]))
    checked <- checked + 1L
}
expect_true(checked > 200L)

# lehmer_shuffle reorders any vector, list or factor as it does 0..n-1, names
# and levels kept.
x <- list(a = 1, b = "two", c = NULL, d = 4i)
lehmer_seed(5)
order <- lehmer_shuffle(seq_along(x))
lehmer_seed(5)
expect_identical(lehmer_shuffle(x), x[order])
f <- factor(c("u", "v", "w", "u"))
lehmer_seed(5)
expect_identical(levels(lehmer_shuffle(f)), levels(f))
expect_identical(lehmer_shuffle(integer(0)), integer(0))
expect_identical(lehmer_normal(0), numeric(0))

# The variates draw from the generator runif uses: one step a value.
lehmer_use(99)
a <- c(lehmer_uniform(3, -2, 5), lehmer_exponential(3), runif(1))
lehmer_use(99)
lehmer_skip(6)
expect_identical(runif(1), a[7L])
