# SPDX-License-Identifier: MIT
# What an install holds beside the targets: the manual pages and base50-cli's completion. The
# Debian packages are made by dpkg-buildpackage from debian/ (packaging/README.md).

# Manual pages installed compressed, reproducibly (no name, no time), as Debian wants them.
function(base50_install_gzipped source name destination)
  set(configured "${CMAKE_BINARY_DIR}/packaging/${name}")
  configure_file("${source}" "${configured}" @ONLY)
  add_custom_command(OUTPUT "${configured}.gz"
                     COMMAND gzip -9n -c "${configured}" > "${configured}.gz"
                     DEPENDS "${configured}" VERBATIM)
  add_custom_target("gzip_${name}" ALL DEPENDS "${configured}.gz")
  install(FILES "${configured}.gz" DESTINATION "${destination}" ${ARGN})
endfunction()

# The window's page goes with the window; its text is checked either way.
if(BASE50_BUILD_WINDOW)
  base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50.1 base50.1 ${CMAKE_INSTALL_MANDIR}/man1)
else()
  configure_file(${PROJECT_SOURCE_DIR}/man/base50.1 ${CMAKE_BINARY_DIR}/packaging/base50.1 @ONLY)
endif()
base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50-cli.1 base50-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
base50_install_gzipped(${PROJECT_SOURCE_DIR}/man/base50.3 base50.3 ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)
# Where bash-completion looks for a command's completion, by the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/base50-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions RENAME base50-cli)

if(BASE50_BUILD_TESTS)
  # The manual pages render without a single warning from groff.
  foreach(page base50.1 base50-cli.1 base50.3)
    add_test(NAME man_page_${page} COMMAND groff -man -ww -z ${CMAKE_BINARY_DIR}/packaging/${page})
    set_tests_properties(man_page_${page} PROPERTIES FAIL_REGULAR_EXPRESSION "." ENVIRONMENT LC_ALL=C.UTF-8
                                                     LABELS unit)
  endforeach()
  # base50(3) against the headers it documents, and the pages' cross-references.
  add_test(NAME man_pages COMMAND ${PROJECT_SOURCE_DIR}/packaging/man_pages_test.sh ${PROJECT_SOURCE_DIR}/include
                                  ${PROJECT_SOURCE_DIR}/man)
  set_tests_properties(man_pages PROPERTIES LABELS unit)
  add_test(NAME man_pages_canary COMMAND ${PROJECT_SOURCE_DIR}/packaging/man_pages_canary.sh
                                         ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/man)
  set_tests_properties(man_pages_canary PROPERTIES LABELS unit)
  add_test(NAME bash_completion COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/completion_test.sh
                                            ${PROJECT_SOURCE_DIR}/packaging/base50-cli.bash)
  set_tests_properties(bash_completion PROPERTIES LABELS unit)
  # The newest release the Debian changelog names is the version in VERSION.
  find_program(BASE50_DPKG_PARSECHANGELOG dpkg-parsechangelog)
  if(BASE50_DPKG_PARSECHANGELOG)
    add_test(NAME changelog_version
             COMMAND ${BASE50_DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/debian/changelog -S Version)
    set_tests_properties(changelog_version PROPERTIES LABELS unit
                         PASS_REGULAR_EXPRESSION "^${PROJECT_VERSION}\n$")
  endif()
endif()
