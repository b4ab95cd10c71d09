// SPDX-License-Identifier: MIT
// The heap allocations of the calling thread between a start and a stop (allocation_counter.cpp
// replaces the process's malloc family: glibc only, in a program linked dynamically).
#pragma once

#include <cstddef>

void StartCountingAllocations();
std::size_t StopCountingAllocations();  // the allocations since the start
