library(lehmer.rng)

lehmer_seed(1)
dice <- lehmer_below(10, 6) + 1L         # integers in 1..6, without bias
x <- lehmer_uniform(1000, -1, 1)         # in [-1, 1)
waits <- lehmer_exponential(1000)        # mean 1
z <- lehmer_normal(1000)                 # mean 0, standard deviation 1
deck <- lehmer_shuffle(1:52)             # the library's Fisher-Yates order

# One step per value: normal k is at draw k, so blocks split with lehmer_skip.
lehmer_seed(1)
lehmer_skip(1000)
late <- lehmer_normal(500)
lehmer_seed(1)
stopifnot(identical(late, lehmer_normal(1500)[1001:1500]))
cat(dice[1], all(dice >= 1 & dice <= 6), identical(sort(deck), 1:52), fill = TRUE)   # 1 TRUE TRUE
