#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Base50.dll for .NET Standard 2.0 with Mono's mcs, and the NuGet package with the natives:
#   dotnet/build.sh OUT LIBBASE50_SO BASE50_DLL
# OUT gets Base50.dll (+ .xml, .dll.config) and Base50.VERSION.nupkg. mcs compiles against Mono's
# mscorlib; tools/Retarget.cs then points the assembly at netstandard 2.0.0.0, after checking that
# every type it uses is in Mono's netstandard 2.0 facade.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1 linux_native=$2 windows_native=$3
version=$(cat VERSION)
readonly cecil=/usr/lib/mono/gac/Mono.Cecil/0.11.0.0__0738eb9f132ed756/Mono.Cecil.dll
readonly netstandard_facade=/usr/lib/mono/4.7.2-api/Facades/netstandard.dll
rm -rf "$out" && mkdir -p "$out/obj"

cat >"$out/obj/AssemblyInfo.cs" <<EOF
using System.Reflection;
[assembly: AssemblyTitle("Base50")]
[assembly: AssemblyDescription("Decimal numbers to 8-symbol base-50 codes and back")]
[assembly: AssemblyVersion("$version.0")]
[assembly: AssemblyFileVersion("$version.0")]
[assembly: AssemblyInformationalVersion("$version")]
[assembly: System.Runtime.Versioning.TargetFramework(".NETStandard,Version=v2.0", FrameworkDisplayName = "")]
EOF
mcs -noconfig -r:System.dll -r:System.Core.dll -r:"$cecil" -warnaserror+ -out:"$out/obj/Retarget.exe" \
  dotnet/tools/Retarget.cs
mcs -noconfig -target:library -unsafe -optimize+ -warn:4 -warnaserror+ -doc:"$out/Base50.xml" \
  -out:"$out/obj/Base50.dll" dotnet/src/*.cs "$out/obj/AssemblyInfo.cs"
mono "$out/obj/Retarget.exe" "$out/obj/Base50.dll" "$out/Base50.dll" "$netstandard_facade"
cp dotnet/Base50.dll.config "$out/"

# The package: its files laid out as NuGet wants them, then zipped by package/pack.py.
layout=$out/package
mkdir -p "$layout/lib/netstandard2.0" "$layout/runtimes/linux-x64/native" "$layout/runtimes/win-x64/native"
cp "$out/Base50.dll" "$out/Base50.xml" "$out/Base50.dll.config" "$layout/lib/netstandard2.0/"
cp "$linux_native" "$layout/runtimes/linux-x64/native/libbase50.so"
cp "$windows_native" "$layout/runtimes/win-x64/native/base50.dll"
cp dotnet/README.md LICENSE "$layout/"
sed "s/@VERSION@/$version/" dotnet/package/Base50.nuspec.in >"$out/Base50.nuspec"
/usr/bin/python3 dotnet/package/pack.py "$layout" "$out/Base50.nuspec" "$out/Base50.$version.nupkg"
echo "built $out/Base50.$version.nupkg"
