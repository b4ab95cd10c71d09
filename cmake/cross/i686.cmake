# SPDX-License-Identifier: MIT
# Cross-compiles for i686 Linux with Debian's cross compiler; tests run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(BASE50_TRIPLE i686-linux-gnu)
set(BASE50_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
# Linked statically: under Debian 12's qemu-i386 a dynamically linked program hangs in its first
# pthread_create, and base50-cli converts on threads of its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
