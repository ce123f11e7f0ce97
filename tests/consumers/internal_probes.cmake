# One target for each header a consumer must not reach: the library's internal
# headers, the tools' shared parser, the demonstration's header and the
# examples' shared block code, each by
# the names under which a too wide include path would find it. Each target
# only includes its header; run.cmake builds each one alone and requires that
# the compiler does not find the header. The names of the targets go to
# probes.txt in the build folder. The includer sets rng_probe_extension to c
# or cpp, the language of its own directory.
set(rng_internal_headers
    fill/fill.hpp src/fill/fill.hpp rng/fill.hpp
    common/cli.hpp tools/common/cli.hpp tools/cli.hpp
    demo.hpp demo/demo.hpp
    pi_blocks.hpp common/pi_blocks.hpp examples/common/pi_blocks.hpp)
set(rng_probes "")
foreach(header IN LISTS rng_internal_headers)
    string(MAKE_C_IDENTIFIER "${header}" id)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/probe_${id}.${rng_probe_extension})
    file(WRITE ${source} "#include \"${header}\"\nint main(void) { return 0; }\n")
    add_executable(probe_${id} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(probe_${id} PRIVATE rng::rng)
    list(APPEND rng_probes "probe_${id} ${header}")
endforeach()
string(REPLACE ";" "\n" rng_probes "${rng_probes}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/probes.txt "${rng_probes}\n")
