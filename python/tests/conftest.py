import os
import pathlib

import pytest

try:
    import lehmer_rng
except ImportError as error:  # e.g. the source folder on sys.path, without its extension
    raise ImportError("lehmer_rng must be installed to be tested (pip install --no-build-isolation "
                      "--no-index python/), and imported from the install: %s" % error) from error

ROOT = pathlib.Path(__file__).resolve().parents[2]


@pytest.fixture
def process_wide():
    """The process-wide generator, put back as it was after the test."""
    saved = lehmer_rng.save()
    yield
    lehmer_rng.restore(saved)


@pytest.fixture(scope="session")
def rng_stream():
    """The rng-stream program of a CMake build (RNG_STREAM), or a skip."""
    path = os.environ.get("RNG_STREAM")
    if not path:
        pytest.skip("RNG_STREAM names no rng-stream program")
    return path

