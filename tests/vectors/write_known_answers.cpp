// Writes tests/vectors/known_answers.txt, the known answers every test of this
// project reads, to standard output:
//   write_known_answers > known_answers.txt
// It does not use the library. States are 32-bit integer products; a draw's
// bit pattern is the product state * SCALE rounded to nearest (ties to even)
// in integer arithmetic, so that no floating-point unit, compiler flag or
// maths library is involved. Only formatting for print (shortest round-trip
// decimals, %g, %.9f) and the examples' own double arithmetic use doubles,
// rebuilt from those bit patterns.
//
// The format (README.md beside this file): one record a line, fields apart by
// one space, the key first; '#' starts a comment line. To add a section, write
// a function that prints its records and add it to the sections table in
// main(), and describe its records in README.md.
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- The generator, in integers --------------------------------------------

constexpr std::uint32_t default_multiplier = 663608941U;
// SCALE = scale_mantissa * 2^-84, the double nearest 2.32830643654e-10.
constexpr std::uint64_t scale_mantissa = (std::uint64_t{1} << 52U) + 0x9DAU;
constexpr std::uint64_t period = std::uint64_t{1} << 30U;

std::uint32_t step(std::uint32_t state, std::uint32_t multiplier) {
    return static_cast<std::uint32_t>(std::uint64_t{state} * multiplier);
}

std::uint32_t odd_seed(std::uint32_t s) { return s | 1U; }

std::uint32_t class_rule(std::uint32_t a) {
    return a % 8U == 3U || a % 8U == 5U ? a : a - a % 8U + 5U;
}

// An unsigned 128-bit number as two halves, for exact products.
struct wide {
    std::uint64_t hi;
    std::uint64_t lo;
};

wide multiply(std::uint64_t x, std::uint64_t y) {
    const std::uint64_t x0 = x & 0xFFFFFFFFU;
    const std::uint64_t x1 = x >> 32U;
    const std::uint64_t y0 = y & 0xFFFFFFFFU;
    const std::uint64_t y1 = y >> 32U;
    const std::uint64_t p00 = x0 * y0;
    const std::uint64_t p01 = x0 * y1;
    const std::uint64_t p10 = x1 * y0;
    const std::uint64_t middle = (p00 >> 32U) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
    return {x1 * y1 + (p01 >> 32U) + (p10 >> 32U) + (middle >> 32U),
            (middle << 32U) | (p00 & 0xFFFFFFFFU)};
}

int bit_length(wide v) {
    int n = 0;
    for (std::uint64_t h = v.hi; h != 0; h >>= 1U) {
        ++n;
    }
    if (n > 0) {
        return n + 64;
    }
    for (std::uint64_t l = v.lo; l != 0; l >>= 1U) {
        ++n;
    }
    return n;
}

// Bits [shift, shift + 64) of v, and whether the bits below shift are more
// than, equal to or less than half of 2^shift (1, 0, -1); shift in 1..127.
std::uint64_t shift_right(wide v, int shift, int& below) {
    const auto n = static_cast<unsigned>(shift);
    std::uint64_t kept = 0;
    std::uint64_t rest_hi = 0;  // the bits below shift, as a 128-bit value
    std::uint64_t rest_lo = 0;
    if (n < 64U) {
        kept = (v.lo >> n) | (v.hi << (64U - n));
        rest_lo = v.lo & ((std::uint64_t{1} << n) - 1U);
    } else {
        kept = n == 64U ? v.hi : v.hi >> (n - 64U);
        rest_hi = n == 64U ? 0U : v.hi & ((std::uint64_t{1} << (n - 64U)) - 1U);
        rest_lo = v.lo;
    }
    // half = 2^(shift - 1)
    const std::uint64_t half_hi = n - 1U >= 64U ? std::uint64_t{1} << (n - 65U) : 0U;
    const std::uint64_t half_lo = n - 1U < 64U ? std::uint64_t{1} << (n - 1U) : 0U;
    if (rest_hi != half_hi) {
        below = rest_hi > half_hi ? 1 : -1;
    } else if (rest_lo != half_lo) {
        below = rest_lo > half_lo ? 1 : -1;
    } else {
        below = 0;
    }
    return kept;
}

// The bit pattern of the normal double mantissa * 2^e, mantissa in
// [2^52, 2^53).
std::uint64_t pack(std::uint64_t mantissa, int e) {
    const int biased_exponent = e + 52 + 1023;  // within 1..2046: a normal double
    const auto biased = static_cast<std::uint64_t>(biased_exponent);
    return (biased << 52U) | (mantissa & ((std::uint64_t{1} << 52U) - 1U));
}

// The bit pattern of the double nearest to v * 2^e, ties to even, for a
// positive v whose double is normal (every value this program rounds is).
std::uint64_t round_to_double(wide v, int e) {
    const int length = bit_length(v);
    std::uint64_t mantissa = 0;
    if (length <= 53) {
        mantissa = v.lo << static_cast<unsigned>(53 - length);
        e -= 53 - length;
    } else {
        int below = 0;
        const int shift = length - 53;
        mantissa = shift_right(v, shift, below);
        e += shift;
        if (below > 0 || (below == 0 && (mantissa & 1U) != 0U)) {
            ++mantissa;
            if (mantissa == std::uint64_t{1} << 53U) {
                mantissa >>= 1U;
                ++e;
            }
        }
    }
    return pack(mantissa, e);
}

// The number of significant bits of x > 0, by halving (without branches,
// as the cycles call this 2^31 times on unpredictable states).
unsigned bits_in(std::uint32_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return 32U - static_cast<unsigned>(__builtin_clz(x));
#else
    unsigned k = 1;
    for (unsigned half = 16; half != 0; half >>= 1U) {
        const unsigned more = (x >> half) != 0U ? half : 0U;
        x >>= more;
        k += more;
    }
    return k;
#endif
}

// The draw of a state: state * SCALE, correctly rounded. Fast enough for
// whole cycles: for a state of k bits the exact product state * (2^52 + c)
// has exactly 52 + k bits (c * 2^k < 2^52), and the low k - 1 bits, dropped,
// are those of state * c, as state * 2^52 has none there.
std::uint64_t draw_bits(std::uint32_t state) {
    if (state == 0U) {
        return 0U;
    }
    constexpr std::uint64_t c = scale_mantissa - (std::uint64_t{1} << 52U);
    const unsigned k = bits_in(state);
    const std::uint64_t low = std::uint64_t{state} * c;  // < 2^44
    const unsigned shift = k - 1U;
    std::uint64_t mantissa = (std::uint64_t{state} << (53U - k)) + (low >> shift);
    int e = static_cast<int>(shift) - 84;
    // Round to nearest, ties to even: twice the dropped bits against 2^shift.
    const std::uint64_t twice_rest = (low & ((std::uint64_t{1} << shift) - 1U)) << 1U;
    const std::uint64_t one = std::uint64_t{1} << shift;
    // Up when twice_rest + odd > one; the difference (below 2^34) wraps then.
    mantissa += (one - twice_rest - (mantissa & 1U)) >> 63U;
    if (mantissa == std::uint64_t{1} << 53U) {
        mantissa >>= 1U;
        ++e;
    }
    return pack(mantissa, e);
}

// trunc(draw * faces) % faces, the demo's die, with the product rounded.
std::int32_t dice(std::uint64_t draw, std::int32_t faces) {
    if (faces == 0 || draw == 0U) {
        return 0;
    }
    constexpr std::uint64_t hidden = std::uint64_t{1} << 52U;
    const std::uint64_t mantissa = (draw & (hidden - 1U)) | hidden;
    const int e = static_cast<int>(draw >> 52U) - 1023 - 52;
    const std::int64_t wide_faces = faces;  // -faces fits even for INT32_MIN
    const auto n = static_cast<std::uint64_t>(wide_faces < 0 ? -wide_faces : wide_faces);
    const std::uint64_t product = round_to_double(multiply(mantissa, n), e);
    const std::uint64_t m = (product & (hidden - 1U)) | hidden;
    const int pe = static_cast<int>(product >> 52U) - 1023 - 52;
    const std::uint64_t magnitude =
        pe <= -64 ? 0U : m >> static_cast<unsigned>(-pe);  // |u n| < 2^31
    const std::int64_t t = wide_faces < 0 ? -static_cast<std::int64_t>(magnitude)
                                          : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(t % faces);
}

// The state after n steps from state x, n >= 0, by squaring.
std::uint32_t power_step(std::uint32_t x, std::uint32_t a, std::uint64_t n) {
    while (n != 0) {
        if ((n & 1U) != 0U) {
            x = step(x, a);
        }
        a = step(a, a);
        n >>= 1U;
    }
    return x;
}

// The state after a skip of n (any int64_t): the powers repeat every 2^30.
std::uint32_t skip(std::uint32_t x, std::uint32_t a, std::int64_t n) {
    const auto forward = static_cast<std::uint64_t>(n) & (period - 1U);
    return power_step(x, a, forward);
}

// ---- Formatting ---------------------------------------------------------------

double as_double(std::uint64_t bits) {
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string hex64(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIX64, v);
    return text;
}

// The shortest decimal that reads back to the same double (std::to_chars).
std::string shortest(std::uint64_t bits) {
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), as_double(bits));
    return std::string(text.data(), result.ptr);
}

std::string printf_double(const char* pattern, double d) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, d);
    return text.data();
}

// POSIX cksum (CRC-32, polynomial 0x04C11DB7, with the length appended).
class posix_cksum {
public:
    void add(const std::string& bytes) {
        for (const char c : bytes) {
            byte(static_cast<unsigned char>(c));
        }
        length_ += bytes.size();
    }
    std::string result() {
        for (std::uint64_t n = length_; n != 0; n >>= 8U) {
            byte(static_cast<unsigned char>(n & 0xFFU));
        }
        return std::to_string(~crc_ & 0xFFFFFFFFU) + " " + std::to_string(length_);
    }

private:
    void byte(unsigned char b) {
        crc_ ^= std::uint32_t{b} << 24U;
        for (int i = 0; i < 8; ++i) {
            crc_ = (crc_ & 0x80000000U) != 0U ? (crc_ << 1U) ^ 0x04C11DB7U : crc_ << 1U;
        }
    }
    std::uint32_t crc_ = 0;
    std::uint64_t length_ = 0;
};

void record(const std::string& line) { std::printf("%s\n", line.c_str()); }

std::string u(std::uint64_t v) { return std::to_string(v); }
std::string s(std::int64_t v) { return std::to_string(v); }

// ---- Sections -----------------------------------------------------------------

void constants() {
    record("# scale <bit pattern of SCALE>");
    record("scale " + hex64(draw_bits(1U)));  // the draw of state 1 is SCALE itself
    record("# default_multiplier <multiplier in force at program start>");
    record("default_multiplier " + u(default_multiplier));
    record("# period <length of the cycle of an odd seed, for multipliers 3 or 5 mod 8>");
    record("period " + u(period));
}

void seeds() {
    record("# seed <given> <seed and state after seeding>");
    for (const std::uint32_t given :
         {0U, 1U, 2U, 16U, 663608940U, 2147483648U, 4294967294U, 4294967295U}) {
        record("seed " + u(given) + " " + u(odd_seed(given)));
    }
}

void multipliers() {
    record("# multiplier <given> <multiplier used>");
    for (const std::uint32_t given :
         {0U,          1U,          2U,          3U,         4U,         5U,
          6U,          7U,          8U,          11U,        13U,        15U,
          16U,         29U,         65539U,      663608939U, 663608941U, 663608943U,
          4294967288U, 4294967291U, 4294967293U, 4294967295U}) {
        record("multiplier " + u(given) + " " + u(class_rule(given)));
    }
}

void sequences() {
    record(
        "# sequence <multiplier> <seed> <n> <state after n draws> <draw n bits> <draw n decimal>");
    record("#   (multiplier and seed as given; the decimal is the shortest that reads back)");
    struct walk {
        std::uint32_t multiplier;
        std::uint32_t seed;
        std::vector<std::uint64_t> draws;
    };
    const walk walks[] = {
        {default_multiplier, 1U, {1, 2, 3, 4, 5, 10000}},
        {default_multiplier, 2973705371U, {1}},  // the largest state
        {default_multiplier, 1321261925U, {1}},  // state 1: the smallest draw
        {663608939U, 1U, {1, 2, 3}},
        {65539U, 2U, {1, 2, 3, 4}},
        {5U, 1U, {1, 2}},
        {3U, 7U, {1}},
    };
    for (const walk& w : walks) {
        const std::uint32_t a = class_rule(w.multiplier);
        std::uint32_t x = odd_seed(w.seed);
        std::uint64_t done = 0;
        for (const std::uint64_t n : w.draws) {
            for (; done < n; ++done) {
                x = step(x, a);
            }
            const std::uint64_t bits = draw_bits(x);
            record("sequence " + u(w.multiplier) + " " + u(w.seed) + " " + u(n) + " " + u(x) + " " +
                   hex64(bits) + " " + shortest(bits));
        }
    }
}

void skips() {
    record("# skip <multiplier> <seed> <n> <state after seeding and a skip of n>");
    struct skip_case {
        std::uint32_t multiplier;
        std::uint32_t seed;
        std::int64_t n;
    };
    constexpr std::int64_t max = INT64_MAX;
    constexpr std::int64_t min = INT64_MIN;
    const skip_case cases[] = {
        {default_multiplier, 1U, 10000},
        {default_multiplier, 1U, -1},
        {default_multiplier, 1U, std::int64_t{1} << 30},
        {default_multiplier, 1U, min},
        {default_multiplier, 1U, 1 - max},
        {default_multiplier, 1U, 5 * (std::int64_t{1} << 32) - 1},
        {default_multiplier, 12345U, max},
        {default_multiplier, 12345U, (std::int64_t{1} << 62) + 12345},
        {default_multiplier, 12345U, -(std::int64_t{1} << 40) + 5},
        {default_multiplier, 12345U, -3},
        {default_multiplier, 12345U, -1000003},
        {default_multiplier, 12345U, 3000017},
        {663608939U, 12345U, -1000003},
        {65539U, 17U, -1},
        {65539U, 17U, std::int64_t{1} << 50},
    };
    for (const skip_case& c : cases) {
        record("skip " + u(c.multiplier) + " " + u(c.seed) + " " + s(c.n) + " " +
               u(skip(odd_seed(c.seed), class_rule(c.multiplier), c.n)));
    }
}

void checkpoints() {
    record(
        "# restore <multiplier> <seed> <state> <saved multiplier> <saved seed> <saved state>"
        " <state after one step>");
    record(
        "#   (restore of the three words given, then save; the seed and state are kept as given)");
    const std::array<std::uint32_t, 3> cases[] = {
        {8U, 4U, 6U}, {8U, 7U, 12345U}, {8U, 7U, 4294967295U}, {663608941U, 0U, 0U}};
    for (const auto& c : cases) {
        const std::uint32_t a = class_rule(c[0]);
        record("restore " + u(c[0]) + " " + u(c[1]) + " " + u(c[2]) + " " + u(a) + " " + u(c[1]) +
               " " + u(c[2]) + " " + u(step(c[2], a)));
    }
}

void cycles() {
    record(
        "# cycle <multiplier> <seed> <length> <sum mod 2^64 of the bit patterns of the draws of "
        "one");
    record("#   whole cycle, hex>");
    for (const std::uint32_t a : {default_multiplier, 663608939U}) {
        std::uint32_t x = 1U;
        std::uint64_t sum = 0;
        std::uint64_t length = 0;
        do {
            x = step(x, a);
            sum += draw_bits(x);
            ++length;
        } while (x != 1U);
        record("cycle " + u(a) + " 1 " + u(length) + " " + hex64(sum));
    }
}

void demo() {
    record("# dice <seed> <faces> <dice(faces) after seeding> <state after>");
    struct dice_case {
        std::uint32_t seed;
        std::int32_t faces;
    };
    const dice_case cases[] = {
        {1U, 1},  {1U, 2},          {1U, 6},
        {1U, 10}, {663608941U, 6},  {2973705371U, INT32_MAX},
        {1U, 0},  {663608941U, 0},  {663608941U, -6},
        {1U, -6}, {663608941U, -1}, {663608941U, INT32_MIN},
    };
    for (const dice_case& c : cases) {
        const std::uint32_t x = step(odd_seed(c.seed), default_multiplier);
        record("dice " + u(c.seed) + " " + s(c.faces) + " " + s(dice(draw_bits(x), c.faces)) + " " +
               u(x));
    }

    record(
        "# dice_counts <seed> <faces> <rolls> <state after> <count of 0> ... <count of faces - 1>");
    {
        std::uint32_t x = 1U;
        std::array<std::uint64_t, 6> counts{};
        for (int i = 0; i < 60000; ++i) {
            x = step(x, default_multiplier);
            ++counts[static_cast<std::size_t>(dice(draw_bits(x), 6))];
        }
        std::string line = "dice_counts 1 6 60000 " + u(x);
        for (const std::uint64_t c : counts) {
            line += " " + u(c);
        }
        record(line);
    }

    record("# demo <clock reading> <line of output>   (two records a reading, in order)");
    for (const std::int64_t reading : {0LL, 1LL, 2LL, 15LL, 16LL, 31LL, 32LL, 47LL, 1000LL, -1LL,
                                       1321261925LL, 2836493875LL, 1184050429LL}) {
        const auto seed = odd_seed(static_cast<std::uint32_t>(reading));
        const std::uint32_t first = step(seed, default_multiplier);
        const std::uint32_t second = step(first, default_multiplier);
        record("demo " + s(reading) +
               " alpha = " + printf_double("%g", as_double(draw_bits(first))));
        record("demo " + s(reading) + " dice: " + s(dice(draw_bits(second), 6) + 1) + " points");
    }
}

// rng-stream's output for one command line.
struct stream_case {
    const char* args;  // as the test passes them
    std::uint32_t seed;
    std::uint32_t multiplier;
    std::int64_t skip;
    std::uint64_t count;
    char format;  // 'd'raws, 's'tates, 'r'aw
};

std::vector<std::string> stream_values(const stream_case& c) {
    const std::uint32_t a = class_rule(c.multiplier);
    std::uint32_t x = skip(odd_seed(c.seed), a, c.skip);
    std::vector<std::string> values;
    for (std::uint64_t i = 0; i < c.count; ++i) {
        x = step(x, a);
        if (c.format == 'd') {
            values.push_back(shortest(draw_bits(x)));
        } else if (c.format == 's') {
            values.push_back(u(x));
        } else {
            char bytes[9];
            std::snprintf(bytes, sizeof bytes, "%02x%02x%02x%02x", x & 0xFFU, (x >> 8U) & 0xFFU,
                          (x >> 16U) & 0xFFU, x >> 24U);
            values.emplace_back(bytes);
        }
    }
    return values;
}

void stream() {
    record("# stream <n> <value 1> ... <value n> <argument>...   (rng-stream ARGUMENTS writes the");
    record(
        "#   values one a line; for --format raw each value is the hex of four bytes as written)");
    const stream_case cases[] = {
        {"--count 5 --format states", 1U, default_multiplier, 0, 5, 's'},
        {"--count 5", 1U, default_multiplier, 0, 5, 'd'},
        {"--seed 2 --multiplier 65539 --count 4", 2U, 65539U, 0, 4, 'd'},
        {"--seed 4294967295 --multiplier 0 --skip -1000 --count 4 --format states", 4294967295U, 0U,
         -1000, 4, 's'},
        {"--seed=123456 --multiplier=4294967295 --skip=9223372036854775807 --count=3 "
         "--format=states",
         123456U, 4294967295U, INT64_MAX, 3, 's'},
        {"--seed=123456 --multiplier=4294967295 --skip=9223372036854775807 --count=3", 123456U,
         4294967295U, INT64_MAX, 3, 'd'},
        {"--seed 1 --multiplier 12345 --skip 3 --count 3 --format draws", 1U, 12345U, 3, 3, 'd'},
        {"--seed 7 --skip -9223372036854775808 --count 3 --format raw", 7U, default_multiplier,
         INT64_MIN, 3, 'r'},
        {"--count 0", 1U, default_multiplier, 0, 0, 'd'},
    };
    for (const stream_case& c : cases) {
        const std::vector<std::string> values = stream_values(c);
        std::string line = "stream " + u(values.size());
        for (const std::string& v : values) {
            line += " " + v;
        }
        record(line + " " + c.args);
    }

    record("# stream_cksum <POSIX cksum of the output> <bytes> <argument>...");
    const stream_case long_cases[] = {
        {"--count 100000", 1U, default_multiplier, 0, 100000, 'd'},
        {"--count 100000 --format states", 1U, default_multiplier, 0, 100000, 's'},
        {"--count 100000 --format raw", 1U, default_multiplier, 0, 100000, 'r'},
        {"--seed 2 --multiplier 65539 --skip -77 --count 100000", 2U, 65539U, -77, 100000, 'd'},
        {"--seed 2 --multiplier 65539 --skip -77 --count 100000 --format raw", 2U, 65539U, -77,
         100000, 'r'},
    };
    for (const stream_case& c : long_cases) {
        posix_cksum sum;
        for (const std::string& v : stream_values(c)) {
            if (c.format == 'r') {
                std::string bytes;
                for (std::size_t i = 0; i < 8; i += 2) {
                    bytes += static_cast<char>(std::stoi(v.substr(i, 2), nullptr, 16));
                }
                sum.add(bytes);
            } else {
                sum.add(v + "\n");
            }
        }
        record("stream_cksum " + sum.result() + " " + c.args);
    }
}

// Hits of the Monte Carlo estimate of pi in examples/pi_threads.cpp and
// examples/pi_mpi.cpp, as one plain loop over the sequence from seed 1.
void pi() {
    record("# pi <points> <hits> <estimate as the examples print it (%.9f)>");
    for (const std::uint64_t points : {1U, 5U, 257U, 1000003U}) {
        std::uint32_t x = 1U;
        std::uint64_t hits = 0;
        for (std::uint64_t i = 0; i < points; ++i) {
            x = step(x, default_multiplier);
            const double px = as_double(draw_bits(x));
            x = step(x, default_multiplier);
            const double py = as_double(draw_bits(x));
            const double xx = px * px;  // built with contraction off: two products, one sum
            const double yy = py * py;
            hits += xx + yy < 1.0 ? 1U : 0U;
        }
        const double estimate = 4.0 * static_cast<double>(hits) / static_cast<double>(points);
        record("pi " + u(points) + " " + u(hits) + " " + printf_double("%.9f", estimate));
    }
}

// What the example programs under examples/docs print, line by line: the
// code blocks of README.md and docs/.
void examples() {
    record("# example <file> <line it prints>   (one record a line, in order)");
    const auto draw_after = [](std::uint32_t seed, std::uint64_t n) {
        return draw_bits(power_step(odd_seed(seed), default_multiplier, n));
    };
    const auto g17 = [](std::uint64_t bits) { return printf_double("%.17g", as_double(bits)); };
    const std::string first_draw = g17(draw_after(1U, 1));
    const std::string state_one = u(step(odd_seed(1U), default_multiplier));

    // rng_below(n) + 1 from an odd state (docs/variates.md): Lemire's method on
    // the state's 30 varying bits, rejecting low products below 2^30 mod n.
    const auto die_after = [](std::uint32_t state, std::uint32_t n) {
        const std::uint64_t threshold = period % n;
        for (;;) {
            state = step(state, default_multiplier);
            const std::uint64_t word = (state >> 2U) ^ ((state >> 1U) & 1U);
            const std::uint64_t m = word * n;
            if ((m & (period - 1U)) >= threshold) {
                return u(static_cast<std::uint32_t>(m >> 30U) + 1U);
            }
        }
    };

    // A generator seeded with 2024, skipped by 5,000,000 and filled with
    // 1,000,000 draws: the first of the block, then the draw after it, then
    // a die.
    record("example examples/docs/first_program.cpp " + g17(draw_after(2024U, 5000001)));
    record("example examples/docs/first_program.cpp " + g17(draw_after(2024U, 6000001)));
    record("example examples/docs/first_program.cpp " +
           die_after(power_step(odd_seed(2024U), default_multiplier, 6000001), 6U));
    record("example examples/docs/first_program.c " + first_draw);
    record("example examples/docs/first_program.c 1");
    record("example examples/docs/first_program.c " + die_after(odd_seed(1U), 6U));
    record("example examples/docs/restart.cpp true");
    record("example examples/docs/restart.cpp true");
    record("example examples/docs/app.c " + first_draw);
    record("example examples/docs/app.f90 " + printf_double("%.17f", as_double(draw_after(1U, 1))));
    record("example examples/docs/app.f90 1");
    record("example examples/docs/app.py " + shortest(draw_after(1U, 1)) + " " + state_one);
    // Point 1000 of the sequence from seed 1 is draws 2001 and 2002.
    record("example examples/docs/block_split.cpp " + g17(draw_after(1U, 2001)) + " " +
           g17(draw_after(1U, 2002)));
    record("example examples/docs/block_split.cpp true");
    record("example examples/docs/checkpoint.cpp resumed: true");
    record("example examples/docs/checkpoint.cpp zeros: refused");
    record("example examples/docs/parallel_fill.cpp true");
    // The first die of blocks 0 and 1 of 1004 steps each: below(6) from seed 1,
    // Lemire's method on the word (2^30 mod 6 = 4 words are rejected).
    const auto die = [](std::uint32_t x) {
        for (;;) {
            x = step(x, default_multiplier);
            const std::uint64_t m = std::uint64_t{(x >> 2U) ^ ((x >> 1U) & 1U)} * 6U;
            if ((m & 0x3FFFFFFFU) >= 4U) {
                return m >> 30U;
            }
        }
    };
    record("example examples/docs/parallel_fill.cpp " + u(die(1U)) + " " +
           u(die(skip(1U, default_multiplier, 1004))));
    // R's first three runif after lehmer_use(1), as sprintf("%a"); the seed
    // set.seed(42) gives: R replaces 42 by 69069 s + 1 (mod 2^32) 50 times.
    for (std::uint64_t n = 1; n <= 3; ++n) {
        record("example examples/docs/r_use.R " +
               printf_double("%a", as_double(draw_after(1U, n))));
    }
    std::uint32_t scrambled = 42U;
    for (int j = 0; j < 50; ++j) {
        scrambled = static_cast<std::uint32_t>(69069U * scrambled + 1U);
    }
    record("example examples/docs/r_use.R " + u(odd_seed(scrambled)));
    record("example examples/docs/r_variates.R " + die_after(odd_seed(1U), 6U) + " TRUE TRUE");
}

}  // namespace

int main() {
    struct section {
        const char* name;
        void (*write)();
    };
    const section sections[] = {
        {"constants", constants},
        {"seeds", seeds},
        {"multipliers", multipliers},
        {"sequences", sequences},
        {"skips", skips},
        {"checkpoints", checkpoints},
        {"cycles", cycles},
        {"demo", demo},
        {"stream", stream},
        {"pi", pi},
        {"examples", examples},
    };
    record("# Known answers of lehmer_rng, written by tests/vectors/write_known_answers.cpp;");
    record("# do not edit (tests/vectors/README.md describes the format).");
    for (const section& sec : sections) {
        record("");
        record(std::string("# ---- ") + sec.name);
        sec.write();
    }
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
