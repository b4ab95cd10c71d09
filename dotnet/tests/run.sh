#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the C# binding dotnet/build.sh built into OUT, on the library in NATIVE_DIR:
#   dotnet/tests/run.sh OUT NATIVE_DIR
# the test program on the library, then the package: its files, its .nuspec, both natives'
# exports, and a program built against the package restored from a folder feed by nuget, offline.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$1 native=$(realpath "$2")
version=$(cat VERSION)
readonly facade=/usr/lib/mono/4.5/Facades/netstandard.dll
package=$out/Base50.$version.nupkg

# The tests, beside the assembly and its dllmap, which finds libbase50.so.1 on the library path.
tests=$out/tests
rm -rf "$tests" && mkdir -p "$tests"
cp "$out/Base50.dll" "$out/Base50.dll.config" "$tests/"
mcs -noconfig -r:System.dll -r:System.Core.dll -r:"$tests/Base50.dll" -r:"$facade" -warnaserror+ \
  -out:"$tests/Base50Tests.exe" dotnet/tests/Base50Tests.cs dotnet/tests/Json.cs
LD_LIBRARY_PATH=$native mono --debug "$tests/Base50Tests.exe" conversion/tests/conformance.jsonl VERSION

# The README's example, as a reader builds it with Mono, gives what its comments say.
example=$out/example
rm -rf "$example" && mkdir -p "$example"
cp "$out/Base50.dll" "$out/Base50.dll.config" "$example/"
awk '/^```csharp$/ {block++; next} /^```$/ {if (block == 1) exit} block == 1' dotnet/README.md >"$example/Example.cs"
(cd "$example" && mcs -r:Base50.dll -r:"$facade" Example.cs && LD_LIBRARY_PATH=$native mono Example.exe) \
  >"$example/output.txt"
diff <(grep -oE '// .*' "$example/Example.cs" | sed 's|^// ||') "$example/output.txt"
echo "README: its example prints what its comments say"

# The package's files, exactly.
unpacked=$out/unpacked
rm -rf "$unpacked" && mkdir -p "$unpacked"
/usr/bin/python3 -m zipfile -e "$package" "$unpacked"
diff <(cd "$unpacked" && find . -type f | sed 's|^\./||' | sed 's|core-properties/[0-9a-f]*\.psmdcp$|core-properties/ID.psmdcp|' | sort) - <<'EOF'
Base50.nuspec
LICENSE
README.md
[Content_Types].xml
_rels/.rels
lib/netstandard2.0/Base50.dll
lib/netstandard2.0/Base50.dll.config
lib/netstandard2.0/Base50.xml
package/services/metadata/core-properties/ID.psmdcp
runtimes/linux-x64/native/libbase50.so
runtimes/win-x64/native/base50.dll
EOF
cmp "$unpacked/lib/netstandard2.0/Base50.dll" "$out/Base50.dll"
echo "package: $(basename "$package") holds the assembly, its dllmap, its docs and both natives"

# The .nuspec's fields.
/usr/bin/python3 - "$unpacked/Base50.nuspec" "$version" <<'EOF'
import sys, xml.etree.ElementTree as ET
ns = "{http://schemas.microsoft.com/packaging/2013/05/nuspec.xsd}"
metadata = ET.parse(sys.argv[1]).getroot().find(ns + "metadata")
field = lambda name: (metadata.find(ns + name).text or "") if metadata.find(ns + name) is not None else None
expected = {"id": "Base50", "version": sys.argv[2], "authors": "The base50 authors", "license": "MIT", "readme": "README.md",
            "requireLicenseAcceptance": "false"}
wrong = {name: field(name) for name, value in expected.items() if field(name) != value}
license = metadata.find(ns + "license")
if license is None or license.get("type") != "expression":
    wrong["license type"] = None if license is None else license.get("type")
if len(field("description") or "") < 40:
    wrong["description"] = field("description")
groups = [g.get("targetFramework") for g in metadata.find(ns + "dependencies")]
if groups != [".NETStandard2.0"] or len(metadata.find(ns + "dependencies")[0]):
    wrong["dependencies"] = groups
if wrong:
    sys.exit(f"package: .nuspec fields not as expected: {wrong}")
print("package: .nuspec has id, version " + sys.argv[2] + ", authors, MIT license, readme, description, no dependencies")
EOF

# Both natives: the right machine, and the functions of base50.h exported, nothing else.
functions=$(grep -oE '^BASE50_API [^(]*\bbase50_[a-z0-9_]+\(' include/base50/base50.h | grep -oE 'base50_[a-z0-9_]+\($' |
  tr -d '(' | sort)
linux=$unpacked/runtimes/linux-x64/native/libbase50.so
windows=$unpacked/runtimes/win-x64/native/base50.dll
readelf -h "$linux" | grep -q 'Machine:.*X86-64'
diff <(echo "$functions") <(nm -D --defined-only "$linux" | awk '$2 == "T" {print $3}' | sed 's/@.*//' | sort)
x86_64-w64-mingw32-objdump -f "$windows" | grep -q 'file format pei-x86-64'
diff <(echo "$functions") <(x86_64-w64-mingw32-objdump -p "$windows" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ {print $NF}' | sort)
echo "package: libbase50.so (x86-64 ELF) and base50.dll (x64 PE) export the $(echo "$functions" | wc -l) functions of base50.h"

# A user's program: the package restored from a folder feed (no other source, a HOME of its own
# for nuget's settings and cache), built against its assembly, and run beside its Linux native
# as .NET lays them out, with no library path: the native it loads is the package's.
consumer=$out/consumer
rm -rf "$consumer" && mkdir -p "$consumer/feed" "$consumer/home" "$consumer/app"
cp "$package" "$consumer/feed/"
cat >"$consumer/NuGet.Config" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<configuration><packageSources><clear /></packageSources></configuration>
EOF
HOME=$PWD/$consumer/home nuget install Base50 -Version "$version" -Source "$PWD/$consumer/feed" \
  -OutputDirectory "$consumer/packages" -ConfigFile "$consumer/NuGet.Config" -NonInteractive -NoCache
restored=$consumer/packages/Base50.$version
cp "$restored/lib/netstandard2.0/Base50.dll" "$restored/runtimes/linux-x64/native/libbase50.so" "$consumer/app/"
mcs -noconfig -r:System.dll -r:System.Core.dll -r:"$consumer/app/Base50.dll" -r:"$facade" -warnaserror+ \
  -out:"$consumer/app/consumer.exe" dotnet/tests/PackageConsumer.cs
(cd "$consumer/app" && env -u LD_LIBRARY_PATH mono consumer.exe) >"$consumer/output.txt"
diff - "$consumer/output.txt" <<EOF
Encode(885) = 000000HZ
Decode("hz"): Base50FormatException: not a code: 'hz'
Decode(column) = 885,123456789
Version = $version
loaded $PWD/$consumer/app/libbase50.so
EOF
echo "package: a program built against Base50 $version restored by nuget from a folder feed ran on its native"
