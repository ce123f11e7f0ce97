\name{lehmer_variates}
\alias{lehmer_variates}
\alias{lehmer_random}
\alias{lehmer_uniform}
\alias{lehmer_below}
\alias{lehmer_shuffle}
\title{Exact Variates of the Lehmer Generator}
\description{
The library's variates, as vectors of \code{n} values: the same bits as the
library's C functions give on every platform. Each takes one step of the
generator per value (\code{lehmer_below} one more for each rejected state),
from the generator \code{runif} uses after \code{\link{lehmer_use}}. The
variates of one state without arguments, \code{\link{lehmer_normal}} and the
others, have a page of their own (\code{\link{lehmer_one_state}}).
}
\usage{
lehmer_random(n)
lehmer_uniform(n, a = 0, b = 1)
lehmer_below(n, bound)
lehmer_shuffle(x)
}
\arguments{
  \item{n}{the number of values, a whole number \eqn{\ge 0}{>= 0}.}
  \item{a, b}{finite numbers: the values lie in [a, b) when a < b (never
    b), in (b, a] when a > b; a == b gives a.}
  \item{bound}{a whole number in [1, 2^32).}
  \item{x}{a vector, list or factor.}
}
\value{
\code{lehmer_random}: the draws, \code{state * SCALE}, in (0, 1) once seeded
(0 before), what \code{runif} gives after \code{lehmer_use}.
\code{lehmer_uniform}: \code{a + (b - a) * U}.
\code{lehmer_below}: integers in [0, bound), without bias for bounds up to
2^30; an integer vector for bounds up to 2^31, doubles above.
\code{lehmer_shuffle}: \code{x} in the library's Fisher-Yates order.
}
\examples{
lehmer_seed(1)
lehmer_below(10, 6) + 1   # dice
lehmer_uniform(3, -1, 1)
lehmer_shuffle(letters[1:10])
}
