# The exact variates against the library's known answers: each record sets the
# words (multiplier, and the state as seed and state, even ones too) and
# gives eight values and the state after them.
source("known_answers.R", local = TRUE)

lehmer_use(1)
start <- function(r) set_words(c(word(r[1L]), word(r[2L]), word(r[2L])))
state_after <- function() lehmer_state()[["state"]]

# Every variate the table declares (its records "variate <name> <result>
# <argument types>"), through lehmer_<name>(n, arguments...) (a shuffle:
# lehmer_<name> of 0..count-1). Arguments this face refuses (a bound of 0, a
# range that is not finite) raise an error naming them and take no step;
# each variate must have records it accepts. Kinds the table holds undeclared,
# and layouts this reader does not know, fail by name.
declared <- records("variate")
names(declared) <- vapply(declared, `[`, "", 1L)
for (key in unique(vapply(strsplit(known_lines, " ", fixed = TRUE), `[`, "", 1L))) {
    if (startsWith(key, "variate_")) {
        expect_true(substring(key, 9L) %in% names(declared),
                    info = paste("the known answers hold records of kind", key, "which no variate record declares"))
    }
}
checked <- 0L
for (d in declared) {
    name <- d[1L]
    result <- d[2L]
    types <- d[-(1:2)]
    known <- result %in% c("word", "double", "order") && all(types %in% c("word", "double"))
    expect_true(known, info = paste("variate", name, "has a layout this reader does not know:", paste(d[-1L], collapse = " ")))
    if (!known) next
    f <- get(paste0("lehmer_", name))
    accepted <- 0L
    for (r in records(paste0("variate_", name))) {
        args <- lapply(seq_along(types), function(i) if (types[i] == "double") from_bits(r[2L + i]) else word(r[2L + i]))
        values <- r[-seq_len(3L + length(types))]
        start(r)
        before <- state_after()
        got <- tryCatch(if (result == "order") f(seq_len(args[[1L]]) - 1L) else do.call(f, c(list(length(values)), args)),
                        error = function(e) e)
        what <- paste(c(name, r), collapse = " ")
        if (inherits(got, "error")) {
            expect_identical(state_after(), before, info = paste("refused, yet stepped:", what))
            next
        }
        if (result == "double") {
            expect_identical(sprintf("%a", got), sprintf("%a", from_bits(values)), info = what)
        } else {
            expect_identical(as.numeric(got), word(values), info = what)
        }
        expect_identical(state_after(), word(r[3L + length(types)]), info = what)
        accepted <- accepted + 1L
    }
    expect_true(accepted >= 4L, info = paste("variate", name, "accepted only", accepted, "records"))
    checked <- checked + accepted
}
expect_true(checked > 200L)
# The refusals of this face, each naming its argument.
start(records("variate_below")[[1L]])
expect_error(lehmer_below(8, 0), "'bound'")
expect_error(lehmer_uniform(8, Inf, 1), "must be a finite number")
# rnorm is the normal variate of the same generator.
for (r in records("variate_normal")) {
    start(r)
    expect_identical(rnorm(8), from_bits(r[4:11]))
}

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
