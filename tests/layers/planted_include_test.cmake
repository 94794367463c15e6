# The include check must refuse an include that runs against the layers, the
# programs' library included: each case plants one #include into a copy of
# src/ and expects the check to fail naming that file, line and direction.
# The copy as it stands must pass, so the failure is the planted line's.
#   cmake -DORVANE_SOURCE_DIR=<repository> -DORVANE_WORK_DIR=<scratch> -P planted_include_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/planted_check.cmake)
set(copy ${ORVANE_WORK_DIR}/planted)
file(REMOVE_RECURSE ${copy})
file(COPY ${ORVANE_SOURCE_DIR}/src DESTINATION ${copy} FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
file(COPY ${ORVANE_SOURCE_DIR}/cmake/OrvaneLayers.cmake DESTINATION ${copy}/cmake)

run_check(check_includes.cmake ${copy} status output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the unchanged copy of src/ fails the check:\n${output}")
endif()

# <file of src/>|<header it is made to include>|<what the check must say>
set(cases
    "files/file_writer.cpp|runs/script_run.h|runs up: runs builds on files"
    "export/export_run.cpp|runs/script_folder.h|runs up: runs builds on export"
    "core/design_commands.cpp|runs/script_run.h|runs up: runs builds on core"
    "runs/script_run.cpp|platform/terminal/colour_mapping.h|runs sideways: runs does not build on platform/terminal")
set(failures)
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 header)
    list(GET parts 2 expected)
    set(path ${copy}/src/${file})
    file(READ ${path} original)
    file(APPEND ${path} "#include \"${header}\"\n")
    run_check(check_includes.cmake ${copy} status output)
    file(WRITE ${path} "${original}")
    string(REGEX REPLACE "([][.+*?()^$\\\\])" "\\\\\\1" pattern "src/${file}:[0-9]+: #include \"${header}\" ${expected}")
    string(REPLACE "\\[0-9\\]\\+" "[0-9]+" pattern "${pattern}")
    if(status EQUAL 0)
        list(APPEND failures "${file} including ${header} passed the check")
    elseif(NOT output MATCHES "${pattern}")
        list(APPEND failures "${file} including ${header} failed without saying '${expected}':\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${copy})
fail_on("the include check let a planted include through" ${failures})
list(LENGTH cases count)
message(STATUS "the include check refused all ${count} planted includes")
