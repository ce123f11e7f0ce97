# Tests registered by the examples part of the suite.
