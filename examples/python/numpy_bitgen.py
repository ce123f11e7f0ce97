import numpy as np

import lehmer_rng

rng = np.random.Generator(lehmer_rng.BitGenerator(1))
assert (rng.random(1000) == lehmer_rng.Generator(1).random(1000)).all()

# numpy's own distributions, at C speed (numpy's algorithms: not promised to
# stay the same across numpy versions).
dice = rng.integers(1, 7, size=10)
z = rng.standard_normal(1_000_000)
print(dice.min() >= 1, dice.max() <= 6, abs(z.mean()) < 0.01)   # True True True

bit_generator = rng.bit_generator
saved = bit_generator.state              # {'bit_generator': ..., 'state': {...}}
x = rng.random(3)
bit_generator.state = saved
assert (rng.random(3) == x).all()
bit_generator.advance(-3)                # as Generator.skip
assert (rng.random(3) == x).all()
