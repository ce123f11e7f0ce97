// The floating-point environment the library computes in, whatever its
// caller's: every entry point that computes with doubles runs under a
// default_environment (entry.hpp), which on entry sets round to nearest, no
// flush to zero, no denormals-are-zero and every exception masked, and on exit
// puts back the caller's environment exactly, its raised flags included (the
// flags the library's own operations raised are gone again).
//
// Kept as cheap as the registers allow: the control register is written only
// where the caller's differs from the default. A body that can raise no flag
// but inexact (raises::inexact_only) leaves nothing to put back when the
// caller's inexact flag is already raised, as it is after the caller's own
// first inexact operation; then the call costs one read of the register.
// Inline asm, not <fenv.h>: no call, and no maths library to link.
//
//   x86 with SSE arithmetic   MXCSR: rounding (13-14), FTZ (15), DAZ (6),
//                             exception masks (7-12); flags 0-5 (inexact 5)
//   aarch64                   FPCR: rounding (22-23), FZ (24), DN (25),
//                             AHP (26), FZ16 (19), trap enables (8-12, 15);
//                             flags in FPSR (inexact 4)
//   ppc64                     FPSCR: rounding (RN, the low two bits), NI (2),
//                             exception enables (3-7); flags put back whole
//   s390x                     FPC: rounding (the low three bits), masks
//                             (24-31); flags put back whole
//   riscv64 with D            fcsr: rounding (frm, 5-7); flags (fflags, 0-4)
//
// Elsewhere default_environment does nothing, and a caller's rounding mode
// reaches the library's arithmetic.
#ifndef RNG_SRC_ENVIRONMENT_HPP
#define RNG_SRC_ENVIRONMENT_HPP

#include <cstdint>

namespace rng::detail {

// The flags that a body can raise: inexact only (every draw and variate of
// ordinary arguments), or any.
enum class raises { inexact_only, any };

#if (defined(__GNUC__) || defined(__clang__)) && defined(__SSE2_MATH__)
#define RNG_DEFAULT_ENVIRONMENT 1

class default_environment {
public:
    explicit default_environment(raises r) noexcept : saved_(read()) {
        constexpr std::uint32_t flags = 0x3FU;
        constexpr std::uint32_t defaults = 0x1F80U;  // every exception masked
        constexpr std::uint32_t inexact = 0x20U;
        const std::uint32_t wanted = (saved_ & flags) | defaults;
        changed_ = wanted != saved_;
        check_ = changed_ || r == raises::any || (saved_ & inexact) == 0U;
        if (changed_) {
            write(wanted);
        }
    }
    ~default_environment() {
        if (check_ && (changed_ || read() != saved_)) {
            write(saved_);
        }
    }
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;

private:
    static std::uint32_t read() noexcept {
        std::uint32_t csr = 0;
        __asm__ __volatile__("stmxcsr %0" : "=m"(csr) : : "memory");
        return csr;
    }
    static void write(std::uint32_t csr) noexcept {
        __asm__ __volatile__("ldmxcsr %0" : : "m"(csr) : "memory");
    }
    std::uint32_t saved_;
    bool changed_;  // the control bits were not the default
    bool check_;    // the flags may need putting back
};

#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
#define RNG_DEFAULT_ENVIRONMENT 1

class default_environment {
public:
    explicit default_environment(raises r) noexcept {
        constexpr std::uint64_t inexact = 0x10U;
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(control_) : : "memory");
        __asm__ __volatile__("mrs %0, fpsr" : "=r"(status_) : : "memory");
        check_ = r == raises::any || (status_ & inexact) == 0U;
        if ((control_ & settings) != 0U) {
            set_control(control_ & ~settings);
        }
    }
    ~default_environment() {
        if (check_) {
            std::uint64_t status = 0;
            __asm__ __volatile__("mrs %0, fpsr" : "=r"(status) : : "memory");
            if (status != status_) {
                __asm__ __volatile__("msr fpsr, %0" : : "r"(status_) : "memory");
            }
        }
        if ((control_ & settings) != 0U) {
            set_control(control_);
        }
    }
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;

private:
    // AHP, DN, FZ, RMode, FZ16, IDE and IXE, UFE, OFE, DZE, IOE: all 0 by default.
    static constexpr std::uint64_t settings =
        (7U << 24U) | (3U << 22U) | (1U << 19U) | (1U << 15U) | (0x1FU << 8U);
    static void set_control(std::uint64_t control) noexcept {
        __asm__ __volatile__("msr fpcr, %0" : : "r"(control) : "memory");
    }
    std::uint64_t control_ = 0;
    std::uint64_t status_ = 0;
    bool check_ = true;  // the flags may need putting back
};

#elif (defined(__GNUC__) || defined(__clang__)) && defined(__powerpc64__) && \
    !defined(_SOFT_FLOAT) && !defined(__NO_FPRS__)
#define RNG_DEFAULT_ENVIRONMENT 1

class default_environment {
public:
    explicit default_environment(raises /*flags*/) noexcept : saved_(read()) {
        // RN (round to nearest) 0, NI off, exceptions VE OE UE ZE XE disabled.
        const std::uint64_t wanted = saved_ & ~std::uint64_t{0xFFU};
        if (wanted != saved_) {
            write(wanted);
        }
    }
    ~default_environment() {
        if (read() != saved_) {
            write(saved_);
        }
    }
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;

private:
    static std::uint64_t read() noexcept {
        double d = 0.0;
        __asm__ __volatile__("mffs %0" : "=d"(d) : : "memory");
        std::uint64_t bits = 0;
        __builtin_memcpy(&bits, &d, sizeof bits);
        return bits;
    }
    static void write(std::uint64_t bits) noexcept {
        double d = 0.0;
        __builtin_memcpy(&d, &bits, sizeof d);
        __asm__ __volatile__("mtfsf 0xff, %0" : : "d"(d) : "memory");
    }
    std::uint64_t saved_;
};

#elif (defined(__GNUC__) || defined(__clang__)) && defined(__s390x__) && !defined(__SOFT_FLOAT__)
#define RNG_DEFAULT_ENVIRONMENT 1

class default_environment {
public:
    explicit default_environment(raises /*flags*/) noexcept : saved_(read()) {
        // Rounding 0 (to nearest), every exception mask off.
        const std::uint32_t wanted = saved_ & ~std::uint32_t{0xFF000007U};
        if (wanted != saved_) {
            write(wanted);
        }
    }
    ~default_environment() {
        if (read() != saved_) {
            write(saved_);
        }
    }
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;

private:
    static std::uint32_t read() noexcept {
        std::uint32_t fpc = 0;
        __asm__ __volatile__("efpc %0" : "=d"(fpc) : : "memory");
        return fpc;
    }
    static void write(std::uint32_t fpc) noexcept {
        __asm__ __volatile__("sfpc %0" : : "d"(fpc) : "memory");
    }
    std::uint32_t saved_;
};

#elif (defined(__GNUC__) || defined(__clang__)) && defined(__riscv) && defined(__riscv_flen) && \
    __riscv_flen >= 64
#define RNG_DEFAULT_ENVIRONMENT 1

class default_environment {
public:
    explicit default_environment(raises /*flags*/) noexcept : saved_(read()) {
        const std::uint32_t wanted = saved_ & ~std::uint32_t{0xE0U};  // frm 0: to nearest
        if (wanted != saved_) {
            write(wanted);
        }
    }
    ~default_environment() {
        if (read() != saved_) {
            write(saved_);
        }
    }
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;

private:
    static std::uint32_t read() noexcept {
        unsigned long csr = 0;
        __asm__ __volatile__("frcsr %0" : "=r"(csr) : : "memory");
        return static_cast<std::uint32_t>(csr);
    }
    static void write(std::uint32_t csr) noexcept {
        const unsigned long value = csr;
        __asm__ __volatile__("fscsr %0" : : "r"(value) : "memory");
    }
    std::uint32_t saved_;
};

#else
#define RNG_DEFAULT_ENVIRONMENT 0

class default_environment {
public:
    explicit default_environment(raises /*flags*/) noexcept {}
    default_environment(const default_environment&) = delete;
    default_environment& operator=(const default_environment&) = delete;
};
#endif

// Holds x where it was computed: an operation that reads it (the return)
// cannot be computed after the environment is put back, nor one that takes an
// argument before the environment was set. The double stays in its register.
// Integers need nothing: no integer operation depends on the environment.
inline void pin(double& x) noexcept {
#if (defined(__GNUC__) || defined(__clang__)) && defined(__SSE2_MATH__)
    __asm__ __volatile__("" : "+x"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__aarch64__)
    __asm__ __volatile__("" : "+w"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && RNG_DEFAULT_ENVIRONMENT && defined(__powerpc64__)
    __asm__ __volatile__("" : "+d"(x));
#elif (defined(__GNUC__) || defined(__clang__)) && RNG_DEFAULT_ENVIRONMENT
    __asm__ __volatile__("" : "+f"(x));
#elif defined(__GNUC__) || defined(__clang__)
    __asm__ __volatile__("" : "+m"(x));
#else
    static_cast<void>(x);
#endif
}
template <class T>
inline void pin(T&) noexcept {}

}  // namespace rng::detail

#endif  // RNG_SRC_ENVIRONMENT_HPP
