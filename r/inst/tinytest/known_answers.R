# The known answers of the library (inst/known_answers.txt, copied from the
# library's tests/vectors), read without the package: records are lines of
# words, a key first; lines starting with # and empty lines are skipped.
known_lines <- local({
    lines <- readLines(system.file("known_answers.txt", package = "lehmer.rng"))
    lines <- trimws(lines)
    lines[nzchar(lines) & !startsWith(lines, "#")]
})

# The records with this key, each the character vector of its fields.
records <- function(key) {
    fields <- strsplit(known_lines, " ", fixed = TRUE)
    lapply(Filter(function(f) f[1L] == key, fields), `[`, -1L)
}

# The double with bit pattern h (16 hexadecimal digits), exactly.
from_bits <- function(h) {
    vapply(h, function(x) {
        bytes <- as.raw(strtoi(substring(x, seq(1L, 15L, 2L), seq(2L, 16L, 2L)), 16L))
        readBin(bytes, "double", n = 1L, size = 8L, endian = "big")
    }, numeric(1L), USE.NAMES = FALSE)
}

# A word of a record ("4294967295") as a double, exactly.
word <- function(x) as.numeric(x)

# The words as .Random.seed holds them: R integers of the same 32 bits, the
# word 2^31 being NA.
as_seed <- function(w) {
    as.integer(ifelse(w == 2^31, NA_real_, ifelse(w > 2^31, w - 2^32, w)))
}

# Sets the generator's words as R does when .Random.seed is assigned: any
# words, also those lehmer_restore refuses. Needs lehmer_use() first.
set_words <- function(w) {
    assign(".Random.seed", c(.Random.seed[1L], as_seed(w)), envir = globalenv())
}
