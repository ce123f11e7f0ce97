# Builds and runs the consumer project in a scratch folder.
#   cmake -DMODE=package|subdirectory|subdirectory-programs|fetchcontent|fetchcontent-archive|
#         c-subdirectory|cxx14-package
#         -DSOURCE_DIR=... -DBINARY_DIR=... -DWORK_DIR=... -DCXX=... [-DCXX_FLAGS=...]
#         [-DCONFIG_FLAGS=...] [-DLINK_FLAGS=...] [-DBUILD_TYPE=...] [-DCONSUMER_IPO=ON|OFF]
#         [-DGIT=...] -P run.cmake
# In package mode the project in BINARY_DIR is first installed to a prefix
# inside WORK_DIR. CONFIG_FLAGS, if given, replace the build type's own flags.
# In fetchcontent-archive mode SOURCE_DIR, a git checkout, is first packed by
# git archive into WORK_DIR.
foreach(var MODE SOURCE_DIR BINARY_DIR WORK_DIR CXX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "run.cmake: ${var} is not set")
    endif()
endforeach()
if(NOT BUILD_TYPE)
    set(BUILD_TYPE Release)
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

# The C-only project takes the library in as a subdirectory; the C++11/14
# project uses the installed package. Each runs its programs.
set(programs consumer)
set(consume "")  # RNG_CONSUME, where it differs from the mode below
if(MODE STREQUAL "subdirectory-programs")
    set(consume ${MODE})
    set(project_dir ${SOURCE_DIR}/tests/consumers/cxx)
    set(MODE subdirectory)
elseif(MODE STREQUAL "c-subdirectory")
    set(project_dir ${SOURCE_DIR}/tests/consumers/c)
    set(MODE subdirectory)
elseif(MODE STREQUAL "cxx14-package")
    set(project_dir ${SOURCE_DIR}/tests/consumers/cxx14)
    set(MODE package)
    set(programs consumer_cxx11 consumer_cxx14)
else()
    set(project_dir ${SOURCE_DIR}/tests/consumers/cxx)
endif()
if(NOT consume)
    set(consume ${MODE})
endif()

set(configure_args
    -S ${project_dir} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=${CONSUMER_IPO}
    -DRNG_CONSUME=${consume}
    -DRNG_TEST_SUPPORT=${SOURCE_DIR}/tests/support
    -DRNG_KNOWN_ANSWERS=${SOURCE_DIR}/tests/vectors/known_answers.txt)
if(CONFIG_FLAGS)
    string(TOUPPER "${BUILD_TYPE}" config)
    list(APPEND configure_args "-DCMAKE_CXX_FLAGS_${config}=${CONFIG_FLAGS}")
endif()

if(MODE STREQUAL "package")
    run(${CMAKE_COMMAND} --install ${BINARY_DIR} --config ${BUILD_TYPE} --prefix ${WORK_DIR}/prefix)
    foreach(installed include/rng/rng.h include/rng/rng.hpp include/rng/version.h
            include/rng/lehmer_rng.f90 share/doc/lehmer_rng/LICENSE)
        if(NOT EXISTS ${WORK_DIR}/prefix/${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()
    list(APPEND configure_args -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
elseif(MODE STREQUAL "fetchcontent-archive")
    # The working tree as it stands, new files too (.gitignore applies), as
    # a tree object written through an index of its own: the checkout's index
    # and branches are left alone.
    set(git ${GIT} -c safe.directory=${SOURCE_DIR} -C ${SOURCE_DIR})
    set(ENV{GIT_INDEX_FILE} ${WORK_DIR}/archive.index)
    run(${git} read-tree HEAD)
    run(${git} add -A)
    execute_process(COMMAND ${git} write-tree OUTPUT_VARIABLE tree
        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    unset(ENV{GIT_INDEX_FILE})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "git write-tree failed (${result})")
    endif()
    set(archive ${WORK_DIR}/lehmer_rng-src.tar.gz)
    run(${git} archive --format=tar.gz --prefix=lehmer_rng/ -o ${archive} ${tree})
    file(SHA256 ${archive} archive_hash)
    # docs/packaging.md's declaration, without a developer warning.
    list(APPEND configure_args "-DRNG_ARCHIVE_URL=file://${archive}"
        -DRNG_ARCHIVE_SHA256=${archive_hash}
        -DRNG_FETCH_SNIPPET=${SOURCE_DIR}/examples/docs/fetch_archive.cmake -Werror=dev)
else()
    list(APPEND configure_args -DRNG_SOURCE_DIR=${SOURCE_DIR})
endif()

run(${CMAKE_COMMAND} ${configure_args})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${BUILD_TYPE})
foreach(program IN LISTS programs)
    run(${WORK_DIR}/build/${program})
endforeach()

# The public headers compiled above (public_*); no internal header may
# be found, whatever name it goes by (the projects with probes list them).
set(probes "")
if(EXISTS ${WORK_DIR}/build/probes.txt)
    file(STRINGS ${WORK_DIR}/build/probes.txt probes)
endif()
foreach(probe IN LISTS probes)
    separate_arguments(probe)
    list(GET probe 0 target)
    list(GET probe 1 header)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${BUILD_TYPE} --target ${target}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "a consumer reaches the internal header ${header}")
    endif()
    if(NOT output MATCHES "No such file|file not found")
        message(FATAL_ERROR "the probe of ${header} failed for another reason:\n${output}")
    endif()
endforeach()
list(LENGTH probes probe_count)
if(probes)
    message(STATUS "consumer: the public headers compile; none of ${probe_count} internal ones is reachable")
endif()
if(project_dir STREQUAL "${SOURCE_DIR}/tests/consumers/cxx")
    run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --config ${BUILD_TYPE} --prefix ${WORK_DIR}/consumer-prefix)
endif()
