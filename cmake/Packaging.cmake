# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build folder gives base50_<version>_<arch>.deb.

# Debian wants its changelog and manual pages compressed, reproducibly (no name, no time).
function(base50_install_gzipped source name destination)
  set(configured "${CMAKE_BINARY_DIR}/packaging/${name}")
  configure_file("${source}" "${configured}" @ONLY)
  add_custom_command(OUTPUT "${configured}.gz"
                     COMMAND gzip -9n -c "${configured}" > "${configured}.gz"
                     DEPENDS "${configured}" VERBATIM)
  add_custom_target("gzip_${name}" ALL DEPENDS "${configured}.gz")
  install(FILES "${configured}.gz" DESTINATION "${destination}")
endfunction()

base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50.1 base50.1 ${CMAKE_INSTALL_MANDIR}/man1)
base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50-cli.1 base50-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
base50_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
set(CPACK_PACKAGE_NAME base50)
set(CPACK_PACKAGE_VENDOR "The base50 authors")
set(CPACK_PACKAGE_CONTACT "The base50 authors <base50@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter between decimal numbers and base-50 codes")
set(CPACK_PACKAGE_DESCRIPTION "base50 turns a decimal number into a code of eight base-50 symbols (the
digits, the capital letters and fourteen punctuation marks) and a code of any
length back into its number, exact to the bit on every machine. It comes as a
small window (base50) and as a command-line converter for files (base50-cli).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/base50/base50")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the binaries do not show them: the window's faces, and Qt's SVG
# support for its icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
