import lehmer_rng

g = lehmer_rng.Generator(1)
dice = g.below(6, size=10) + 1           # integers in [1, 6], without bias
x = g.uniform(-1.0, 1.0, size=1000)      # in [-1, 1)
waits = g.exponential(size=1000)         # mean 1
z = g.normal(size=(100, 100))            # mean 0, standard deviation 1
deck = list(range(52))
g.shuffle(deck)                          # in place, Fisher-Yates with below

# One step per normal: normal k is at draw k, so blocks split with skip.
late = lehmer_rng.Generator(1)
late.skip(1000)
assert (late.normal(size=500) == lehmer_rng.Generator(1).normal(size=1500)[1000:]).all()
print(dice.min() >= 1, dice.max() <= 6, sorted(deck) == list(range(52)))   # True True True
