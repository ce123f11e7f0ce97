# The variates that the table of known answers declares (its records
# `variate <name> <result> <argument types>`, tests/vectors/README.md), as the
# code by which each compiled reader calls them by name: the readers are
# written once, and a variate declared in the table reaches all of them.
#
#   variate_calls.h    RNG_VARIATE(name) per variate, RNG_ORDER_VARIATE(name)
#                      per shuffle, for the C and C++ readers to expand
#   variate_calls.inc  the cases of a select case (name) that call each
#                      variate of the Fortran module (see vectors.f90)
#
# Included, it defines rng_variate_calls(<known answers> <directory>) and
# rng_known_variates(<known answers> <variable>) (the names, in table order);
# as a script, cmake -DANSWERS=<file> -DDIR=<directory> -P variate_calls.cmake.

function(rng_known_variates answers variable)
    file(STRINGS ${answers} declarations REGEX "^variate ")
    set(names "")
    foreach(d IN LISTS declarations)
        string(REPLACE " " ";" words "${d}")
        list(GET words 1 name)
        list(APPEND names ${name})
    endforeach()
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

function(rng_variate_calls answers dir)
    file(STRINGS ${answers} declarations REGEX "^variate ")
    set(c "/* Written from the variate records of the known answers by variate_calls.cmake. */\n")
    set(f "! Written from the variate records of the known answers by variate_calls.cmake.\n")
    foreach(d IN LISTS declarations)
        string(REPLACE " " ";" words "${d}")
        list(POP_FRONT words key name result)
        # The Fortran arguments: word k is w(k), double k is d(k).
        set(args "")
        set(nw 0)
        set(nd 0)
        foreach(type IN LISTS words)
            if(type STREQUAL "word")
                math(EXPR nw "${nw} + 1")
                string(APPEND args ", w(${nw})")
            elseif(type STREQUAL "double")
                math(EXPR nd "${nd} + 1")
                string(APPEND args ", d(${nd})")
            else()
                message(FATAL_ERROR "known answers: variate ${name} has an argument of type "
                    "'${type}', which no reader knows (word or double)")
            endif()
        endforeach()
        string(APPEND f "case (\"${name}\")\n")
        if(result STREQUAL "order")
            string(APPEND c "RNG_ORDER_VARIATE(${name})\n")
            string(APPEND f "    call rng_${name}_r(k, c_loc(items(1)), int(w(1), c_size_t), 4_c_size_t)\n")
        elseif(result STREQUAL "word" OR result STREQUAL "double")
            string(APPEND c "RNG_VARIATE(${name})\n")
            if(result STREQUAL "word")
                set(out words)
            else()
                set(out x)
            endif()
            string(APPEND f "    if (fill) then\n"
                "        call rng_fill_${name}_r(k, ${out}, int(n, c_size_t)${args})\n"
                "    else\n"
                "        do i = 1, n\n"
                "            ${out}(i) = rng_${name}_r(k${args})\n"
                "        end do\n"
                "    end if\n")
        else()
            message(FATAL_ERROR "known answers: variate ${name} returns '${result}', "
                "which no reader knows (word, double or order)")
        endif()
    endforeach()
    file(MAKE_DIRECTORY ${dir})
    # Written only when changed, so that the readers are not rebuilt for nothing.
    file(CONFIGURE OUTPUT ${dir}/variate_calls.h CONTENT "${c}")
    file(CONFIGURE OUTPUT ${dir}/variate_calls.inc CONTENT "${f}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    rng_variate_calls(${ANSWERS} ${DIR})
endif()
