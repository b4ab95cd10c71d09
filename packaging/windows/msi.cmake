# SPDX-License-Identifier: MIT
# CPack's External generator runs this with the staged install tree: wixl makes the MSI of it,
# reading the files by their names in that tree.
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
configure_file("${CPACK_BASE50_WXS}" "${CPACK_TOPLEVEL_DIRECTORY}/base50.wxs" @ONLY)
# The icon of the uninstall entry; not one of the installed files.
file(COPY_FILE "${CPACK_BASE50_ICON}" "${stage}/base50.ico")
set(msi "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
execute_process(COMMAND wixl --arch x64 -o "${msi}"
                        "${CPACK_TOPLEVEL_DIRECTORY}/base50.wxs"
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not make ${msi}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
