# Tests registered by the tools part of the suite.

add_test(NAME tools.rng-stream
    COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/rng_stream_test.sh
            ${PROJECT_VERSION} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:rng-stream>)

# rng-spectral exists only where the compiler has 128-bit integers.
if(TARGET rng-spectral)
    add_executable(rng_spectral_brute rng_spectral_brute.cpp)
    target_link_libraries(rng_spectral_brute PRIVATE rng::rng)
    rng_target_defaults(rng_spectral_brute)
    add_test(NAME tools.rng-spectral
        COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/rng_spectral_test.sh
                ${PROJECT_VERSION} $<TARGET_FILE:rng_spectral_brute>
                ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:rng-spectral>)
endif()
