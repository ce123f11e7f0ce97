// Command-line helpers shared by the programs in tools/: strict option and
// number parsing, writing to standard output with the error handling that
// every program here has (status 1 and one message when standard output
// refuses data, a quiet end when the reader has gone), and the skeleton of
// main() with --help and --version.
#ifndef RNG_TOOLS_COMMON_CLI_HPP
#define RNG_TOOLS_COMMON_CLI_HPP

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "rng/version.h"

namespace cli {

// An argument as it appears in a message: between single quotes, every byte
// outside printable ASCII (newlines, terminal escapes, UTF-8) written as \xHH
// and a quote or backslash escaped, so that a message quoting it stays one
// line of printable text that names the bytes given.
inline std::string quoted(std::string_view text) {
    constexpr const char* hex = "0123456789ABCDEF";
    std::string out = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20U && byte < 0x7FU) {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4U];
            out += hex[byte & 0xFU];
        }
    }
    out += '\'';
    return out;
}

// A command line that cannot be used; what() names the problem, quoting any
// argument through quoted().
class usage_error : public std::runtime_error {
public:
    explicit usage_error(const std::string& message) : std::runtime_error(message) {}
};

// Walks the arguments as options: --name, --name=value or --name value. Every
// argument must be an option; the programs take no operands.
class arguments {
public:
    arguments(int argc, char** argv) noexcept : argc_(argc), argv_(argv) {}

    // Moves to the next option; false after the last argument.
    bool next() {
        if (index_ >= argc_) {
            return false;
        }
        const std::string_view arg = argv_[index_++];
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            const std::size_t equals = arg.find('=');
            name_ = arg.substr(0, equals);
            has_inline_ = equals != std::string_view::npos;
            inline_ = has_inline_ ? arg.substr(equals + 1) : std::string_view{};
            return true;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            throw usage_error("unknown option " + quoted(arg));
        }
        throw usage_error("unexpected argument " + quoted(arg));
    }

    // The current option's name, with its leading "--". The messages of
    // value() and no_value() name it as it is: call them only for a name
    // that a program table knows.
    std::string_view name() const noexcept { return name_; }

    // The current option's value: the text after '=', or else the next
    // argument, which must not itself be an option of the form --name.
    std::string_view value() {
        if (has_inline_) {
            return inline_;
        }
        if (index_ >= argc_ || std::string_view(argv_[index_]).substr(0, 2) == "--") {
            throw usage_error(std::string(name_) + ": missing value");
        }
        return argv_[index_++];
    }

    // Rejects a value given to an option that takes none (--endless=1).
    void no_value() const {
        if (has_inline_) {
            throw usage_error(std::string(name_) + " takes no value");
        }
    }

    // The error for an option that no program table knows.
    usage_error unknown() const { return usage_error("unknown option " + quoted(name_)); }

private:
    int argc_;
    char** argv_;
    int index_ = 1;
    std::string_view name_;
    std::string_view inline_;
    bool has_inline_ = false;
};

// True when text is an optional '-' and then one or more decimal digits.
inline bool is_integer_text(std::string_view text) noexcept {
    if (!text.empty() && text[0] == '-') {
        text.remove_prefix(1);
    }
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads text as a decimal integer of type T, all of it: no sign but a '-' for
// signed types, no whitespace, no base prefix. Otherwise a usage error that
// names the option: "is not a number", or "is out of range (min..max)" for
// digits outside [min, max] (a minus sign on an unsigned type too).
template <typename T>
T parse_integer(std::string_view option, std::string_view text,
                T min = std::numeric_limits<T>::min(), T max = std::numeric_limits<T>::max()) {
    T value{};
    const char* const last = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), last, value);
    if (result.ec == std::errc{} && result.ptr == last && value >= min && value <= max) {
        return value;
    }
    const std::string named = std::string(option) + ": " + quoted(text);
    if (is_integer_text(text)) {
        throw usage_error(named + " is out of range (" + std::to_string(min) + ".." +
                          std::to_string(max) + ")");
    }
    throw usage_error(named + " is not a number");
}

// Standard output without a stdio buffer: the programs hand it large blocks,
// and a write that fails is seen at once, with its errno.
inline void unbuffer_stdout() noexcept { std::setvbuf(stdout, nullptr, _IONBF, 0); }

// Writes size bytes to standard output; false (with errno set) if it failed.
inline bool write_stdout(const char* data, std::size_t size) noexcept {
    errno = 0;
    return size == 0 || std::fwrite(data, 1, size, stdout) == size;
}

inline bool write_stdout(std::string_view text) noexcept {
    return write_stdout(text.data(), text.size());
}

// The exit status after a failed write, right after it (errno intact): 0 and
// no message when the reader has gone away (EPIPE: main_of ignores SIGPIPE),
// else 1 and one line on standard error.
inline int write_failure(const char* program) noexcept {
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

// The exit status for a usage error, after one line on standard error.
inline int usage_failure(const char* program, const char* message) noexcept {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program, message, program);
    return 2;
}

// "<program> <major>.<minor>.<patch>" and a newline: what --version writes.
inline std::string version_line(const char* program) {
    return std::string(program) + " " + std::to_string(RNG_VERSION_MAJOR) + "." +
           std::to_string(RNG_VERSION_MINOR) + "." + std::to_string(RNG_VERSION_PATCH) + "\n";
}

// The body of every program's main(). SIGPIPE is ignored, so that a reader
// that goes away shows as EPIPE and ends the program with status 0, as its
// page says, rather than killing it (status 141 to a shell). Standard output
// is unbuffered. Each
// option goes to option(args) (which reads its value, if any, and throws
// args.unknown() for a name it does not know), except --help and --version,
// which end the parsing: then the usage text or the version line is written.
// Otherwise work() runs and returns the exit status. A usage_error, from
// option or from work before it has written anything, gives status 2 and one
// line on standard error; a failed write of the usage or version gives
// write_failure; any other exception, status 1 and its message.
template <typename Option, typename Work>
int main_of(const char* program, std::string_view usage, int argc, char** argv, Option option,
            Work work) {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    unbuffer_stdout();
    try {
        try {
            arguments args(argc, argv);
            while (args.next()) {
                const std::string_view name = args.name();
                if (name == "--help" || name == "--version") {
                    args.no_value();
                    const bool written = name == "--help" ? write_stdout(usage)
                                                          : write_stdout(version_line(program));
                    return written ? 0 : write_failure(program);
                }
                option(args);
            }
            return work();
        } catch (const usage_error& error) {
            return usage_failure(program, error.what());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}

}  // namespace cli

#endif  // RNG_TOOLS_COMMON_CLI_HPP
