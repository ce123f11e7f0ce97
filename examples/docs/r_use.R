library(lehmer.rng)

old <- lehmer_use(1)                     # R's runif and rnorm are now the library's
writeLines(sprintf("%a", runif(3)))      # the library's first three draws from seed 1:
                                         # 0x1.3c6ef36800c2dp-3 0x1.f6a674d201358p-1 0x1.67afb2d400dd7p-2
z <- rnorm(1000)                         # the library's normals, as lehmer_normal gives them
i <- sample(10)                          # R's own algorithm over the library's draws

saved <- .Random.seed                    # the kind and the three words: the position
u <- runif(5)
.Random.seed <- saved                    # back to it
stopifnot(identical(runif(5), u))

set.seed(42)                             # reproducible: R hands the generator 42 scrambled
writeLines(sprintf("%.0f", lehmer_state()[["seed"]]))  # 1342515609: 50 steps of 69069 s + 1, made odd
RNGkind(old[1], old[2])                  # R's generators again
