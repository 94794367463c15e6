# Installing Orvane under a prefix and packaging it for Debian.
#
# Only the programs users run, their manual pages, the README with its
# pictures, the example key scripts and design files are installed; the
# tests, benchmarks and fuzz target are not.
# The programs carry their fonts compiled in, so nothing is looked up at run
# time by a path of the build tree.
include(GNUInstallDirs)

set(orvane_programs orvane orvane-script)
if(TARGET orvane-export)
    list(APPEND orvane_programs orvane-export)
endif()
install(TARGETS ${orvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages are installed gzipped (Debian's policy; man reads them
# either way), compressed reproducibly: no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(orvane_docs_build ${CMAKE_BINARY_DIR}/installed-docs)
set(orvane_man_pages)
foreach(program IN LISTS orvane_programs)
    set(page ${orvane_docs_build}/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_docs_build}
                       COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/docs/man/${program}.1 > ${page}
                       DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${program}.1
                       COMMENT "Compressing the manual page of ${program}"
                       VERBATIM)
    list(APPEND orvane_man_pages ${page})
endforeach()
install(FILES ${orvane_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(orvane_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvane)

# The README with what it links to: its pictures, the example key script and
# text graph beside them, and the two documents it names, where its relative
# links find them.
file(GLOB orvane_example_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.keys)
file(GLOB orvane_readme_images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.png
     ${CMAKE_SOURCE_DIR}/docs/images/*.ans)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${orvane_example_scripts} DESTINATION ${orvane_doc_dir})
install(FILES ${orvane_readme_images} ${orvane_example_scripts}
        DESTINATION ${orvane_doc_dir}/docs/images)
install(FILES ${CMAKE_SOURCE_DIR}/docs/architecture.md ${CMAKE_SOURCE_DIR}/docs/performance.md
        DESTINATION ${orvane_doc_dir}/docs)

# Example design files, written by the programs themselves so that they are
# always in the format the programs read: the built-in three-way design and
# the two-way design of the README's worked example.
set(orvane_examples)
if(TARGET orvane-export)
    set(example ${orvane_docs_build}/examples/three-way.toml)
    add_custom_command(OUTPUT ${example}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_docs_build}/examples
                       COMMAND ${CMAKE_COMMAND} -E rm -f ${example}
                       COMMAND orvane-export --built-in --write-design ${example}
                       DEPENDS orvane-export
                       COMMENT "Writing the example design file three-way.toml"
                       VERBATIM)
    list(APPEND orvane_examples ${example})
endif()
set(example ${orvane_docs_build}/examples/two-way.toml)
set(example_run ${orvane_docs_build}/two-way-run)
add_custom_command(OUTPUT ${example}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${orvane_docs_build}/examples
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${example_run}
                   COMMAND orvane-script --out ${example_run} --save ${example}
                           ${CMAKE_SOURCE_DIR}/docs/images/two-way.keys
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${example_run}
                   DEPENDS orvane-script ${CMAKE_SOURCE_DIR}/docs/images/two-way.keys
                   COMMENT "Writing the example design file two-way.toml"
                   VERBATIM)
list(APPEND orvane_examples ${example})
install(FILES ${orvane_examples} DESTINATION ${orvane_doc_dir}/examples)

# What Debian wants beside them: the copyright file and a changelog, gzipped.
set(ORVANE_PACKAGE_CONTACT "The Orvane developers <orvane@example.org>" CACHE STRING
    "The maintainer named in the Debian package and its changelog")
set(CPACK_PACKAGE_CONTACT "${ORVANE_PACKAGE_CONTACT}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${orvane_docs_build}/changelog @ONLY)
set(orvane_changelog ${orvane_docs_build}/changelog.gz)
add_custom_command(OUTPUT ${orvane_changelog}
                   COMMAND ${GZIP_PROGRAM} -9 -n -c ${orvane_docs_build}/changelog > ${orvane_changelog}
                   DEPENDS ${orvane_docs_build}/changelog
                   COMMENT "Compressing the changelog"
                   VERBATIM)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${orvane_changelog}
        DESTINATION ${orvane_doc_dir})

add_custom_target(orvane_installed_docs ALL
                  DEPENDS ${orvane_man_pages} ${orvane_examples} ${orvane_changelog})

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvane developers")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design two-way and three-way loudspeaker systems in a terminal")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvane)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Installed programs carry no debugging symbols (Debian's policy).
set(CPACK_STRIP_FILES ON)
# The long description; CPack puts the summary line above it and indents it
# as Debian's control format wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Orvane designs two-way and three-way loudspeaker systems: the drivers (a
woofer in a closed or vented box, a midrange, a tweeter), the crossover
between them and the layout of the drivers on the cabinet front. It computes
each driver, each crossover section and the acoustic sum at the listener
from 10 Hz to 20 kHz and draws magnitude, phase, polar and off-axis graphs.
orvane runs full-screen in a terminal and shows the graphs as pictures where
the terminal shows them and as text elsewhere.

orvane-script runs the same program on a key script without a terminal and
writes every screen it shows as text and PNG pictures.

orvane-export computes a design file (or the built-in design) without a
terminal, prints a summary of its acoustic sum and writes every curve as
FRD or CSV files, and the crossover's parts list and netlist.")
include(CPack)
