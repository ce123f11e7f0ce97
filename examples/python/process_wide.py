import lehmer_rng

# The package's own process-wide generator: the rng_* functions of C, by name.
lehmer_rng.seed(0)                       # made odd: seed and state are 1
print(lehmer_rng.next())                 # 0.1545084968675793
draws = lehmer_rng.fill(1000)            # the next 1000 draws
lehmer_rng.skip(-1001)
print(lehmer_rng.get_state(), lehmer_rng.get_seed())   # 1 1
