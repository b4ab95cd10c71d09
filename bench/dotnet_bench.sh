#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs bench/dotnet_bench.cs on the assembly of `scripts/test.sh dotnet` and build/'s library:
#   bench/dotnet_bench.sh [VALUES] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/dotnet-bench
rm -rf "$dir" && mkdir -p "$dir"
cp build/dotnet/Base50.dll build/dotnet/Base50.dll.config "$dir/"
mcs -noconfig -optimize+ -r:System.dll -r:System.Core.dll -r:"$dir/Base50.dll" \
  -r:/usr/lib/mono/4.5/Facades/netstandard.dll -warnaserror+ -out:"$dir/dotnet_bench.exe" bench/dotnet_bench.cs
LD_LIBRARY_PATH=$PWD/build/conversion mono --optimize=all "$dir/dotnet_bench.exe" "$@"
