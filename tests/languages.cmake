# Tests registered by the languages part of the suite: the library used from C,
# Fortran and Python through an installed and relocated prefix, and two shared
# objects in one process. Sources and driver scripts are in lang/.

# ---- Two shared objects in one process --------------------------------------
# Each links rng::rng; the program links only them, seeds through one and
# draws through the other. With the shared library, or with the static archive
# (its interface symbols have default visibility, so the dynamic linker binds
# every object's calls to the first definition), there is one generator per
# process. A shared object linked with --exclude-libs keeps a private copy of
# the archive. Built for the target and run under the emulator in a cross build.
function(rng_lang_object name)
    add_library(${name} SHARED ${ARGN})
    target_link_libraries(${name} PRIVATE rng::rng)
    rng_target_defaults(${name})
endfunction()

function(rng_lang_two_objects name libb mode)
    add_executable(${name} lang/two_objects_main.cpp)
    target_link_libraries(${name} PRIVATE rng_lang_a ${libb})
    target_compile_features(${name} PRIVATE cxx_std_17)
    rng_target_defaults(${name})
    add_test(NAME lang.two_objects.${mode} COMMAND ${name} ${mode})
    set_tests_properties(lang.two_objects.${mode} PROPERTIES LABELS objects)
endfunction()

rng_lang_object(rng_lang_a lang/two_objects_a.cpp)
rng_lang_object(rng_lang_b lang/two_objects_b.cpp)
rng_lang_two_objects(rng_lang_two_objects rng_lang_b one)

if(NOT BUILD_SHARED_LIBS AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    rng_lang_object(rng_lang_b_private lang/two_objects_b.cpp)
    target_link_options(rng_lang_b_private PRIVATE LINKER:--exclude-libs,ALL)
    rng_lang_two_objects(rng_lang_two_objects_private rng_lang_b_private private)
endif()

# ---- C, Fortran and Python against the installed prefix ---------------------
# These build or load host programs against the install, so not in a cross
# build. The drivers read ELF dependencies (readelf, ldd): Linux only.
if(NOT RNG_INSTALL OR CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(GNUInstallDirs)
include(CheckLanguage)
set(lang_dir ${CMAKE_CURRENT_BINARY_DIR}/lang)
set(lang_prefix ${lang_dir}/prefix)
if(BUILD_SHARED_LIBS)
    set(lang_kind shared)
else()
    set(lang_kind static)
endif()
math(EXPR lang_version
    "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
set(lang_tests "")

# Installs once per test run (staged, then moved) and checks the pkg-config
# file there. cmake --install writes its manifest into the build tree, as the
# consumer tests' installs do.
add_test(NAME lang.install
    COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/lang/install.sh
            ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${lang_dir} ${CMAKE_INSTALL_LIBDIR}
            ${CMAKE_INSTALL_PREFIX} ${lang_kind} ${PROJECT_VERSION} $<CONFIG>)
set_tests_properties(lang.install PROPERTIES
    FIXTURES_SETUP lang.install RESOURCE_LOCK rng_consumer LABELS languages TIMEOUT 120)

find_program(RNG_PKG_CONFIG pkg-config)
if(RNG_PKG_CONFIG)
    # C11 and C99 with gcc, and with clang where it is installed.
    find_program(RNG_GCC gcc)
    find_program(RNG_CLANG clang)
    set(lang_c_compilers "")
    foreach(cc IN ITEMS "${RNG_GCC}" "${RNG_CLANG}")
        if(cc)
            list(APPEND lang_c_compilers ${cc})
        endif()
    endforeach()
    if(lang_c_compilers)
        add_test(NAME lang.c
            COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/lang/c_test.sh
                    ${lang_prefix} ${CMAKE_INSTALL_LIBDIR} ${lang_kind}
                    ${CMAKE_CURRENT_SOURCE_DIR}/lang ${lang_dir}/c ${lang_version}
                    ${lang_c_compilers})
        list(APPEND lang_tests lang.c)
    else()
        message(STATUS "lehmer_rng: not built: the C test (no gcc or clang)")
    endif()

    # Only looks for a Fortran compiler; the project itself does not use one.
    check_language(Fortran)
    if(CMAKE_Fortran_COMPILER)
        add_test(NAME lang.fortran
            COMMAND ${RNG_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/lang/fortran_test.sh
                    ${lang_prefix} ${CMAKE_INSTALL_LIBDIR} ${lang_kind}
                    ${CMAKE_CURRENT_SOURCE_DIR}/lang ${lang_dir}/fortran ${lang_version}
                    ${CMAKE_Fortran_COMPILER})
        list(APPEND lang_tests lang.fortran)
    else()
        message(STATUS "lehmer_rng: not built: the Fortran test (no Fortran compiler; Debian: gfortran)")
    endif()
else()
    message(STATUS "lehmer_rng: not built: the C and Fortran tests (no pkg-config)")
endif()

# ctypes loads the shared library, so only in the shared build.
if(BUILD_SHARED_LIBS)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    if(Python3_Interpreter_FOUND)
        add_test(NAME lang.python
            COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lang/ctypes_test.py
                    ${lang_prefix}/${CMAKE_INSTALL_LIBDIR}/liblehmer_rng.so.${PROJECT_VERSION_MAJOR}
                    ${lang_version})
        list(APPEND lang_tests lang.python)
    else()
        message(STATUS "lehmer_rng: not built: the Python test (no python3)")
    endif()
endif()

if(lang_tests)
    set_tests_properties(${lang_tests} PROPERTIES
        FIXTURES_REQUIRED lang.install LABELS languages TIMEOUT 300)
endif()
