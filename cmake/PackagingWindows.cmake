# SPDX-License-Identifier: MIT
# The Windows packages: `cpack` in the build folder gives base50-<version>-win64.msi (made by
# wixl) and base50-<version>-win64.zip, each with both programs and the licence.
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
