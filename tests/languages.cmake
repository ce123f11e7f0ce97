# Tests registered by the languages part of the suite.
