# Builds and runs the consumer project in a scratch folder.
#   cmake -DMODE=package|subdirectory|fetchcontent|c-subdirectory -DSOURCE_DIR=... -DBINARY_DIR=...
#         -DWORK_DIR=... -DCXX=... [-DCXX_FLAGS=...] [-DLINK_FLAGS=...]
#         [-DBUILD_TYPE=...] [-DCONSUMER_IPO=ON|OFF] -P run.cmake
# In package mode the project in BINARY_DIR is first installed to a prefix
# inside WORK_DIR.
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

# The C-only project takes the library in as a subdirectory.
if(MODE STREQUAL "c-subdirectory")
    set(project_dir ${SOURCE_DIR}/tests/consumer_c)
    set(MODE subdirectory)
else()
    set(project_dir ${SOURCE_DIR}/tests/consumer)
endif()

set(configure_args
    -S ${project_dir} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=${CONSUMER_IPO}
    -DRNG_CONSUME=${MODE})

if(MODE STREQUAL "package")
    run(${CMAKE_COMMAND} --install ${BINARY_DIR} --config ${BUILD_TYPE} --prefix ${WORK_DIR}/prefix)
    foreach(installed include/rng/rng.h include/rng/rng.hpp include/rng/version.h
            include/rng/lehmer_rng.f90 share/doc/lehmer_rng/LICENSE)
        if(NOT EXISTS ${WORK_DIR}/prefix/${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()
    list(APPEND configure_args -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
else()
    list(APPEND configure_args -DRNG_SOURCE_DIR=${SOURCE_DIR})
endif()

run(${CMAKE_COMMAND} ${configure_args})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --config ${BUILD_TYPE})
run(${WORK_DIR}/build/consumer)
if(project_dir STREQUAL "${SOURCE_DIR}/tests/consumer")
    run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --config ${BUILD_TYPE} --prefix ${WORK_DIR}/consumer-prefix)
endif()
