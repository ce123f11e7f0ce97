import pickle

import lehmer_rng

g = lehmer_rng.Generator(2024)           # seeded; stored as 2025
assert g.seed_value == 2025
g.skip(5_000_000)                        # draws 5,000,001 to 6,000,000 ...
block = g.random(1_000_000)              # ... in one call, a float64 array
u = g.next()                             # in (0, 1)

checkpoint = g.save()                    # (multiplier, seed, state), as rng_save
again = pickle.loads(pickle.dumps(g))    # the exact position travels too
assert again.random(5).tolist() == g.random(5).tolist()
g.restore(checkpoint)
g.skip(-1_000_001)                       # back: any int, modulo 2**30
assert (g.random(1_000_000) == block).all()

first = lehmer_rng.Generator(1)
print(first.next(), first.state)         # 0.1545084968675793 663608941
