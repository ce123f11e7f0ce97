// Reads tests/vectors/known_answers.txt, the one table of known answers
// (tests/vectors/README.md describes it). The file's path comes from the macro
// RNG_KNOWN_ANSWERS, which the build defines; a test program may also call
// vectors::load with a path of its own before the first lookup.
//
//   for (const vectors::record& r : vectors::all("sequence")) {
//       std::uint32_t state = r.u32(3);
//       double draw = r.draw(4);
//   }
//
// A missing file, an unknown key or a malformed field is a fault of the test,
// not of the library: it ends the program with a message.
#ifndef RNG_TESTS_SUPPORT_VECTORS_HPP
#define RNG_TESTS_SUPPORT_VECTORS_HPP

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vectors {

[[noreturn]] inline void broken(const std::string& message) {
    std::fprintf(stderr, "known answers: %s\n", message.c_str());
    std::exit(3);
}

// One line of the file: its key, then fields 0, 1, ...
class record {
public:
    record(std::string key, std::vector<std::string> fields, int line)
        : key_(std::move(key)), fields_(std::move(fields)), line_(line) {}

    const std::string& key() const noexcept { return key_; }
    std::size_t size() const noexcept { return fields_.size(); }
    const std::string& text(std::size_t i) const {
        if (i >= fields_.size()) {
            broken(where() + ": no field " + std::to_string(i));
        }
        return fields_[i];
    }
    // Fields i to the end, joined by single spaces.
    std::string rest(std::size_t i) const {
        std::string joined;
        for (std::size_t k = i; k < fields_.size(); ++k) {
            joined += (k == i ? "" : " ") + fields_[k];
        }
        return joined;
    }

    // Decimal fields.
    std::uint64_t u64(std::size_t i) const { return parse_unsigned(i, 10, UINT64_MAX); }
    std::uint32_t u32(std::size_t i) const {
        return static_cast<std::uint32_t>(parse_unsigned(i, 10, UINT32_MAX));
    }
    std::int64_t i64(std::size_t i) const {
        const std::string& t = text(i);
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(t.c_str(), &end, 10);
        if (t.empty() || errno != 0 || *end != '\0') {
            broken(where() + ": field " + std::to_string(i) + " '" + t + "' is not an int64");
        }
        return static_cast<std::int64_t>(v);
    }
    std::int32_t i32(std::size_t i) const {
        const std::int64_t v = i64(i);
        if (v < INT32_MIN || v > INT32_MAX) {
            broken(where() + ": field " + std::to_string(i) + " is not an int32");
        }
        return static_cast<std::int32_t>(v);
    }
    // A hexadecimal field: a bit pattern, e.g. of a draw.
    std::uint64_t hex(std::size_t i) const { return parse_unsigned(i, 16, UINT64_MAX); }
    // The double whose bit pattern field i holds.
    double draw(std::size_t i) const {
        const std::uint64_t b = hex(i);
        double d = 0.0;
        std::memcpy(&d, &b, sizeof d);
        return d;
    }

    std::string where() const { return "line " + std::to_string(line_) + " (" + key_ + ")"; }

private:
    std::uint64_t parse_unsigned(std::size_t i, int base, std::uint64_t max) const {
        const std::string& t = text(i);
        errno = 0;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(t.c_str(), &end, base);
        if (t.empty() || t[0] == '-' || errno != 0 || *end != '\0' || v > max) {
            broken(where() + ": field " + std::to_string(i) + " '" + t + "' is out of form");
        }
        return static_cast<std::uint64_t>(v);
    }

    std::string key_;
    std::vector<std::string> fields_;
    int line_;
};

namespace detail {

inline std::vector<record>& table() {
    static std::vector<record> records;
    return records;
}

inline std::vector<record> read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        broken("cannot read " + path);
    }
    std::vector<record> records;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<std::string> fields;
        for (std::string w; words >> w;) {
            fields.push_back(w);
        }
        records.emplace_back(key, std::move(fields), number);
    }
    if (records.empty()) {
        broken(path + " holds no records");
    }
    return records;
}

}  // namespace detail

// Reads the file at path; later lookups use it.
inline void load(const std::string& path) { detail::table() = detail::read(path); }

namespace detail {

inline const std::vector<record>& loaded() {
    if (table().empty()) {
#ifdef RNG_KNOWN_ANSWERS
        load(RNG_KNOWN_ANSWERS);
#else
        broken("RNG_KNOWN_ANSWERS is not defined and vectors::load was not called");
#endif
    }
    return table();
}

}  // namespace detail

// The keys of the table, each once, in file order.
inline std::vector<std::string> keys() {
    std::vector<std::string> found;
    for (const record& r : detail::loaded()) {
        if (std::find(found.begin(), found.end(), r.key()) == found.end()) {
            found.push_back(r.key());
        }
    }
    return found;
}

// Every record with this key, in file order; at least one.
inline std::vector<record> all(std::string_view key) {
    detail::loaded();
    std::vector<record> found;
    std::copy_if(detail::table().begin(), detail::table().end(), std::back_inserter(found),
                 [key](const record& r) { return r.key() == key; });
    if (found.empty()) {
        broken("no record '" + std::string(key) + "'");
    }
    return found;
}

// The one record with this key whose first fields are the given texts.
inline record find(std::string_view key, std::initializer_list<std::string_view> leading) {
    for (const record& r : all(key)) {
        bool match = r.size() >= leading.size();
        std::size_t i = 0;
        for (const std::string_view f : leading) {
            match = match && r.text(i++) == f;
        }
        if (match) {
            return r;
        }
    }
    std::string wanted(key);
    for (const std::string_view f : leading) {
        wanted += " " + std::string(f);
    }
    broken("no record '" + wanted + "'");
}

// The one record with this key (as "scale" or "period").
inline record only(std::string_view key) { return all(key).front(); }

}  // namespace vectors

#endif  // RNG_TESTS_SUPPORT_VECTORS_HPP
