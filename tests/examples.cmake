# Tests registered by the examples part of the suite.

# The same hits for any number of workers, equal to those of a sequential loop.
add_test(NAME examples.pi_threads
    COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/examples_pi_threads_test.sh
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pi_threads>)
add_test(NAME examples.pi_threads.args
    COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/examples_pi_args_test.sh
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:pi_threads>)
set_tests_properties(examples.pi_threads examples.pi_threads.args PROPERTIES
    LABELS "examples;threads" TIMEOUT 120)

# mpiexec starts the ranks on the host, so not for cross builds.
if(TARGET pi_mpi AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME examples.pi_mpi
        COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/examples_pi_mpi_test.sh
                ${MPIEXEC_EXECUTABLE} ${MPIEXEC_NUMPROC_FLAG}
                $<TARGET_FILE:pi_mpi> $<TARGET_FILE:pi_threads>)
    set_tests_properties(examples.pi_mpi PROPERTIES
        LABELS "examples;mpi" TIMEOUT 120 PROCESSORS 4)
endif()
