include(FetchContent)
FetchContent_Declare(lehmer_rng
    URL https://example.org/lehmer_rng/lehmer_rng-src.tar.gz   # where you keep the archive
    URL_HASH SHA256=<sha256sum of that archive>
    DOWNLOAD_EXTRACT_TIMESTAMP TRUE)   # CMake 3.24 and later
FetchContent_MakeAvailable(lehmer_rng)
target_link_libraries(app PRIVATE rng::rng)
