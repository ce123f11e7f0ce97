# R's own generator after lehmer_use: runif and rnorm are the library's, and
# .Random.seed, set.seed and the lehmer_ state functions act on one generator.
source("known_answers.R", local = TRUE)

lehmer_use(1)
first <- records("sequence")
first <- Filter(function(r) r[1L] == "663608941" && r[2L] == "1" && r[3L] %in% c("1", "2", "3"), first)
expect_equal(length(first), 3L)
expect_identical(sprintf("%a", runif(3)), sprintf("%a", from_bits(vapply(first, `[`, "", 5L))))
expect_identical(RNGkind()[1:2], c("user-supplied", "user-supplied"))

# Every sequence record: seed and multiplier as given, draw n and the state
# after it, through runif and through lehmer_random.
for (r in records("sequence")) {
    n <- word(r[3L])
    lehmer_use(word(r[2L]), word(r[1L]))
    lehmer_skip(n - 1)
    expect_identical(runif(1), from_bits(r[5L]), info = paste(r, collapse = " "))
    expect_identical(lehmer_state()[["state"]], word(r[4L]), info = paste(r, collapse = " "))
    lehmer_use(word(r[2L]), word(r[1L]))
    expect_identical(lehmer_random(n)[n], from_bits(r[5L]), info = paste(r, collapse = " "))
}

# Seeding and the multiplier rule.
for (r in records("seed")) {
    lehmer_use(word(r[1L]))
    expect_identical(unname(lehmer_state()), c(663608941, word(r[2L]), word(r[2L])))
    lehmer_seed(word(r[1L]))
    expect_identical(unname(lehmer_state()), c(663608941, word(r[2L]), word(r[2L])))
}
for (r in records("multiplier")) {
    lehmer_use(1, word(r[1L]))
    expect_identical(lehmer_state()[["multiplier"]], word(r[2L]), info = r[1L])
}

# Skips within +-2^53, forward and back.
for (r in records("skip")) {
    n <- word(r[3L])
    if (abs(n) > 2^53 || format(n, scientific = FALSE) != r[3L]) next
    lehmer_use(word(r[2L]), word(r[1L]))
    lehmer_skip(n)
    expect_identical(lehmer_state()[["state"]], word(r[4L]), info = paste(r, collapse = " "))
}

# Checkpoints: lehmer_restore takes the reachable ones, .Random.seed any.
for (r in records("restore")) {
    w <- word(r[1:3])
    lehmer_use(1)
    set_words(w)
    if (w[3L] == 0) {
        expect_error(runif(1), "unseeded")
        lehmer_skip(1)
    } else {
        runif(1)
    }
    expect_identical(unname(lehmer_state()), c(word(r[4:5]), word(r[7L])), info = paste(r, collapse = " "))
    reachable <- w[1L] %% 8 %in% c(3, 5) && (all(w[2:3] %% 2 == 1) || all(w[2:3] == 0))
    lehmer_use(1)
    if (reachable) {
        lehmer_restore(w)
        expect_identical(unname(lehmer_state()), word(r[4:6]))
    } else {
        expect_error(lehmer_restore(w), "'words' must be a state")
        expect_identical(unname(lehmer_state()), c(663608941, 1, 1))
    }
}

# rnorm is lehmer_normal; both move the one generator one step a value.
lehmer_use(7)
z <- rnorm(1000)
lehmer_use(7)
expect_identical(lehmer_normal(1000), z)
expect_identical(lehmer_random(1), { lehmer_use(7); lehmer_skip(1000); runif(1) })

# .Random.seed holds the three words; assigning a saved copy goes back.
lehmer_use(2024)
lehmer_skip(10)
saved <- .Random.seed
expect_identical(length(saved), 4L)
expect_identical(saved[-1L], as_seed(lehmer_state()))
a <- c(runif(5), lehmer_normal(5), rnorm(5), sample(10))
assign(".Random.seed", saved, envir = globalenv())
expect_identical(c(runif(5), lehmer_normal(5), rnorm(5), sample(10)), a)

# set.seed(s): R hands the generator s after 50 steps of s = 69069 s + 1
# (mod 2^32), which it seeds with as lehmer_seed does; the multiplier stays.
for (s in c(1, 42, -7)) {
    lehmer_use(1, 65539)
    set.seed(s)
    x <- s %% 2^32
    for (j in 1:50) x <- (69069 * x + 1) %% 2^32
    lehmer_seed(x)
    expected <- lehmer_state()
    set.seed(s)
    expect_identical(lehmer_state(), expected, info = s)
    expect_identical(expected[["multiplier"]], 65539)
    expect_identical(runif(3), { set.seed(s); runif(3) })
}

# Unseeded words (a restore's only): runif refuses rather than loop on 0.0.
lehmer_use(1)
lehmer_restore(c(663608941, 0, 0))
expect_error(runif(1), "unseeded")
expect_identical(lehmer_random(2), c(0, 0))
lehmer_seed(1)
expect_identical(runif(1), from_bits(first[[1L]][5L]))

# Without lehmer_use the same generator serves the lehmer_ functions only.
RNGkind("Mersenne-Twister", "Inversion")
lehmer_seed(1)
set.seed(1)
expect_identical(lehmer_random(1), from_bits(first[[1L]][5L]))
expect_identical(unname(lehmer_state()), c(663608941, 1, 663608941))
