# SPDX-License-Identifier: MIT
# The Windows packages: `cpack` in the build folder gives base50-<version>-win64.msi (made by
# wixl) and base50-<version>-win64.zip, each with both programs and the licence. The build also
# makes base50-dev-<version>-win64.zip: base50.dll, its import library libbase50.dll.a, the
# headers and a C example, for programs of other languages and compilers.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR "ZIP;External")
set(CPACK_PACKAGE_NAME base50)
set(CPACK_PACKAGE_VENDOR "The base50 authors")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/windows/msi.cmake)
set(CPACK_BASE50_WXS ${PROJECT_SOURCE_DIR}/packaging/windows/base50.wxs.in)
set(CPACK_BASE50_ICON ${CMAKE_BINARY_DIR}/window/win32/base50.ico)
include(CPack)

set(dev_name base50-dev-${PROJECT_VERSION}-win64)
set(dev_root ${CMAKE_BINARY_DIR}/${dev_name})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${dev_name}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dev_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dev_root}/bin ${dev_root}/lib ${dev_root}/include/base50
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:base50_shared> ${dev_root}/bin/
  COMMAND ${CMAKE_STRIP} ${dev_root}/bin/$<TARGET_FILE_NAME:base50_shared>
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_LINKER_FILE:base50_shared> ${dev_root}/lib/
  COMMAND ${CMAKE_COMMAND} -E copy ${BASE50_PUBLIC_HEADERS} ${dev_root}/include/base50/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/conversion/examples/example.c ${dev_root}/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${dev_root}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${dev_name}.zip --format=zip ${dev_name}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS base50_shared ${BASE50_PUBLIC_HEADERS} ${PROJECT_SOURCE_DIR}/conversion/examples/example.c VERBATIM)
add_custom_target(developer_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${dev_name}.zip)
