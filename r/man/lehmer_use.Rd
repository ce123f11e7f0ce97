\name{lehmer_use}
\alias{lehmer_use}
\title{Make the Lehmer Generator R's Generator}
\description{
Makes the package's generator R's uniform and normal generator, through R's
interface for user-supplied generators (\code{RNGkind("user-supplied",
"user-supplied")}), and seeds it.
}
\usage{
lehmer_use(seed = NULL, multiplier = 663608941)
}
\arguments{
  \item{seed}{a whole number in [0, 2^32): the library's seeding rule makes
    it odd (an even seed becomes \code{seed + 1}). \code{NULL} keeps the seed
    R hands the generator when its kind changes (from a draw of the previous
    generator), as for R's own generators.}
  \item{multiplier}{a whole number in [0, 2^32): kept if it is 3 or 5 modulo
    8, otherwise replaced by \code{a - a \%\% 8 + 5}.}
}
\details{
From then on \code{runif(n)} returns the library's draws and \code{rnorm(n)}
the library's normals (\code{\link{lehmer_normal}}), bit for bit.
\code{sample}, \code{rexp}, \code{rbinom} and the other distributions use R's
own algorithms over these draws; what they give depends on R's version.

\code{.Random.seed} holds \code{RNGkind}'s code followed by the generator's
three words (multiplier, seed, state) as R integers (words of 2^31 and above
appear as negative numbers): saving it and assigning it back restores the
position. R does not check assigned words.

\code{set.seed(s)} under this kind is reproducible: R scrambles \code{s}
before it hands it to the generator, replacing it 50 times by
\code{(69069 * s + 1) \%\% 2^32}, and the generator seeds with the result by
its rule (made odd), keeping its multiplier.

An unseeded generator (state 0, which only \code{\link{lehmer_restore}} of
such words sets) draws 0.0; R's \code{runif} would draw again for ever, so
the uniform generator raises an error instead until it is seeded.
}
\value{The previous \code{RNGkind()}, invisibly: \code{RNGkind(old[1], old[2])}
  goes back to it.}
\examples{
old <- lehmer_use(1)
sprintf("\%a", runif(3))   # the library's first three draws from seed 1
x <- rnorm(2)
set.seed(42)
s <- .Random.seed
a <- runif(2)
.Random.seed <- s
stopifnot(identical(runif(2), a))
RNGkind(old[1], old[2])
}
