! The library from Fortran 2003 through the installed module lehmer_rng: the
! exact draws and words (unsigned words seen as their c_int32_t bits), fill
! of an array, skip with a c_int64_t count, checkpoints and generators of the
! caller's own. Reads the expected library version from the first argument.
! Stops with status 1 after naming each failed check.
program fortran_test
    use, intrinsic :: iso_c_binding, only: c_int32_t, c_int64_t, c_size_t, c_double
    use lehmer_rng
    implicit none

    integer, parameter :: fill_count = 1001
    ! The first five states and draws from seed 1 (the draws are
    ! 0.1545084968675793, 0.9817387110093518, 0.35125617426839767,
    ! 0.825832311297298 and 0.5432753704956981); states of 2^31 and more read
    ! as that value minus 2^32.
    integer(c_int32_t), parameter :: first_states(5) = [663608941_c_int32_t, &
        -78431639_c_int32_t, 1508633781_c_int32_t, -748044527_c_int32_t, -1961617347_c_int32_t]
    integer(c_int64_t), parameter :: first_draws(5) = [int(z'3FC3C6EF36800C2D', c_int64_t), &
        int(z'3FEF6A674D201358', c_int64_t), int(z'3FD67AFB2D400DD7', c_int64_t), &
        int(z'3FEA6D37E2201045', c_int64_t), int(z'3FE1628307A00AB4', c_int64_t)]
    integer(c_int32_t), parameter :: state_10000 = 1907523137_c_int32_t

    integer :: failures = 0
    integer :: i
    integer(c_int32_t) :: expected_version, saved(3), odd(3), seeds(2, 7)
    integer(c_int32_t) :: multipliers(2, 6), end_state
    real(c_double) :: filled(0:fill_count + 1), after(3)
    type(rng_generator) :: g, h, copy
    character(len=16) :: argument
    logical :: all_equal

    call get_command_argument(1, argument)
    read (argument, *) expected_version

    ! Before any seeding (this runs first in the process).
    call check_words(rng_get_seed(), 0, 0, "program-start seed")
    call check_words(rng_get_state(), 0, 0, "program-start state")
    call check_words(rng_get_multiplier(), RNG_DEFAULT_MULTIPLIER, 0, "program-start multiplier")
    call check(bits(rng_next()) == 0_c_int64_t, "unseeded draw is 0.0")

    ! Constants and version.
    call check(bits(RNG_SCALE) == int(z'3DF00000000009DA', c_int64_t), "RNG_SCALE bits")
    call check(bits(RNG_SCALE) == bits(2.32830643654e-10_c_double), &
        "RNG_SCALE is the double nearest 2.32830643654e-10")
    call check(RNG_DEFAULT_MULTIPLIER == 663608941_c_int32_t, "RNG_DEFAULT_MULTIPLIER")
    call check(rng_version() == expected_version, "rng_version")

    ! Seeds, made odd; 4294967294 and 4294967295 are -2 and -1.
    seeds = reshape([integer(c_int32_t) :: 0, 1, 1, 1, 2, 3, 663608940, 663608941, -2, -1, -1, -1, &
        huge(0_c_int32_t) - 1, huge(0_c_int32_t)], [2, 7])
    do i = 1, size(seeds, 2)
        call rng_seed(seeds(1, i))
        call check_words(rng_get_seed(), seeds(2, i), i, "seed table: seed")
        call check_words(rng_get_state(), seeds(2, i), i, "seed table: state")
    end do

    ! The sequence from seed 1, and its restart.
    call rng_seed(1_c_int32_t)
    do i = 1, 5
        call check(bits(rng_next()) == first_draws(i), "draw from seed 1")
        call check_words(rng_get_state(), first_states(i), i, "state from seed 1")
    end do
    call check(rng_get_state() == -1961617347_c_int32_t, "2333349949 reads as -1961617347")
    call rng_restart()
    call check_words(rng_get_state(), 1, 0, "restart")
    call check(bits(rng_next()) == first_draws(1), "draw after restart")
    call rng_seed(1_c_int32_t)
    do i = 1, 10000
        filled(0) = rng_next()
    end do
    call check(rng_get_state() == state_10000, "state after 10000 draws")

    ! Fill of an array section equals draw by draw; nothing around it is written.
    filled = -2.0_c_double
    call rng_seed(1_c_int32_t)
    call rng_fill(filled(1:fill_count), int(fill_count, c_size_t))
    end_state = rng_get_state()
    call rng_restart()
    all_equal = .true.
    do i = 1, fill_count
        if (bits(filled(i)) /= bits(rng_next())) all_equal = .false.
    end do
    call check(all_equal, "fill equals draw by draw")
    call check_words(rng_get_state(), end_state, 0, "fill leaves the state of as many draws")
    call check(bits(filled(0)) == bits(-2.0_c_double) .and. &
        bits(filled(fill_count + 1)) == bits(-2.0_c_double), &
        "fill writes only its n elements")

    ! Skip with a 64-bit count, forward, back and by the period.
    call rng_seed(1_c_int32_t)
    call rng_skip(10000_c_int64_t)
    call check(rng_get_state() == state_10000, "skip 10000")
    call rng_skip(-9999_c_int64_t)
    call check(rng_get_state() == first_states(1), "skip -9999")
    call rng_skip(2_c_int64_t**30)
    call check(rng_get_state() == first_states(1), "skip 2**30")
    call rng_skip(-huge(0_c_int64_t))
    call check(rng_get_state() == first_states(2), "skip 1 - 2**63, one step forward")
    call rng_skip(5_c_int64_t * 2_c_int64_t**32 - 1_c_int64_t)
    call check(rng_get_state() == first_states(1), "skip 5 * 2**32 - 1, one step back")

    ! The multiplier's class rule, in unsigned words: 4294967295 -> 4294967293.
    multipliers = reshape([integer(c_int32_t) :: 663608941, 663608941, 3, 3, 0, 5, 8, 13, -1, -3, -8, -3], [2, 6])
    do i = 1, size(multipliers, 2)
        call rng_set_multiplier(multipliers(1, i))
        call check(rng_get_multiplier() == multipliers(2, i), "multiplier table")
    end do
    call rng_set_multiplier(RNG_DEFAULT_MULTIPLIER)

    ! Checkpoints.
    call rng_seed(12345_c_int32_t)
    filled(0) = rng_next()
    call rng_save(saved)
    call check_words(saved(1), RNG_DEFAULT_MULTIPLIER, 1, "save")
    call check_words(saved(2), 12345, 2, "save")
    call check_words(saved(3), rng_get_state(), 3, "save")
    do i = 1, 3
        after(i) = rng_next()
    end do
    call rng_seed(99_c_int32_t)
    call rng_restore(saved)
    do i = 1, 3
        call check(bits(rng_next()) == bits(after(i)), "draws after restore")
    end do
    odd = [8_c_int32_t, 7_c_int32_t, -1_c_int32_t]
    call rng_restore(odd)
    call check_words(rng_get_multiplier(), 13, 0, "restore: the multiplier's class rule")
    call check_words(rng_get_seed(), 7, 0, "restore: the seed exactly")
    call check_words(rng_get_state(), -1, 0, "restore: the state exactly")
    call rng_set_multiplier(RNG_DEFAULT_MULTIPLIER)

    ! Generators of the caller's own: a declared one starts at program-start values.
    end_state = rng_get_state()
    call check_words(rng_get_multiplier_r(g), RNG_DEFAULT_MULTIPLIER, 0, "declared generator")
    call check_words(rng_get_seed_r(g), 0, 0, "declared generator: seed")
    call check_words(rng_get_state_r(g), 0, 0, "declared generator: state")
    call check(bits(rng_next_r(g)) == 0_c_int64_t, "unseeded generator draws 0.0")
    call rng_seed_r(g, 1_c_int32_t)
    do i = 1, 5
        call check(bits(rng_next_r(g)) == first_draws(i), "generator draw from seed 1")
    end do
    call check_words(rng_get_state(), end_state, 0, "the process-wide generator is untouched")
    copy = g
    call check(bits(rng_next_r(copy)) == bits(rng_next_r(g)), "a copy continues the sequence")
    call rng_seed_r(h, 5_c_int32_t)
    call rng_init_r(h)
    call check_words(rng_get_multiplier_r(h), RNG_DEFAULT_MULTIPLIER, 0, "rng_init_r: multiplier")
    call check_words(rng_get_seed_r(h), 0, 0, "rng_init_r: seed")
    call check_words(rng_get_state_r(h), 0, 0, "rng_init_r: state")
    call rng_restart_r(g)
    call rng_skip_r(g, 10000_c_int64_t)
    call check(rng_get_state_r(g) == state_10000, "rng_skip_r")
    call rng_seed_r(h, 1_c_int32_t)
    call rng_fill_r(h, filled(1:fill_count), int(fill_count, c_size_t))
    call rng_restart_r(g)
    all_equal = .true.
    do i = 1, fill_count
        if (bits(filled(i)) /= bits(rng_next_r(g))) all_equal = .false.
    end do
    call check(all_equal, "rng_fill_r equals draw by draw")
    call check_words(rng_get_state_r(h), rng_get_state_r(g), 0, "rng_fill_r: state")
    call rng_set_multiplier_r(g, 8_c_int32_t)
    call check(rng_get_multiplier_r(g) == 13, "rng_set_multiplier_r")
    call rng_save_r(g, saved)
    call rng_init_r(h)
    call rng_restore_r(h, saved)
    call check(bits(rng_next_r(h)) == bits(rng_next_r(g)), "rng_save_r and rng_restore_r")

    if (failures /= 0) then
        print '(a, i0, a)', "fortran_test: ", failures, " checks failed"
        stop 1
    end if
    print '(a)', "fortran_test: all checks passed"

contains

    function bits(x) result(b)
        real(c_double), intent(in) :: x
        integer(c_int64_t) :: b
        b = transfer(x, 0_c_int64_t)
    end function bits

    ! Compares two words; index tells the case of a table (0: none).
    subroutine check_words(got, expected, index, what)
        integer(c_int32_t), intent(in) :: got, expected
        integer, intent(in) :: index
        character(len=*), intent(in) :: what
        if (got /= expected) then
            print '(a, a, a, i0, a, i0, a, i0)', "fortran_test: failed: ", what, &
                " (case ", index, "): got ", got, ", expected ", expected
            failures = failures + 1
        end if
    end subroutine check_words

    subroutine check(ok, what)
        logical, intent(in) :: ok
        character(len=*), intent(in) :: what
        if (.not. ok) then
            print '(a, a)', "fortran_test: failed: ", what
            failures = failures + 1
        end if
    end subroutine check

end program fortran_test
