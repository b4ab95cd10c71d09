# SPDX-License-Identifier: MIT
# The Debian packages: `cpack -G DEB` in the build folder gives base50_<version>_<arch>.deb (the
# programs), libbase50-1_<version>_<arch>.deb (the shared library) and
# libbase50-dev_<version>_<arch>.deb (what building against it needs).

# Debian wants its changelog and manual pages compressed, reproducibly (no name, no time).
function(base50_install_gzipped source name destination)
  set(configured "${CMAKE_BINARY_DIR}/packaging/${name}")
  configure_file("${source}" "${configured}" @ONLY)
  add_custom_command(OUTPUT "${configured}.gz"
                     COMMAND gzip -9n -c "${configured}" > "${configured}.gz"
                     DEPENDS "${configured}" VERBATIM)
  add_custom_target("gzip_${name}" ALL DEPENDS "${configured}.gz")
  install(FILES "${configured}.gz" DESTINATION "${destination}" ${ARGN})
endfunction()

base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50.1 base50.1 ${CMAKE_INSTALL_MANDIR}/man1)
base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50-cli.1 base50-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
base50_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Every package carries its copyright and changelog in its own folder.
foreach(pair libraries:libbase50-1 development:libbase50-dev)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${docdir} COMPONENT ${component})
  install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" DESTINATION ${docdir} COMPONENT ${component})
endforeach()
# Where bash-completion looks for a command's completion, by the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/base50-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME base50-cli)

if(BASE50_BUILD_TESTS)
  # The manual pages render without a single warning from groff.
  foreach(page base50.1 base50-cli.1)
    add_test(NAME man_page_${page} COMMAND groff -man -ww -z ${CMAKE_BINARY_DIR}/packaging/${page})
    set_tests_properties(man_page_${page} PROPERTIES FAIL_REGULAR_EXPRESSION "." ENVIRONMENT LC_ALL=C.UTF-8
                                                     LABELS unit)
  endforeach()
  add_test(NAME bash_completion COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/completion_test.sh
                                            ${PROJECT_SOURCE_DIR}/packaging/base50-cli.bash)
  set_tests_properties(bash_completion PROPERTIES LABELS unit)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs libraries development)
set(CPACK_PACKAGE_NAME base50)
set(CPACK_PACKAGE_VENDOR "The base50 authors")
set(CPACK_PACKAGE_CONTACT "The base50 authors <base50@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION "base50 turns a decimal number into a code of eight base-50 symbols (the
digits, the capital letters and fourteen punctuation marks) and a code of any
length back into its number, exact to the bit on every machine. It comes as a
small window (base50) and as a command-line converter for files (base50-cli).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME base50)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_NAME libbase50-1)
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libbase50-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libbase50-1 (= ${PROJECT_VERSION})")
# Each description's first line is its package's synopsis.
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "converter between decimal numbers and base-50 codes
${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_LIBRARIES_DESCRIPTION "base50 conversion library
The shared library that converts decimal numbers to base-50 codes of eight
symbols and codes back to numbers, exact to the bit, with a C interface
(errors returned as values) for programs in C, C++ and any language that calls
C.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "base50 conversion library: development files
The headers of the base50 library's C and C++ interfaces, the link to the
shared library, its pkg-config file and its CMake package, for building
programs that convert decimal numbers to base-50 codes and back.")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/base50/base50")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library's shlibs entry and an ldconfig trigger, as Debian wants them; CPack would call
# ldconfig from maintainer scripts of its own unless the package brings them.
set(control ${CMAKE_BINARY_DIR}/packaging/libraries)
file(WRITE ${control}/shlibs "libbase50 1 libbase50-1 (>= ${PROJECT_VERSION})\n")
file(WRITE ${control}/triggers "activate-noawait ldconfig\n")
foreach(script postinst postrm)
  file(WRITE ${control}/${script} "#!/bin/sh\nset -e\n")
  file(CHMOD ${control}/${script} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_LIBRARIES_PACKAGE_CONTROL_EXTRA ${control}/shlibs ${control}/triggers ${control}/postinst
    ${control}/postrm)
# Loaded at run time, so the binaries do not show them: the window's faces, and Qt's SVG
# support for its icon.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
