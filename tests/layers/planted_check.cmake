# What the planted-difference tests share: their arguments, a check of this
# folder run on their copy of the repository, and the report of the planted
# differences that check let through.
if(NOT ORVANE_SOURCE_DIR OR NOT ORVANE_WORK_DIR)
    message(FATAL_ERROR "give -DORVANE_SOURCE_DIR=<repository> -DORVANE_WORK_DIR=<scratch>")
endif()

# run_check(<check script> <copy> <out result> <out output>): the check run
# on the copy, its exit status and all it printed.
function(run_check script copy result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DORVANE_SOURCE_DIR=${copy}
                            -P ${ORVANE_SOURCE_DIR}/tests/layers/${script}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${status} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# fail_on(<what failed> <failure>...): each failure on its own, then the
# test fails; nothing when there are none.
function(fail_on summary)
    if(NOT ARGN)
        return()
    endif()
    foreach(failure IN LISTS ARGN)
        message(NOTICE "${failure}")
    endforeach()
    message(FATAL_ERROR "${summary}")
endfunction()
