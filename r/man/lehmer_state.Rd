\name{lehmer_state}
\alias{lehmer_state}
\alias{lehmer_seed}
\alias{lehmer_restore}
\alias{lehmer_skip}
\title{Seed, Save, Restore and Skip the Lehmer Generator}
\description{
The position of the package's generator: the one \code{runif} uses after
\code{\link{lehmer_use}}, and the one the \code{lehmer_*} variates draw from
in any case.
}
\usage{
lehmer_seed(seed)
lehmer_state()
lehmer_restore(words)
lehmer_skip(n)
}
\arguments{
  \item{seed}{a whole number in [0, 2^32), made odd (an even seed becomes
    \code{seed + 1}); it becomes both the stored seed and the state, and the
    multiplier is kept.}
  \item{words}{three whole numbers in [0, 2^32): multiplier, seed and state,
    as \code{lehmer_state()} gives them.}
  \item{n}{a whole number within \eqn{\pm 2^{53}}{+-2^53}: the state moves as
    \code{n} draws would, backwards for a negative \code{n}, in
    \eqn{O(\log |n|)}{O(log |n|)} time.}
}
\details{
\code{lehmer_restore} refuses, with an error and nothing changed, words that
are not a state the generator can be in: the multiplier must be 3 or 5 modulo
8 and the seed and the state odd, or both seed and state 0 (unseeded).
}
\value{
\code{lehmer_state()} returns the three words as doubles, named
\code{multiplier}, \code{seed} and \code{state}; the others return
\code{NULL} invisibly.
}
\examples{
lehmer_seed(2024)
lehmer_state()          # the seed was made odd: 2025
saved <- lehmer_state()
a <- lehmer_random(5)
lehmer_skip(-5)
stopifnot(identical(lehmer_random(5), a))
lehmer_restore(saved)
stopifnot(identical(lehmer_random(5), a))
}
