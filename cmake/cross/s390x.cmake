# SPDX-License-Identifier: MIT
# Cross-compiles for s390x Linux with Debian's cross compiler; tests run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(BASE50_TRIPLE s390x-linux-gnu)
set(BASE50_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
