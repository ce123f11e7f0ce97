! lehmer_rng: the Fortran 2003 interface to the lehmer_rng library (rng/rng.h).
!
! Installed as source, because a compiled .mod file serves one compiler version
! only: compile this file with your program and link the library, e.g.
!
!   gfortran -c $prefix/include/rng/lehmer_rng.f90
!   gfortran app.f90 lehmer_rng.o $(pkg-config --libs lehmer_rng)
!
! The interfaces bind to the C functions themselves (bind(C), scalars by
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
! The process-wide generator has no locking: calls from several threads (or
! OpenMP workers) must be serialised by the caller; each thread can own a
! type(rng_generator) and use the _r forms instead.
module lehmer_rng
    use, intrinsic :: iso_c_binding, only: c_int32_t, c_int64_t, c_size_t, c_double
    implicit none
    private

    public :: RNG_DEFAULT_MULTIPLIER, RNG_SCALE, rng_generator
    public :: rng_seed, rng_next, rng_restart, rng_set_multiplier
    public :: rng_get_state, rng_get_seed, rng_get_multiplier
    public :: rng_fill, rng_skip, rng_save, rng_restore, rng_version
    public :: rng_init_r, rng_seed_r, rng_next_r, rng_restart_r, rng_set_multiplier_r
    public :: rng_get_state_r, rng_get_seed_r, rng_get_multiplier_r
    public :: rng_fill_r, rng_skip_r, rng_save_r, rng_restore_r

    ! DEFAULT_MULTIPLIER of rng/rng.h: in force at program start.
    integer(c_int32_t), parameter :: RNG_DEFAULT_MULTIPLIER = 663608941_c_int32_t

    ! SCALE of rng/rng.h, the factor from state to draw: the double nearest to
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
        subroutine rng_seed(s) bind(C, name="rng_seed")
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
        subroutine rng_set_multiplier(a) bind(C, name="rng_set_multiplier")
            import :: c_int32_t
            integer(c_int32_t), value :: a
        end subroutine rng_set_multiplier

        function rng_get_state() bind(C, name="rng_get_state") result(word)
            import :: c_int32_t
            integer(c_int32_t) :: word
        end function rng_get_state

        function rng_get_seed() bind(C, name="rng_get_seed") result(word)
            import :: c_int32_t
            integer(c_int32_t) :: word
        end function rng_get_seed

        function rng_get_multiplier() bind(C, name="rng_get_multiplier") result(word)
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

        ! The linked library's version, major * 10000 + minor * 100 + patch.
        function rng_version() bind(C, name="rng_version") result(version)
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

        subroutine rng_seed_r(g, s) bind(C, name="rng_seed_r")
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

        subroutine rng_set_multiplier_r(g, a) bind(C, name="rng_set_multiplier_r")
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(inout) :: g
            integer(c_int32_t), value :: a
        end subroutine rng_set_multiplier_r

        function rng_get_state_r(g) bind(C, name="rng_get_state_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t) :: word
        end function rng_get_state_r

        function rng_get_seed_r(g) bind(C, name="rng_get_seed_r") result(word)
            import :: rng_generator, c_int32_t
            type(rng_generator), intent(in) :: g
            integer(c_int32_t) :: word
        end function rng_get_seed_r

        function rng_get_multiplier_r(g) bind(C, name="rng_get_multiplier_r") result(word)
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
    end interface
end module lehmer_rng
