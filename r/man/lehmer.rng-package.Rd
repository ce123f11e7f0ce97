\name{lehmer.rng-package}
\alias{lehmer.rng-package}
\alias{lehmer.rng}
\docType{package}
\title{A Lehmer Random Number Generator with Bit-Exact Draws and Variates}
\description{
The generator \eqn{state \leftarrow state \times multiplier \pmod{2^{32}}}{state <- state * multiplier (mod 2^32)}
of the lehmer_rng library, compiled from the library's own sources. A draw is
\code{state * SCALE}, in (0, 1); the state runs through \eqn{2^{30}}{2^30} odd
words. \code{\link{lehmer_use}} makes it R's uniform and normal generator; the
\code{lehmer_*} variates (\code{\link{lehmer_normal}} and the others) are the
library's own, the same bits as in C, C++, Fortran and Python.

Its low bits are far from random and successive draws lie on a coarse
lattice: it is not for cryptography nor for demanding statistical work.
}
\seealso{\code{\link{lehmer_use}}, \code{\link{lehmer_state}}, \code{\link{lehmer_normal}}}
