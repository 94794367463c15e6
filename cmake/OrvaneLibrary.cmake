include(${CMAKE_CURRENT_LIST_DIR}/OrvaneLayers.cmake)

# orvane_library(<name> SOURCES <files...> DEPENDS <targets...>)
# A static library of the given sources, or an interface library while a
# subsystem has no sources yet, so the tree configures at every step. Its
# users include its headers as "<folder>/<file>.h" from src/.
function(orvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    endif()
endfunction()

# orvane_layer_library(<folder> [SOURCES <extra files...>] [DEPENDS <targets...>])
# The library of one folder of src/: every .cpp in it (less the programs of
# ORVANE_PROGRAMS), linked to the libraries of the layers it builds on and to
# any further targets given.
function(orvane_layer_library folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(entry IN LISTS ORVANE_PROGRAMS)
        string(REGEX REPLACE "=.*$" "" program "${entry}")
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${program})
    endforeach()
    orvane_layer_below(${folder} below)
    set(libraries)
    foreach(lower IN LISTS below)
        orvane_layer_name(${lower} library)
        list(APPEND libraries ${library})
    endforeach()
    orvane_layer_name(${folder} name)
    orvane_library(${name} SOURCES ${sources} ${ARG_SOURCES}
                   DEPENDS ${libraries} ${ARG_DEPENDS})
endfunction()
