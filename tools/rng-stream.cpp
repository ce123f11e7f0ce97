// rng-stream: writes the generator's sequence to standard output, as draws
// (shortest decimals that read back exactly), as states in decimal, or as raw
// little-endian 32-bit words for test batteries. Exit status: 0 once all is
// written (or the reader has gone), 1 if standard output refused data, 2 for
// a bad command line (with nothing written to standard output).
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#endif

#include "common/cli.hpp"
#include "rng/rng.hpp"

namespace {

constexpr const char* program = "rng-stream";

constexpr std::string_view usage = R"(Usage: rng-stream [OPTION]...
Writes the sequence of the Lehmer generator (state <- state * A mod 2^32,
draw = state * SCALE) to standard output.

  --seed S          start from seed S, 0..4294967295; an even seed is made odd
                    (S + 1) (default 1)
  --multiplier A    multiplier, 0..4294967295; one that is not 3 or 5 mod 8
                    becomes A - A mod 8 + 5 (default 663608941)
  --skip N          move N steps before writing; negative goes back (default 0)
  --count N         write N values, 0..18446744073709551615 (default 10)
  --endless         write until the reader stops (not with --count)
  --format F        draws:  one draw per line, the shortest decimal that reads
                            back to the same double (default)
                    states: one state per line, in decimal (the state whose
                            draw the same line of draws shows)
                    raw:    the states as 32-bit little-endian words, e.g. for
                            dieharder -g 200
  --help            show this help and exit
  --version         show the version and exit

Options take their value as --seed 5 or --seed=5.
Exit status: 0 on success (also when the reader stops first), 1 if
standard output cannot be written, 2 for a bad command line.
)";

enum class format { draws, states, raw };

struct options {
    std::uint32_t seed = 1;
    std::uint32_t multiplier = DEFAULT_MULTIPLIER;
    std::int64_t skip = 0;
    std::uint64_t count = 10;
    bool count_given = false;
    bool endless = false;
    format output = format::draws;
    unsigned threads = 0;
};

format parse_format(std::string_view text) {
    if (text == "draws") {
        return format::draws;
    }
    if (text == "states") {
        return format::states;
    }
    if (text == "raw") {
        return format::raw;
    }
    throw cli::usage_error("--format: unknown format " + cli::quoted(text) +
                           " (draws, states or raw)");
}

// Reads one option into opt.
void parse_option(cli::arguments& args, options& opt) {
    const std::string_view name = args.name();
    if (name == "--seed") {
        opt.seed = cli::parse_integer<std::uint32_t>(name, args.value());
    } else if (name == "--multiplier") {
        opt.multiplier = cli::parse_integer<std::uint32_t>(name, args.value());
    } else if (name == "--skip") {
        opt.skip = cli::parse_integer<std::int64_t>(name, args.value());
    } else if (name == "--count") {
        const std::string_view text = args.value();
        if (cli::is_integer_text(text) && text[0] == '-') {
            throw cli::usage_error("--count: " + cli::quoted(text) + " is a negative count");
        }
        opt.count = cli::parse_integer<std::uint64_t>(name, text);
        opt.count_given = true;
    } else if (name == "--endless") {
        args.no_value();
        opt.endless = true;
    } else if (name == "--format") {
        opt.output = parse_format(args.value());
    } else if (name == "--threads") {
        opt.threads = cli::parse_integer<unsigned>(name, args.value());
        if (opt.threads > 64U) {
            throw cli::usage_error("--threads: " + std::to_string(opt.threads) +
                                   " is more than 64");
        }
    } else {
        throw args.unknown();
    }
}

// Calls emit(n) for successive blocks of at most block values, count values in
// all (without end if endless), until one returns false (a failed write).
template <typename Emit>
bool in_blocks(std::uint64_t count, bool endless, std::size_t block, Emit emit) {
    while (endless || count > 0) {
        const std::size_t n = endless || count >= block ? block : static_cast<std::size_t>(count);
        if (!emit(n)) {
            return false;
        }
        if (!endless) {
            count -= n;
        }
    }
    return true;
}

// One line per value: the shortest round-trip decimal of a draw, or a state
// in decimal. A shortest decimal of a double in (0, 1) has at most 17
// significant digits; to_chars picks the fixed form only when it is no longer
// than the scientific one, at most "d." + 16 digits + "e-xx" = 22 characters,
// so 23 with the newline: 32 per draw never runs out; a state takes at most 11.
template <typename T>
char* lines(const T* values, std::size_t n, char* out, char* end) {
    for (std::size_t i = 0; i < n; ++i) {
        out = std::to_chars(out, end, values[i]).ptr;
        *out++ = '\n';
    }
    return out;
}

// The pairs "00" to "99".
constexpr std::array<char, 200> two_digits = [] {
    std::array<char, 200> d{};
    for (std::size_t k = 0; k < 100; ++k) {
        d[2 * k] = static_cast<char>('0' + k / 10);
        d[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
    return d;
}();

// Eight digits of v < 10^8, leading zeros kept.
char* eight_digits(char* out, std::uint32_t v) {
    const std::uint32_t high = v / 10000U;
    const std::uint32_t low = v % 10000U;
    for (const std::uint32_t pair : {high / 100U, high % 100U, low / 100U, low % 100U}) {
        std::memcpy(out, &two_digits[std::size_t{2} * pair], 2);
        out += 2;
    }
    return out;
}

// States: the decimal that to_chars writes, through pairs of digits. Three
// states in four have ten digits, which this writes as two and eight.
template <>
char* lines(const std::uint32_t* values, std::size_t n, char* out, char* end) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = values[i];
        if (v >= 1000000000U) {
            std::memcpy(out, &two_digits[std::size_t{2} * (v / 100000000U)], 2);
            out = eight_digits(out + 2, v % 100000000U);
        } else {
            out = std::to_chars(out, end, v).ptr;
        }
        *out++ = '\n';
    }
    return out;
}

// The values of one chunk, their text, and where the chunk is in its round:
// filled by the writer, formatted by a worker, written by the writer.
template <typename T>
struct chunk {
    enum class stage { free, filled, formatting, formatted };
    std::vector<T> values;
    std::vector<char> text;
    std::size_t n = 0;
    std::size_t length = 0;
    stage at = stage::free;
};

// Writes the lines of count values (without end if endless) that fill(out, n)
// gives in turn, room characters at most per line. A ring of two chunks per
// thread: this thread fills the chunks in order and writes them in the same
// order once formatted; the workers format whichever filled chunk is oldest,
// with no step at which all must meet, so that a worker late to a processor
// holds up one chunk only. The output is the same for any number of threads:
// only where each chunk's text is made changes.
template <typename T, typename Fill>
bool write_lines(std::uint64_t count, bool endless, unsigned threads, std::size_t room, Fill fill) {
    using stage = typename chunk<T>::stage;
    constexpr std::size_t values_per_chunk = 32768;
    std::vector<chunk<T>> ring(2U * threads);
    for (chunk<T>& c : ring) {
        c.values.resize(values_per_chunk);
        c.text.resize(values_per_chunk * room);
    }
    std::mutex lock;
    std::condition_variable filled;     // a chunk to format, or stop
    std::condition_variable formatted;  // the writer's next chunk may be ready
    bool stop = false;
    std::size_t next_fill = 0;  // sequence numbers: chunk q lives in ring[q % size]
    std::size_t next_write = 0;

    // Fills the next chunk if values are left and its slot is free (under lock).
    const auto refill = [&]() {
        chunk<T>& c = ring[next_fill % ring.size()];
        if (c.at != stage::free || (!endless && count == 0U)) {
            return false;
        }
        c.n = endless || count >= values_per_chunk ? values_per_chunk
                                                   : static_cast<std::size_t>(count);
        fill(c.values.data(), c.n);
        if (!endless) {
            count -= c.n;
        }
        c.at = stage::filled;
        ++next_fill;
        return true;
    };
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < threads; ++k) {
        workers.emplace_back([&] {
            std::unique_lock<std::mutex> hold(lock);
            for (;;) {
                chunk<T>* mine = nullptr;
                filled.wait(hold, [&] {
                    // The oldest filled chunk: the one the writer needs first.
                    for (std::size_t q = next_write; q < next_fill; ++q) {
                        chunk<T>& c = ring[q % ring.size()];
                        if (c.at == stage::filled) {
                            mine = &c;
                            return true;
                        }
                    }
                    return stop;
                });
                if (mine == nullptr) {
                    return;
                }
                mine->at = stage::formatting;
                hold.unlock();
                char* const begin = mine->text.data();
                mine->length = static_cast<std::size_t>(
                    lines(mine->values.data(), mine->n, begin, begin + mine->text.size()) - begin);
                hold.lock();
                mine->at = stage::formatted;
                formatted.notify_one();
            }
        });
    }
    bool written = true;
    {
        std::unique_lock<std::mutex> hold(lock);
        while (refill()) {
        }
        filled.notify_all();
        while (written && next_write < next_fill) {
            chunk<T>& c = ring[next_write % ring.size()];
            formatted.wait(hold, [&c] { return c.at == stage::formatted; });
            hold.unlock();
            written = cli::write_stdout(c.text.data(), c.length);
            hold.lock();
            c.at = stage::free;
            ++next_write;
            if (refill()) {
                filled.notify_one();
            }
        }
        stop = true;
    }
    filled.notify_all();
    for (std::thread& w : workers) {
        w.join();
    }
    return written;
}

// One thread: the values of 4096 (draws) or 8192 (states) at a time,
// formatted into one block and written.
template <typename T, typename Fill>
bool write_lines_here(std::uint64_t count, bool endless, std::size_t block, std::size_t room,
                      Fill fill) {
    std::vector<T> values(block);
    std::vector<char> text(block * room);
    return in_blocks(count, endless, block, [&](std::size_t n) {
        fill(values.data(), n);
        char* const begin = text.data();
        char* const out = lines(values.data(), n, begin, begin + text.size());
        return cli::write_stdout(begin, static_cast<std::size_t>(out - begin));
    });
}

// The threads to format on: threads, or for 0 the processors, at most 8 (a
// pipe takes text no faster than that).
unsigned formatting_threads(unsigned threads) {
    if (threads != 0U) {
        return threads;
    }
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0U ? 1U : (processors < 8U ? processors : 8U);
}

bool write_draws(rng::generator& gen, std::uint64_t count, bool endless, unsigned threads) {
    const auto fill = [&gen](double* out, std::size_t n) { gen.fill(out, n); };
    return threads == 1U ? write_lines_here<double>(count, endless, 4096, 32, fill)
                         : write_lines<double>(count, endless, threads, 32, fill);
}

bool write_states(rng::generator& gen, std::uint64_t count, bool endless, unsigned threads) {
    const auto fill = [&gen](std::uint32_t* out, std::size_t n) { gen.fill_states(out, n); };
    return threads == 1U ? write_lines_here<std::uint32_t>(count, endless, 8192, 11, fill)
                         : write_lines<std::uint32_t>(count, endless, threads, 11, fill);
}

// True where a uint32_t is stored least significant byte first.
bool little_endian_host() {
    const std::uint32_t one = 1U;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1U;
}

// The states as little-endian words, so the output is the same on any host:
// written as they lie in memory where that is their order, byte by byte
// elsewhere. Blocks of 128 KiB, the size pipe readers such as cat read.
bool write_raw(rng::generator& gen, std::uint64_t count, bool endless) {
    constexpr std::size_t block = 32768;
    static std::array<std::uint32_t, block> states;
    static std::array<unsigned char, block * 4> bytes;
    const bool as_stored = little_endian_host();
    return in_blocks(count, endless, block, [&gen, as_stored](std::size_t n) {
        gen.fill_states(states.data(), n);
        if (as_stored) {
            return cli::write_stdout(reinterpret_cast<const char*>(states.data()), n * 4);
        }
        unsigned char* out = bytes.data();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t state = states[i];
            out[0] = static_cast<unsigned char>(state);
            out[1] = static_cast<unsigned char>(state >> 8U);
            out[2] = static_cast<unsigned char>(state >> 16U);
            out[3] = static_cast<unsigned char>(state >> 24U);
            out += 4;
        }
        return cli::write_stdout(reinterpret_cast<const char*>(bytes.data()), n * 4);
    });
}

// A pipe's buffer large enough for a chunk of text at once (Linux allows
// 1 MiB to anyone), so that the reader drains it in few turns; anything else
// is left as it is.
void widen_pipe() {
#if defined(__linux__) && defined(F_SETPIPE_SZ)
    static_cast<void>(fcntl(1, F_SETPIPE_SZ, 1 << 20));
#endif
}

int write_sequence(const options& opt) {
    if (opt.count_given && opt.endless) {
        throw cli::usage_error("--count and --endless exclude each other");
    }
    widen_pipe();
    rng::generator gen;
    gen.set_multiplier(opt.multiplier);
    gen.seed(opt.seed);
    gen.skip(opt.skip);
    bool written = false;
    switch (opt.output) {
        case format::draws:
            written = write_draws(gen, opt.count, opt.endless, formatting_threads(opt.threads));
            break;
        case format::states:
            written = write_states(gen, opt.count, opt.endless, formatting_threads(opt.threads));
            break;
        case format::raw:
            written = write_raw(gen, opt.count, opt.endless);
            break;
    }
    return written ? 0 : cli::write_failure(program);
}

}  // namespace

int main(int argc, char** argv) {
    options opt;
    return cli::main_of(
        program, usage, argc, argv, [&opt](cli::arguments& args) { parse_option(args, opt); },
        [&opt] { return write_sequence(opt); });
}
