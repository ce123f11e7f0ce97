// rng-demo: seeds the generator from the processor clock, prints one draw and
// one roll of a six-faced die. Exits 0 once both lines are written or when the
// reader has gone away first (SIGPIPE is ignored, so that shows as EPIPE, as
// in every program of the project), or 1 with a message on standard error if
// standard output could not take them.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>

#include "demo.hpp"

int main() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    errno = 0;
    if (run_demo(std::clock(), std::cout)) {
        return 0;
    }
    const int error = errno;
    if (error == EPIPE) {
        return 0;
    }
    std::cerr << "rng-demo: cannot write to standard output";
    if (error != 0) {
        std::cerr << ": " << std::strerror(error);
    }
    std::cerr << '\n';
    return 1;
}
