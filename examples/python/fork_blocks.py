import multiprocessing

import numpy as np

import lehmer_rng

SEED, BLOCK, TASKS = 2024, 1000, 8


def inherited(index):
    # The process-wide generator of a forked worker is the parent's, copied
    # at the fork: every worker draws the parent's next draws again.
    return lehmer_rng.fill(3).tolist()


def block(index):
    # A generator of the task's own at the start of block `index` of one
    # sequence: the same draws whichever worker runs the task, and when.
    g = lehmer_rng.Generator(SEED)
    g.skip(index * BLOCK)
    return g.random(BLOCK)


if __name__ == "__main__":
    lehmer_rng.seed(SEED)
    fork = multiprocessing.get_context("fork")
    with fork.Pool(4, maxtasksperchild=1) as pool:      # a fresh fork for each task
        repeated = pool.map(inherited, range(TASKS))
    print(len({x for draws in repeated for x in draws}))   # 3
    print(repeated[0] == lehmer_rng.fill(3).tolist())      # True
    with fork.Pool(4) as pool:
        blocks = pool.map(block, range(TASKS))
    whole = lehmer_rng.Generator(SEED).random(TASKS * BLOCK)
    print((np.concatenate(blocks) == whole).all())          # True
