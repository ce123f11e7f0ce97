! The library from Fortran 2003 through the installed module lehmer_rng: the
! exact draws and words (unsigned words seen as their c_int32_t bits), fill
! of an array, skip with a c_int64_t count, checkpoints and generators of the
! caller's own. Reads the expected library version from the first argument
! and the known answers from the file named by the second.
! Stops with status 1 after naming each failed check.
program fortran_test
    use, intrinsic :: iso_c_binding, only: c_int32_t, c_int64_t, c_size_t, c_double, c_loc, c_int
    use lehmer_rng
    use known_answers
    implicit none

    integer, parameter :: fill_count = 1001
    ! The first five states and draws from seed 1, and the state after 10000;
    ! states of 2^31 and more read as that value minus 2^32.
    integer(c_int32_t) :: first_states(5), state_10000
    integer(c_int64_t) :: first_draws(5)
    type(answer_record) :: r
    character(len=512) :: answers
    character(len=8) :: n

    integer :: failures = 0
    integer :: i
    integer(c_int32_t) :: expected_version, saved(3), odd(3)
    integer(c_int32_t) :: end_state, word
    integer(c_int64_t) :: wide
    real(c_double) :: filled(0:fill_count + 1), after(3)
    type(rng_generator) :: g, h, copy
    character(len=16) :: argument
    logical :: all_equal

    call get_command_argument(1, argument)
    read (argument, *) expected_version
    call get_command_argument(2, answers)
    do i = 1, 5
        write (n, '(i0)') i
        call answer_find(answers, "sequence 663608941 1 " // trim(n), r)
        first_states(i) = answer_word(r, 4)
        first_draws(i) = answer_bits(r, 5)
    end do
    call answer_find(answers, "sequence 663608941 1 10000", r)
    state_10000 = answer_word(r, 4)

    ! Before any seeding (this runs first in the process).
    call check_words(rng_get_seed(), 0, 0, "program-start seed")
    call check_words(rng_get_state(), 0, 0, "program-start state")
    call check_words(rng_get_multiplier(), RNG_DEFAULT_MULTIPLIER, 0, "program-start multiplier")
    call check(bits(rng_next()) == 0_c_int64_t, "unseeded draw is 0.0")

    ! Constants and version.
    call answer_find(answers, "scale", r)
    call check(bits(RNG_SCALE) == answer_bits(r, 1), "RNG_SCALE bits")
    call check(bits(RNG_SCALE) == bits(2.32830643654e-10_c_double), &
        "RNG_SCALE is the double nearest 2.32830643654e-10")
    call answer_find(answers, "default_multiplier", r)
    call check(RNG_DEFAULT_MULTIPLIER == answer_word(r, 1), "RNG_DEFAULT_MULTIPLIER")
    call check(rng_version() == expected_version, "rng_version")

    ! Seeds, made odd; 4294967294 and 4294967295 are -2 and -1.
    i = 1
    do while (answer_get(answers, "seed", i, r))
        call rng_seed(answer_word(r, 1))
        call check_words(rng_get_seed(), answer_word(r, 2), i, "seed table: seed")
        call check_words(rng_get_state(), answer_word(r, 2), i, "seed table: state")
        i = i + 1
    end do
    call check(i > 1, "seed table read")

    ! A word of 2^31 or more is negative and widens to its negative value: a
    ! result returned with the wrong extension (a uint32_t result bound as a
    ! c_int32_t one, zero-extended on ppc64le and s390x) widens to +2^32 - 1.
    ! Each result is widened straight from the call and compared in 64 bits.
    call rng_seed(-1_c_int32_t)
    wide = rng_get_seed()
    call check_wide(wide, -1_c_int64_t, "rng_get_seed of seed -1 widened")
    wide = rng_get_state()
    call check_wide(wide, -1_c_int64_t, "rng_get_state of seed -1 widened")
    call rng_set_multiplier(-3_c_int32_t)
    wide = rng_get_multiplier()
    call check_wide(wide, -3_c_int64_t, "rng_get_multiplier of -3 widened")
    call rng_set_multiplier(RNG_DEFAULT_MULTIPLIER)
    call rng_seed_r(g, -1_c_int32_t)
    wide = rng_get_seed_r(g)
    call check_wide(wide, -1_c_int64_t, "rng_get_seed_r of seed -1 widened")
    wide = rng_get_state_r(g)
    call check_wide(wide, -1_c_int64_t, "rng_get_state_r of seed -1 widened")
    call rng_set_multiplier_r(g, -1_c_int32_t)
    wide = rng_get_multiplier_r(g)
    call check_wide(wide, -3_c_int64_t, "rng_get_multiplier_r of -1 widened")
    call rng_init_r(g)
    word = rng_get_state()
    call check(word < 0 .and. iand(int(word, c_int64_t), int(z'FFFFFFFF', c_int64_t)) == 4294967295_c_int64_t, &
        "state 4294967295 seen as unsigned")

    ! The sequence from seed 1, and its restart.
    call rng_seed(1_c_int32_t)
    do i = 1, 5
        call check(bits(rng_next()) == first_draws(i), "draw from seed 1")
        call check_words(rng_get_state(), first_states(i), i, "state from seed 1")
    end do
    call answer_find(answers, "sequence 663608941 1 5", r)
    wide = answer_int(r, 4)
    word = rng_get_state()
    call check(wide >= 2_c_int64_t**31 .and. int(word, c_int64_t) == wide - 2_c_int64_t**32, &
        "the fifth state, 2^31 or more, reads as itself minus 2^32")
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
    i = 1
    do while (answer_get(answers, "multiplier", i, r))
        call rng_set_multiplier(answer_word(r, 1))
        call check_words(rng_get_multiplier(), answer_word(r, 2), i, "multiplier table")
        i = i + 1
    end do
    call check(i > 1, "multiplier table read")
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
    call answer_find(answers, "restore 8 7 4294967295", r)
    odd = [answer_word(r, 1), answer_word(r, 2), answer_word(r, 3)]
    call check_words(odd(3), -1, 0, "4294967295 reads as -1")
    call rng_restore(odd)
    call check_words(rng_get_multiplier(), answer_word(r, 4), 0, "restore: the multiplier's class rule")
    call check_words(rng_get_seed(), answer_word(r, 5), 0, "restore: the seed exactly")
    call check_words(rng_get_state(), answer_word(r, 6), 0, "restore: the state exactly")
    ! The checked form: words of 2^31 and more as their negative values, a
    ! reachable state taken, an even state or a zero-filled checkpoint refused
    ! with the generator unchanged.
    call check(rng_restore_checked([-3_c_int32_t, -1_c_int32_t, -1_c_int32_t]) == 0, &
        "rng_restore_checked takes odd seed and state")
    call check_words(rng_get_multiplier(), -3, 1, "rng_restore_checked")
    call check_words(rng_get_state(), -1, 3, "rng_restore_checked")
    call check(rng_restore_checked([RNG_DEFAULT_MULTIPLIER, -1_c_int32_t, -2_c_int32_t]) /= 0, &
        "rng_restore_checked refuses an even state")
    call check(rng_restore_checked([0_c_int32_t, 0_c_int32_t, 0_c_int32_t]) /= 0, &
        "rng_restore_checked refuses zeros")
    call check_words(rng_get_multiplier(), -3, 1, "refused restore leaves the generator")
    call check_words(rng_get_seed(), -1, 2, "refused restore leaves the generator")
    call check_words(rng_get_state(), -1, 3, "refused restore leaves the generator")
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
    call rng_save_r(g, saved)
    call check(rng_restore_checked_r(h, saved) == 0, "rng_restore_checked_r takes a saved state")
    call check(rng_restore_checked_r(h, [8_c_int32_t, 7_c_int32_t, 9_c_int32_t]) /= 0, &
        "rng_restore_checked_r refuses multiplier 8")
    call check(bits(rng_next_r(h)) == bits(rng_next_r(g)), "rng_restore_checked_r")

    ! The variates against their records in the known answers.
    call check_known_answers(trim(answers))
    call check_parallel_fills()

    if (failures /= 0) then
        print '(a, i0, a)', "fortran_test: ", failures, " checks failed"
        stop 1
    end if
    print '(a)', "fortran_test: all checks passed"

contains

    ! The parallel fills write the serial fills' bytes and leave the generator
    ! where they leave it, for every thread count and for sizes from none to
    ! past the streaming threshold (8 MiB of draws); the process-wide forms too.
    subroutine check_parallel_fills()
        integer, parameter :: most = 1052675  ! 2^20 + 4099
        integer(c_size_t), parameter :: sizes(4) = [0_c_size_t, 5_c_size_t, 300007_c_size_t, &
            int(most, c_size_t)]
        integer(c_int), parameter :: thread_counts(6) = [0, 1, 2, 3, 8, 64]
        real(c_double), allocatable :: expected(:), got(:)
        integer(c_int32_t), allocatable :: states(:), states_got(:)
        type(rng_generator) :: from, serial, p
        integer(c_int32_t) :: saved(3), last
        integer(c_size_t) :: n
        integer :: s, t, kind
        integer(c_int) :: th
        logical :: same
        allocate (expected(most), got(most), states(most), states_got(most))
        do s = 1, size(sizes)
            n = sizes(s)
            do kind = 1, 5
                call rng_init_r(from)
                if (mod(kind, 2) == 0) call rng_set_multiplier_r(from, -1403630845_c_int32_t)  ! 2891336451
                call rng_seed_r(from, int(2024 + kind, c_int32_t))
                serial = from
                select case (kind)
                case (1)
                    call rng_fill_r(serial, expected, n)
                case (2)
                    call rng_fill_uniform_r(serial, expected, n, -1.0_c_double, 3.0_c_double)
                case (3)
                    call rng_fill_exponential_r(serial, expected, n)
                case (4)
                    call rng_fill_normal_r(serial, expected, n)
                case default
                    call rng_fill_states_r(serial, states, n)
                end select
                do t = 1, size(thread_counts)
                    th = thread_counts(t)
                    p = from
                    select case (kind)
                    case (1)
                        call rng_fill_parallel_r(p, got, n, th)
                    case (2)
                        call rng_fill_uniform_parallel_r(p, got, n, -1.0_c_double, 3.0_c_double, th)
                    case (3)
                        call rng_fill_exponential_parallel_r(p, got, n, th)
                    case (4)
                        call rng_fill_normal_parallel_r(p, got, n, th)
                    case default
                        call rng_fill_states_parallel_r(p, states_got, n, th)
                    end select
                    if (kind == 5) then
                        same = all(states(1:n) == states_got(1:n))
                    else
                        same = all(transfer(expected(1:n), 0_c_int64_t, int(n)) == &
                            transfer(got(1:n), 0_c_int64_t, int(n)))
                    end if
                    call check(same, "parallel fill equals the serial fill")
                    call check_words(rng_get_state_r(p), rng_get_state_r(serial), t, &
                        "parallel fill leaves the serial fill's state")
                end do
            end do
        end do
        call rng_seed(31_c_int32_t)
        call rng_save(saved)
        call rng_fill_normal(expected, int(most, c_size_t))
        last = rng_get_state()
        call rng_restore(saved)
        call rng_fill_normal_parallel(got, int(most, c_size_t), 0)
        call check(all(transfer(expected, 0_c_int64_t, most) == transfer(got, 0_c_int64_t, most)), &
            "process-wide parallel normal fill")
        call check_words(rng_get_state(), last, 0, "process-wide parallel fill's state")
        call rng_restore(saved)
        call rng_fill_states(states, int(most, c_size_t))
        call rng_restore(saved)
        call rng_fill_states_parallel(states_got, int(most, c_size_t), 3)
        call check(all(states == states_got), "process-wide parallel states fill")
        call rng_restore(saved)
        call rng_fill(expected, int(most, c_size_t))
        call rng_restore(saved)
        call rng_fill_parallel(got, int(most, c_size_t), 8)
        call check(all(transfer(expected, 0_c_int64_t, most) == transfer(got, 0_c_int64_t, most)), &
            "process-wide parallel fill")
        call rng_restore(saved)
        call rng_fill_uniform(expected, int(most, c_size_t), 0.0_c_double, 1.0_c_double)
        call rng_restore(saved)
        call rng_fill_uniform_parallel(got, int(most, c_size_t), 0.0_c_double, 1.0_c_double, 2)
        call check(all(transfer(expected, 0_c_int64_t, most) == transfer(got, 0_c_int64_t, most)), &
            "process-wide parallel uniform fill")
        call rng_restore(saved)
        call rng_fill_exponential(expected, int(most, c_size_t))
        call rng_restore(saved)
        call rng_fill_exponential_parallel(got, int(most, c_size_t), 64)
        call check(all(transfer(expected, 0_c_int64_t, most) == transfer(got, 0_c_int64_t, most)), &
            "process-wide parallel exponential fill")
        deallocate (expected, got, states, states_got)
    end subroutine check_parallel_fills

    ! A field of 16 hexadecimal digits: the 64 bits of a double (negative
    ! ones too), read in two halves.
    function hex_bits(text) result(b)
        character(len=*), intent(in) :: text
        integer(c_int64_t) :: b, hi, lo
        read (text(1:8), '(z8)') hi
        read (text(9:16), '(z8)') lo
        if (hi >= 2147483648_c_int64_t) hi = hi - 4294967296_c_int64_t
        b = hi * 4294967296_c_int64_t + lo
    end function hex_bits

    ! Every variate the table declares (its records variate <name> <result>
    ! <argument types>; tests/vectors/README.md), against its records
    ! variate_<name> multiplier state arguments state_after values, through
    ! the _r forms one call at a time and through the fills, by the calls of
    ! variate_calls.inc (written from the declarations by variate_calls.cmake).
    subroutine check_known_answers(file)
        character(len=*), intent(in) :: file
        integer, parameter :: most = 64
        type(answer_record) :: decl, r
        integer(c_int32_t) :: words(most), w(4), saved(3)
        integer(c_int32_t), target :: items(most)
        real(c_double) :: x(most), d(4)
        integer(c_int64_t) :: want(most)
        type(rng_generator) :: k
        integer :: i, j, m, n, nw, nd, args, cases, pass
        character(len=:), allocatable :: name, result, key
        logical :: fill, ok, known, declared

        cases = 0
        j = 1
        do while (answer_get(file, "variate", j, decl))
            name = answer_text(decl, 1)
            result = answer_text(decl, 2)
            args = decl%count - 2
            if (args > 4 .or. (result /= "word" .and. result /= "double" .and. result /= "order")) then
                call check(.false., "variate " // name // ": a layout this reader does not call")
                return
            end if
            m = 1
            do while (answer_get(file, "variate_" // name, m, r))
                nw = 0
                nd = 0
                do i = 1, args
                    if (answer_text(decl, 2 + i) == "double") then
                        nd = nd + 1
                        d(nd) = transfer(hex_bits(answer_text(r, 2 + i)), 0.0_c_double)
                    else
                        nw = nw + 1
                        w(nw) = answer_word(r, 2 + i)
                    end if
                end do
                n = r%count - 3 - args
                if (n > most) then
                    call check(.false., "too many values in " // trim(r%line))
                    return
                end if
                do i = 1, n
                    if (result == "double") then
                        want(i) = hex_bits(answer_text(r, 3 + args + i))
                    else
                        want(i) = answer_int(r, 3 + args + i)
                    end if
                end do
                saved = [answer_word(r, 1), answer_word(r, 2), answer_word(r, 2)]
                do pass = 1, 2  ! 1: one call at a time, 2: one fill
                    fill = pass == 2
                    call rng_restore_r(k, saved)
                    items(1:n) = [(int(i - 1, c_int32_t), i = 1, n)]
                    known = .true.
                    select case (name)
                    include "variate_calls.inc"
                    case default
                        known = .false.
                    end select
                    if (.not. known) then
                        call check(.false., "variate " // name // " is not in variate_calls.inc (configure again)")
                        return
                    end if
                    select case (result)
                    case ("double")
                        ok = all([(bits(x(i)), i = 1, n)] == want(1:n))
                    case ("word")
                        ok = all([(iand(int(words(i), c_int64_t), 4294967295_c_int64_t), i = 1, n)] == want(1:n))
                    case default
                        ok = all(int(items(1:n), c_int64_t) == want(1:n))
                    end select
                    call check(ok, "known answer of " // trim(r%line))
                    call check_words(rng_get_state_r(k), answer_word(r, 3 + args), cases, &
                        "final state of " // name)
                end do
                cases = cases + 1
                m = m + 1
            end do
            j = j + 1
        end do
        ! Every variate_* kind is declared, so that none goes unread.
        m = 1
        do while (answer_any(file, m, r))
            key = answer_key(r)
            if (len(key) > 8) then
                if (key(1:8) == "variate_") then
                    declared = .false.
                    j = 1
                    do while (answer_get(file, "variate", j, decl))
                        if (answer_text(decl, 1) == key(9:)) declared = .true.
                        j = j + 1
                    end do
                    call check(declared, "the known answers hold records of kind " // key // &
                        ", which no variate record declares")
                end if
            end if
            m = m + 1
        end do
        call check(cases >= 200, "the known answers hold 200 variate records or more")
    end subroutine check_known_answers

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
        ! Widened, as a caller would widen a word to see it unsigned: a word
        ! returned with the wrong extension compares equal in 32 bits only.
        if (int(got, c_int64_t) /= int(expected, c_int64_t)) then
            print '(a, a, a, i0, a, i0, a, i0)', "fortran_test: failed: ", what, &
                " (case ", index, "): got ", got, ", expected ", expected
            failures = failures + 1
        end if
    end subroutine check_words

    subroutine check_wide(got, expected, what)
        integer(c_int64_t), intent(in) :: got, expected
        character(len=*), intent(in) :: what
        if (got /= expected) then
            print '(a, a, a, i0, a, i0)', "fortran_test: failed: ", what, ": got ", got, &
                ", expected ", expected
            failures = failures + 1
        end if
    end subroutine check_wide

    subroutine check(ok, what)
        logical, intent(in) :: ok
        character(len=*), intent(in) :: what
        if (.not. ok) then
            print '(a, a)', "fortran_test: failed: ", what
            failures = failures + 1
        end if
    end subroutine check

end program fortran_test
