! lehmer_rng: the Fortran 2003 interface to the lehmer_rng library (rng/rng.h).
!
! Installed as source, because a compiled .mod file serves one compiler version
! only: compile this file with your program and link the library, e.g.
!
!   gfortran -c $prefix/include/rng/lehmer_rng.f90
!   gfortran app.f90 lehmer_rng.o $(pkg-config --libs lehmer_rng)
!
! The interfaces bind to C functions of the library (bind(C), scalars by
! value), so a Fortran caller draws exactly the doubles, bit for bit, that a C
! or C++ caller of the same library draws.
!
! 32-bit words. The library's seeds, states and multipliers are unsigned 32-bit
! words; Fortran has no unsigned type, so here they are integer(c_int32_t)
! holding the same 32 bits. A word of 2^31 or more reads as that value minus
! 2^32: 4294967295 is -1, 4216535657 is -78431639. To pass such a word, write
! the negative value; to see a word as its unsigned value, use
!   iand(int(w, c_int64_t), int(z'FFFFFFFF', c_int64_t))
!
! Every C type bound here is exactly the Fortran kind: a function whose word
! is a uint32_t in rng/rng.h is bound to its int32_t form rng_fortran_<name>
! in the library (a uint32_t result is zero-extended by some ABIs, ppc64le and
! s390x among them, where Fortran expects a sign-extended integer). Arrays of
! words and type(rng_generator) go by address, where the two kinds share one
! representation, so those bind to the rng.h functions themselves. To add a
! function: bind it here under its rng.h name, or under its rng_fortran_ form
! if a word is passed or returned by value.
!
! The process-wide generator has no locking: calls from several threads (or
! OpenMP workers) must be serialised by the caller; each thread can own a
! type(rng_generator) and use the _r forms instead.
module lehmer_rng
    use, intrinsic :: iso_c_binding, only: c_int, c_int32_t, c_int64_t, c_size_t, c_double, c_ptr
    implicit none
    private

    public :: RNG_DEFAULT_MULTIPLIER, RNG_SCALE, rng_generator
    public :: rng_seed, rng_next, rng_restart, rng_set_multiplier
    public :: rng_get_state, rng_get_seed, rng_get_multiplier
    public :: rng_fill, rng_skip, rng_save, rng_restore, rng_restore_checked, rng_version
    public :: rng_init_r, rng_seed_r, rng_next_r, rng_restart_r, rng_set_multiplier_r
    public :: rng_get_state_r, rng_get_seed_r, rng_get_multiplier_r
    public :: rng_fill_r, rng_skip_r, rng_save_r, rng_restore_r, rng_restore_checked_r
    public :: rng_below, rng_uniform, rng_exponential, rng_normal, rng_shuffle
    public :: rng_fill_below, rng_fill_uniform, rng_fill_exponential, rng_fill_normal
    public :: rng_below_r, rng_uniform_r, rng_exponential_r, rng_normal_r, rng_shuffle_r
    public :: rng_fill_below_r, rng_fill_uniform_r, rng_fill_exponential_r, rng_fill_normal_r
    public :: rng_fill_states, rng_fill_states_r
    public :: rng_fill_parallel, rng_fill_states_parallel, rng_fill_uniform_parallel
    public :: rng_fill_exponential_parallel, rng_fill_normal_parallel
    public :: rng_fill_parallel_r, rng_fill_states_parallel_r, rng_fill_uniform_parallel_r
    public :: rng_fill_exponential_parallel_r, rng_fill_normal_parallel_r

    ! RNG_DEFAULT_MULTIPLIER of rng/rng.h: in force at program start.
    integer(c_int32_t), parameter :: RNG_DEFAULT_MULTIPLIER = 663608941_c_int32_t

    ! RNG_SCALE of rng/rng.h, the factor from state to draw: the double nearest to
    ! 2.32830643654e-10. Given by its bit pattern, 0x3DF00000000009DA, so that
    ! no compiler's decimal conversion can change it.
    real(c_double), parameter :: RNG_SCALE = &
        transfer(int(z'3DF00000000009DA', c_int64_t), 0.0_c_double)

    ! A generator of the caller's own, for the _r forms: struct rng_generator of
    ! rng/rng.h. The components are private to the library (use the functions);
    ! their default values are the program-start ones of RNG_GENERATOR_INIT, so
    ! a declared type(rng_generator) starts unseeded with the default
    ! multiplier. Assignment copies the generator.
    type, bind(C) :: rng_generator
        integer(c_int32_t) :: multiplier_ = RNG_DEFAULT_MULTIPLIER
        integer(c_int32_t) :: seed_ = 0_c_int32_t
        integer(c_int32_t) :: state_ = 0_c_int32_t
    end type rng_generator

    interface
        ! ---- The process-wide generator (see rng/rng.h for each rule) ----

        ! Seeds with s, made odd (an even s becomes s + 1).
        subroutine rng_seed(s) bind(C, name="rng_fortran_seed")
            import :: c_int32_t
            integer(c_int32_t), value :: s
        end subroutine rng_seed

        ! The next draw, in (0, 1) once seeded; 0.0 before.
        function rng_next() bind(C, name="rng_next") result(draw)
            import :: c_double
            real(c_double) :: draw
        end function rng_next

        ! Seeds again with the stored seed (1 before any seeding).
        subroutine rng_restart() bind(C, name="rng_restart")
        end subroutine rng_restart

        ! Keeps a if a mod 8 is 3 or 5 (as an unsigned word), else uses
        ! a - a mod 8 + 5.
        subroutine rng_set_multiplier(a) bind(C, name="rng_fortran_set_multiplier")
            import :: c_int32_t
            integer(c_int32_t), value :: a
        end subroutine rng_set_multiplier

        function rng_get_state() bind(C, name="rng_fortran_get_state") result(word)
            import :: c_int32_t
            integer(c_int32_t) :: word
        end function rng_get_state

        function rng_get_seed() bind(C, name="rng_fortran_get_seed") result(word)
            import :: c_int32_t
            integer(c_int32_t) :: word
        end function rng_get_seed

        function rng_get_multiplier() bind(C, name="rng_fortran_get_multiplier") result(word)
            import :: c_int32_t
            integer(c_int32_t) :: word
        end function rng_get_multiplier

        ! Writes the next n draws to out(1:n), as n calls of rng_next would.
        subroutine rng_fill(out, n) bind(C, name="rng_fill")
            import :: c_double, c_size_t
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill

        ! Moves the state as n draws would; a negative n goes back.
        subroutine rng_skip(n) bind(C, name="rng_skip")
            import :: c_int64_t
            integer(c_int64_t), value :: n
        end subroutine rng_skip

        ! Writes [multiplier, seed, state]: a checkpoint for rng_restore.
        subroutine rng_save(out) bind(C, name="rng_save")
            import :: c_int32_t
            integer(c_int32_t), intent(out) :: out(3)
        end subroutine rng_save

        subroutine rng_restore(in) bind(C, name="rng_restore")
            import :: c_int32_t
            integer(c_int32_t), intent(in) :: in(3)
        end subroutine rng_restore

        ! Restores as rng_restore does and returns 0 when in is a state the
        ! interface can reach (a multiplier 3 or 5 mod 8 with an odd seed and
        ! an odd state, or seed and state 0); otherwise returns nonzero and
        ! changes nothing: a zero-filled or damaged checkpoint is refused.
        function rng_restore_checked(in) bind(C, name="rng_restore_checked") result(status)
            import :: c_int, c_int32_t
            integer(c_int32_t), intent(in) :: in(3)
            integer(c_int) :: status
        end function rng_restore_checked

        ! The linked library's version, major * 10000 + minor * 100 + patch.
        function rng_version() bind(C, name="rng_fortran_version") result(version)
            import :: c_int32_t
            integer(c_int32_t) :: version
        end function rng_version

        ! ---- Generators of the caller's own: each acts on g as the ----
        ! ---- process-wide form of the same name acts on its generator ----

        ! Sets g to the program-start values.
        subroutine rng_init_r(g) bind(C, name="rng_init_r")
            import :: rng_generator
            type(rng_generator), intent(out) :: g
        end subroutine rng_init_r

        subroutine rng_seed_r(g, s) bind(C, name="rng_fortran_seed_r")
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), value :: s
        end subroutine rng_seed_r

        function rng_next_r(g) bind(C, name="rng_next_r") result(draw)
            import :: rng_generator, c_double
            type(rng_generator), intent(inout) :: g
            real(c_double) :: draw
        end function rng_next_r

        subroutine rng_restart_r(g) bind(C, name="rng_restart_r")
            import :: rng_generator
            type(rng_generator), intent(inout) :: g
        end subroutine rng_restart_r

        subroutine rng_set_multiplier_r(g, a) bind(C, name="rng_fortran_set_multiplier_r")
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), value :: a
        end subroutine rng_set_multiplier_r

        function rng_get_state_r(g) bind(C, name="rng_fortran_get_state_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t) :: word
        end function rng_get_state_r

        function rng_get_seed_r(g) bind(C, name="rng_fortran_get_seed_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t) :: word
        end function rng_get_seed_r

        function rng_get_multiplier_r(g) bind(C, name="rng_fortran_get_multiplier_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t) :: word
        end function rng_get_multiplier_r

        subroutine rng_fill_r(g, out, n) bind(C, name="rng_fill_r")
            import :: rng_generator, c_double, c_size_t
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_r

        subroutine rng_skip_r(g, n) bind(C, name="rng_skip_r")
            import :: rng_generator, c_int64_t
            type(rng_generator), intent(inout) :: g
            integer(c_int64_t), value :: n
        end subroutine rng_skip_r

        subroutine rng_save_r(g, out) bind(C, name="rng_save_r")
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t), intent(out) :: out(3)
        end subroutine rng_save_r

        subroutine rng_restore_r(g, in) bind(C, name="rng_restore_r")
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), intent(in) :: in(3)
        end subroutine rng_restore_r

        function rng_restore_checked_r(g, in) bind(C, name="rng_restore_checked_r") result(status)
            import :: rng_generator, c_int, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), intent(in) :: in(3)
            integer(c_int) :: status
        end function rng_restore_checked_r

        ! ---- Variates (docs/variates.md): the same bits as from C ----
        ! Bounds and results of rng_below are words: a bound of 2^31 or more
        ! is passed as its negative value, and so comes back a result of
        ! 2^31 or more (only such bounds give one). fill_below writes words.

        ! An integer in [0, n), without bias for n up to 2^30; n = 0 gives 0.
        function rng_below(n) bind(C, name="rng_fortran_below") result(word)
            import :: c_int32_t
            integer(c_int32_t), value :: n
            integer(c_int32_t) :: word
        end function rng_below

        ! In [a, b) for finite a < b; a for a == b; in (b, a] for a > b.
        function rng_uniform(a, b) bind(C, name="rng_uniform") result(x)
            import :: c_double
            real(c_double), value :: a, b
            real(c_double) :: x
        end function rng_uniform

        ! Exponential with mean 1.
        function rng_exponential() bind(C, name="rng_exponential") result(x)
            import :: c_double
            real(c_double) :: x
        end function rng_exponential

        ! Normal with mean 0 and standard deviation 1.
        function rng_normal() bind(C, name="rng_normal") result(x)
            import :: c_double
            real(c_double) :: x
        end function rng_normal

        ! Puts count elements of size bytes at base in a random order; pass
        ! c_loc of the first element of an array with the target attribute
        ! and c_sizeof of one element.
        subroutine rng_shuffle(base, count, size) bind(C, name="rng_shuffle")
            import :: c_ptr, c_size_t
            type(c_ptr), value :: base
            integer(c_size_t), value :: count, size
        end subroutine rng_shuffle

        ! n results to out(1:n), as n calls would give them.
        subroutine rng_fill_below(out, n, bound) bind(C, name="rng_fortran_fill_below")
            import :: c_int32_t, c_size_t
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int32_t), value :: bound
        end subroutine rng_fill_below

        subroutine rng_fill_uniform(out, n, a, b) bind(C, name="rng_fill_uniform")
            import :: c_double, c_size_t
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            real(c_double), value :: a, b
        end subroutine rng_fill_uniform

        subroutine rng_fill_exponential(out, n) bind(C, name="rng_fill_exponential")
            import :: c_double, c_size_t
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_exponential

        subroutine rng_fill_normal(out, n) bind(C, name="rng_fill_normal")
            import :: c_double, c_size_t
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_normal

        function rng_below_r(g, n) bind(C, name="rng_fortran_below_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), value :: n
            integer(c_int32_t) :: word
        end function rng_below_r

        function rng_uniform_r(g, a, b) bind(C, name="rng_uniform_r") result(x)
            import :: rng_generator, c_double
            type(rng_generator), intent(inout) :: g
            real(c_double), value :: a, b
            real(c_double) :: x
        end function rng_uniform_r

        function rng_exponential_r(g) bind(C, name="rng_exponential_r") result(x)
            import :: rng_generator, c_double
            type(rng_generator), intent(inout) :: g
            real(c_double) :: x
        end function rng_exponential_r

        function rng_normal_r(g) bind(C, name="rng_normal_r") result(x)
            import :: rng_generator, c_double
            type(rng_generator), intent(inout) :: g
            real(c_double) :: x
        end function rng_normal_r

        subroutine rng_shuffle_r(g, base, count, size) bind(C, name="rng_shuffle_r")
            import :: rng_generator, c_ptr, c_size_t
            type(rng_generator), intent(inout) :: g
            type(c_ptr), value :: base
            integer(c_size_t), value :: count, size
        end subroutine rng_shuffle_r

        subroutine rng_fill_below_r(g, out, n, bound) bind(C, name="rng_fortran_fill_below_r")
            import :: rng_generator, c_int32_t, c_size_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int32_t), value :: bound
        end subroutine rng_fill_below_r

        subroutine rng_fill_uniform_r(g, out, n, a, b) bind(C, name="rng_fill_uniform_r")
            import :: rng_generator, c_double, c_size_t
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            real(c_double), value :: a, b
        end subroutine rng_fill_uniform_r

        subroutine rng_fill_exponential_r(g, out, n) bind(C, name="rng_fill_exponential_r")
            import :: rng_generator, c_double, c_size_t
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_exponential_r

        subroutine rng_fill_normal_r(g, out, n) bind(C, name="rng_fill_normal_r")
            import :: rng_generator, c_double, c_size_t
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_normal_r

        ! The next n states, as rng_fill_states writes them: words in the
        ! representation described at the top of this module.
        subroutine rng_fill_states(out, n) bind(C, name="rng_fill_states")
            import :: c_int32_t, c_size_t
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_states

        subroutine rng_fill_states_r(g, out, n) bind(C, name="rng_fill_states_r")
            import :: rng_generator, c_int32_t, c_size_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
        end subroutine rng_fill_states_r

        ! ---- Parallel fills (rng/rng.h): the bytes and the final state of the
        ! serial fill of the same kind, for every number of threads. threads
        ! (>= 0) is the most threads to use; 0 means as many as the process may
        ! run on.

        subroutine rng_fill_parallel(out, n, threads) bind(C, name="rng_fill_parallel")
            import :: c_double, c_size_t, c_int
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_parallel

        subroutine rng_fill_states_parallel(out, n, threads) bind(C, name="rng_fill_states_parallel")
            import :: c_int32_t, c_size_t, c_int
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_states_parallel

        subroutine rng_fill_uniform_parallel(out, n, a, b, threads) &
                bind(C, name="rng_fill_uniform_parallel")
            import :: c_double, c_size_t, c_int
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            real(c_double), value :: a, b
            integer(c_int), value :: threads
        end subroutine rng_fill_uniform_parallel

        subroutine rng_fill_exponential_parallel(out, n, threads) &
                bind(C, name="rng_fill_exponential_parallel")
            import :: c_double, c_size_t, c_int
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_exponential_parallel

        subroutine rng_fill_normal_parallel(out, n, threads) bind(C, name="rng_fill_normal_parallel")
            import :: c_double, c_size_t, c_int
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_normal_parallel

        subroutine rng_fill_parallel_r(g, out, n, threads) bind(C, name="rng_fill_parallel_r")
            import :: rng_generator, c_double, c_size_t, c_int
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_parallel_r

        subroutine rng_fill_states_parallel_r(g, out, n, threads) &
                bind(C, name="rng_fill_states_parallel_r")
            import :: rng_generator, c_int32_t, c_size_t, c_int
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_states_parallel_r

        subroutine rng_fill_uniform_parallel_r(g, out, n, a, b, threads) &
                bind(C, name="rng_fill_uniform_parallel_r")
            import :: rng_generator, c_double, c_size_t, c_int
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            real(c_double), value :: a, b
            integer(c_int), value :: threads
        end subroutine rng_fill_uniform_parallel_r

        subroutine rng_fill_exponential_parallel_r(g, out, n, threads) &
                bind(C, name="rng_fill_exponential_parallel_r")
            import :: rng_generator, c_double, c_size_t, c_int
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_exponential_parallel_r

        subroutine rng_fill_normal_parallel_r(g, out, n, threads) &
                bind(C, name="rng_fill_normal_parallel_r")
            import :: rng_generator, c_double, c_size_t, c_int
            type(rng_generator), intent(inout) :: g
            real(c_double), intent(out) :: out(*)
            integer(c_size_t), value :: n
            integer(c_int), value :: threads
        end subroutine rng_fill_normal_parallel_r
    end interface
end module lehmer_rng
