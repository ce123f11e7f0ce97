! Reads tests/vectors/known_answers.txt from Fortran 2003 (the format is in
! tests/vectors/README.md). Fields are counted from 1, the first after the key.
!
!   type(answer_record) :: r
!   i = 1
!   do while (answer_get(path, "seed", i, r))
!       call rng_seed(answer_word(r, 1))
!       i = i + 1
!   end do
!
! A missing file or record is a fault of the test: it stops with status 3.
module known_answers
    use, intrinsic :: iso_c_binding, only: c_int32_t, c_int64_t
    implicit none
    private

    integer, parameter :: line_length = 512, max_fields = 64, answers_unit = 91

    type, public :: answer_record
        character(len=line_length) :: line = ""
        integer :: first(max_fields) = 0, last(max_fields) = 0
        integer :: count = 0  ! fields after the key
    end type answer_record

    public :: answer_get, answer_find, answer_any, answer_key, answer_text, answer_int, answer_word, &
        answer_bits

contains

    ! The index-th record (from 1) whose key is key, in r; false when there are
    ! not that many.
    logical function answer_get(path, key, index, r) result(found)
        character(len=*), intent(in) :: path, key
        integer, intent(in) :: index
        type(answer_record), intent(out) :: r
        found = search(path, trim(key) // " ", index, r)
    end function answer_get

    ! The index-th record (from 1) of any key, in r; false when there are not
    ! that many.
    logical function answer_any(path, index, r) result(found)
        character(len=*), intent(in) :: path
        integer, intent(in) :: index
        type(answer_record), intent(out) :: r
        found = search(path, "", index, r)
    end function answer_any

    ! The key of a record.
    function answer_key(r) result(key)
        type(answer_record), intent(in) :: r
        character(len=:), allocatable :: key
        key = r%line(1:index(r%line, " ") - 1)
    end function answer_key

    ! The record whose key and leading fields are the words of lead
    ! ("sequence 663608941 1 5"); there must be one.
    subroutine answer_find(path, lead, r)
        character(len=*), intent(in) :: path, lead
        type(answer_record), intent(out) :: r
        if (.not. search(path, trim(lead) // " ", 1, r)) then
            print '(a, a)', "known answers: no record ", trim(lead)
            stop 3
        end if
    end subroutine answer_find

    logical function search(path, prefix, index, r) result(found)
        character(len=*), intent(in) :: path, prefix
        integer, intent(in) :: index
        type(answer_record), intent(out) :: r
        integer :: status, seen
        found = .false.
        seen = 0
        open (unit=answers_unit, file=path, status="old", action="read", iostat=status)
        if (status /= 0) then
            print '(a, a)', "known answers: cannot read ", trim(path)
            stop 3
        end if
        do
            read (answers_unit, '(a)', iostat=status) r%line
            if (status /= 0) exit
            if (len_trim(r%line) == 0 .or. r%line(1:1) == "#") cycle
            if (len_trim(r%line) + 1 < len(prefix)) cycle
            if (r%line(1:len(prefix)) /= prefix) cycle
            seen = seen + 1
            if (seen == index) then
                found = .true.
                exit
            end if
        end do
        close (answers_unit)
        if (found) call split(r)
    end function search

    ! Marks where each field after the key starts and ends.
    subroutine split(r)
        type(answer_record), intent(inout) :: r
        integer :: i, n, words
        n = len_trim(r%line)
        words = 0
        r%count = 0
        i = 1
        do while (i <= n)
            if (r%line(i:i) == " ") then
                i = i + 1
                cycle
            end if
            words = words + 1
            if (words > 1) then
                r%count = r%count + 1
                r%first(r%count) = i
            end if
            do while (i <= n)
                if (r%line(i:i) == " ") exit
                i = i + 1
            end do
            if (words > 1) r%last(r%count) = i - 1
        end do
    end subroutine split

    function answer_text(r, i) result(text)
        type(answer_record), intent(in) :: r
        integer, intent(in) :: i
        character(len=:), allocatable :: text
        if (i < 1 .or. i > r%count) then
            print '(a, a)', "known answers: missing field in ", trim(r%line)
            stop 3
        end if
        text = r%line(r%first(i):r%last(i))
    end function answer_text

    ! A decimal field.
    integer(c_int64_t) function answer_int(r, i) result(value)
        type(answer_record), intent(in) :: r
        integer, intent(in) :: i
        character(len=:), allocatable :: text
        text = answer_text(r, i)
        read (text, *) value
    end function answer_int

    ! A decimal generator word 0..4294967295 as the c_int32_t of the same 32 bits.
    integer(c_int32_t) function answer_word(r, i) result(word)
        type(answer_record), intent(in) :: r
        integer, intent(in) :: i
        integer(c_int64_t) :: value
        value = answer_int(r, i)
        if (value >= 2_c_int64_t**31) value = value - 2_c_int64_t**32
        word = int(value, c_int32_t)
    end function answer_word

    ! A hexadecimal field of 16 digits: a bit pattern of a positive double.
    integer(c_int64_t) function answer_bits(r, i) result(bits)
        type(answer_record), intent(in) :: r
        integer, intent(in) :: i
        character(len=:), allocatable :: text
        text = answer_text(r, i)
        read (text, '(z16)') bits
    end function answer_bits

end module known_answers
