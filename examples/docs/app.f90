program app
    use, intrinsic :: iso_c_binding, only: c_double, c_int32_t, c_int64_t, c_size_t
    use lehmer_rng
    implicit none
    real(c_double) :: x(1000)
    call rng_seed(1_c_int32_t)
    print '(f19.17)', rng_next()              ! 0.15450849686757931
    call rng_fill(x, size(x, kind=c_size_t))  ! the next 1000 draws
    call rng_skip(-1001_c_int64_t)            ! back to the seed
    print '(i0)', rng_get_state()             ! 1
end program app
