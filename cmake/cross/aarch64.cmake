# SPDX-License-Identifier: MIT
# Cross-compiles for aarch64 Linux with Debian's cross compiler; tests run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BASE50_TRIPLE aarch64-linux-gnu)
set(BASE50_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
