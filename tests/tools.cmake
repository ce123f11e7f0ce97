# Tests registered by the tools part of the suite.
