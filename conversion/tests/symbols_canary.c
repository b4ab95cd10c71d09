/* SPDX-License-Identifier: MIT */
/* A library symbols_test.sh must reject: it prints, through the fortified printf that a hardened
 * build calls (__printf_chk). */
#include <stdio.h>

__attribute__((visibility("default"))) void base50_canary(int value) { printf("%d\n", value); }
