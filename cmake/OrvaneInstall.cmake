# Installing Orvane under a prefix and packaging it for Debian.
#
# Only the programs users run, their manual pages, the README and the example
# key scripts are installed; the tests, benchmarks and fuzz target are not.
# The programs carry their fonts compiled in, so nothing is looked up at run
# time by a path of the build tree.
include(GNUInstallDirs)

set(orvane_programs orvane orvane-script)
if(TARGET orvane-export)
    list(APPEND orvane_programs orvane-export)
endif()
install(TARGETS ${orvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(program IN LISTS orvane_programs)
    install(FILES ${CMAKE_SOURCE_DIR}/docs/man/${program}.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

file(GLOB orvane_example_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/images/*.keys)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${orvane_example_scripts}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvane)

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_CONTACT "The Orvane developers <orvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design two-way and three-way loudspeaker systems in a terminal")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orvane)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description: Debian's control format wants each continuation line
# to start with a blank, and an empty line written as " .".
# The long description; CPack puts the summary line above it and indents it
# as Debian's control format wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Orvane designs two-way and three-way loudspeaker systems: the drivers (a
woofer in a closed or vented box, a midrange, a tweeter), the crossover
between them and the layout of the drivers on the cabinet front. It computes
each driver, each crossover section and the acoustic sum at the listener
from 10 Hz to 20 kHz and draws magnitude, phase, polar and off-axis graphs,
full-screen in a terminal, as pictures where the terminal shows them and as
text elsewhere.

orvane-script runs the same program on a key script without a terminal and
writes every screen it shows as text and PNG pictures.")
include(CPack)
