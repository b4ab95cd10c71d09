# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (its POSIX-threads variant, for
# std::thread); linked statically, so each .exe needs only Windows' own DLLs. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BASE50_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BASE50_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BASE50_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BASE50_TRIPLE}-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_FIND_ROOT_PATH /usr/${BASE50_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
