# SPDX-License-Identifier: MIT
# The C++ standard and the one set of warnings of every target: for the project, and for the web
# build (web/CMakeLists.txt), which is a project of its own.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(BASE50_WERROR "Treat compiler warnings as errors" OFF)
add_library(base50_warnings INTERFACE)
target_compile_options(base50_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow $<$<BOOL:${BASE50_WERROR}>:-Werror>)
