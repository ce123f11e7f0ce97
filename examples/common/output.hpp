// How the examples end their output, as every program of the project does:
// SIGPIPE is ignored, so that a reader that has gone away shows as EPIPE and
// ends the program with status 0 and no message; any other failed write gives
// status 1 and one line on standard error.
#ifndef RNG_EXAMPLES_COMMON_OUTPUT_HPP
#define RNG_EXAMPLES_COMMON_OUTPUT_HPP

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace output {

// Call first in main().
inline void ignore_sigpipe() noexcept {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Flushes standard output and returns the exit status for what was written:
// 0 if everything was, or if the reader had gone; else 1, after one line
// "<program>: cannot write to standard output: <reason>" on standard error.
// Set errno to 0 before the writes: the reason is the errno they leave.
inline int finish(const char* program) noexcept {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return 0;
    }
    const int error = errno;
    if (error == EPIPE) {
        return 0;
    }
    std::fprintf(stderr, "%s: cannot write to standard output", program);
    if (error != 0) {
        std::fprintf(stderr, ": %s", std::strerror(error));
    }
    std::fputc('\n', stderr);
    return 1;
}

}  // namespace output

#endif  // RNG_EXAMPLES_COMMON_OUTPUT_HPP
