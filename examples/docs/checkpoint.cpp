#include <unistd.h>  // fsync (POSIX)
#include <rng/rng.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

using words = std::array<std::uint32_t, 3>;

// Leaves either the old file or the new one, whole, whenever the program dies:
// a new file, flushed to the disk, renamed over the old.
bool write_checkpoint(const rng::generator& g, const std::string& path) {
    const std::string part = path + ".new";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const words w = g.save();
    bool ok = std::fwrite(w.data(), sizeof w[0], w.size(), f) == w.size();
    ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(part.c_str(), path.c_str()) == 0;
}

// False, with g unchanged, for a missing, short, long or damaged file.
bool read_checkpoint(rng::generator& g, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    words w{};
    const bool whole =
        std::fread(w.data(), sizeof w[0], w.size(), f) == w.size() && std::fgetc(f) == EOF;
    std::fclose(f);
    return whole && g.restore_checked(w);
}

int main() {
    rng::generator g(2024);
    g.skip(1000000);
    if (!write_checkpoint(g, "run.checkpoint")) {
        std::perror("run.checkpoint");
        return 1;
    }
    const double next = g.next();

    rng::generator resumed;  // as in a new run of the program
    const bool ok = read_checkpoint(resumed, "run.checkpoint") && resumed.next() == next;
    std::printf("resumed: %s\n", ok ? "true" : "false");  // resumed: true

    // Twelve zero bytes, as a naive writer that dies can leave, are refused.
    std::FILE* f = std::fopen("run.checkpoint", "wb");
    const words zeros{};
    const bool written = f != nullptr && std::fwrite(zeros.data(), 4, 3, f) == 3;
    if (f == nullptr || std::fclose(f) != 0 || !written) {
        return 1;
    }
    rng::generator other;
    std::printf("zeros: %s\n",
                read_checkpoint(other, "run.checkpoint") ? "taken" : "refused");  // zeros: refused
    std::remove("run.checkpoint");
    return 0;
}
