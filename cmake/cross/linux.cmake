# SPDX-License-Identifier: MIT
# What every cross toolchain here shares: Debian's cross compiler for BASE50_TRIPLE, its
# libraries only, and tests run under qemu-user (BASE50_QEMU) with that library root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BASE50_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BASE50_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BASE50_QEMU} -L /usr/${BASE50_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${BASE50_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
