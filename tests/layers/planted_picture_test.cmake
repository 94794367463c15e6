# The picture check must refuse a picture that differs from the table: each
# case changes one line of a copy of docs/architecture.md (a layer drawn on
# more than it builds on, a layer left out) and expects the check to name it.
#   cmake -DORVANE_SOURCE_DIR=<repository> -DORVANE_WORK_DIR=<scratch> -P planted_picture_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/planted_check.cmake)
set(copy ${ORVANE_WORK_DIR}/planted_picture)
file(REMOVE_RECURSE ${copy})
file(COPY ${ORVANE_SOURCE_DIR}/cmake/OrvaneLayers.cmake DESTINATION ${copy}/cmake)
file(READ ${ORVANE_SOURCE_DIR}/docs/architecture.md original)

# <line as drawn>|<line planted instead>|<what the check must say>
set(cases
    "            sim -> design\n|            sim -> design, model\n|sim: the table says sim=design"
    "            tui -> platform\n||tui: the table says tui=platform, the picture has it not drawn")
set(failures)
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 drawn)
    list(GET parts 1 planted)
    list(GET parts 2 expected)
    string(FIND "${original}" "${drawn}" at)
    if(at EQUAL -1)
        list(APPEND failures "the picture has no line '${drawn}' to change")
        continue()
    endif()
    string(REPLACE "${drawn}" "${planted}" changed "${original}")
    file(WRITE ${copy}/docs/architecture.md "${changed}")
    run_check(check_architecture_picture.cmake ${copy} status output)
    if(status EQUAL 0)
        list(APPEND failures "a picture with '${planted}' for '${drawn}' passed")
    elseif(NOT output MATCHES "${expected}")
        list(APPEND failures "'${planted}': the check did not say '${expected}':\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${copy})
fail_on("the picture check let a planted difference through" ${failures})
