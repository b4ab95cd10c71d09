#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""An .oxt's contents, for one that cannot be run here (the Windows one) as for the Linux one:
the files its manifest names, the platform its description names, and the library inside for
that platform, exporting the functions of base50.h.

    /usr/bin/python3 spreadsheet/tests/oxt_test.py OXT [UNPACKED_FOLDER]

With UNPACKED_FOLDER (the extension as Debian installs it), its files must be the .oxt's less the
library, the same bytes but for description.xml, which names no platform.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OXT = os.path.abspath(sys.argv.pop(1))
UNPACKED = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
MANIFEST = "{http://openoffice.org/2001/manifest}"
DESCRIPTION = "{http://openoffice.org/extensions/description/2006}"
# The library each platform's .oxt carries, and how its exports are listed.
LIBRARIES = {
    "linux_x86_64": ("libbase50.so.1", ["nm", "-D", "--defined-only", "--with-symbol-versions"]),
    "windows_x86_64": ("base50.dll", ["x86_64-w64-mingw32-objdump", "-p"]),
}
COMMON_FILES = {"META-INF/manifest.xml", "description.xml", "base50.components", "base50.rdb", "CalcAddIns.xcu",
                "sheet_functions.py", "sheet_table.json"}
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(SOURCE, "spreadsheet", "extension"))
import function_table  # noqa: E402


def c_functions():
    with open(os.path.join(SOURCE, "include", "base50", "base50.h"), encoding="utf-8") as header:
        return set(re.findall(r"^BASE50_API [^(]*?\b(base50_\w+)\(", header.read(), re.MULTILINE))


def exports(path, command):
    listing = subprocess.run(command + [path], capture_output=True, text=True, check=True).stdout
    if command[0] == "nm":
        # Each function under the version node: base50_encode@@BASE50_1.0.
        return {line.split()[-1].split("@")[0] for line in listing.splitlines() if " T " in line}
    table = listing.split("[Ordinal/Name Pointer] Table", 1)[1].split("\n\n", 1)[0]
    return set(re.findall(r"^\s*\[\s*\d+\]\s+(\w+)$", table, re.MULTILINE))


class Oxt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(OXT) as oxt:
            cls.files = {name: oxt.read(name) for name in oxt.namelist() if not name.endswith("/")}
        description = ElementTree.fromstring(cls.files["description.xml"])
        cls.platform = description.find(DESCRIPTION + "platform").get("value")
        cls.description = description

    def test_it_holds_the_extension_and_its_platform_s_library(self):
        self.assertIn(self.platform, LIBRARIES)
        library, _ = LIBRARIES[self.platform]
        self.assertEqual(set(self.files), COMMON_FILES | {library})

    def test_the_manifest_names_the_type_library_components_and_configuration(self):
        manifest = ElementTree.fromstring(self.files["META-INF/manifest.xml"])
        entries = {entry.get(MANIFEST + "full-path"): entry.get(MANIFEST + "media-type")
                   for entry in manifest.iter(MANIFEST + "file-entry")}
        self.assertEqual(entries, {
            "base50.rdb": "application/vnd.sun.star.uno-typelibrary;type=RDB",
            "base50.components": "application/vnd.sun.star.uno-components",
            "CalcAddIns.xcu": "application/vnd.sun.star.configuration-data",
        })
        components = ElementTree.fromstring(self.files["base50.components"])
        (component,) = components
        self.assertEqual((component.get("loader"), component.get("uri")), ("com.sun.star.loader.Python",
                                                                          "sheet_functions.py"))
        with open(os.path.join(SOURCE, "VERSION"), encoding="utf-8") as version:
            self.assertEqual(self.description.find(DESCRIPTION + "version").get("value"), version.read().strip())

    def test_the_type_library_declares_the_functions(self):
        with tempfile.NamedTemporaryFile(suffix=".rdb") as rdb:
            rdb.write(self.files["base50.rdb"])
            rdb.flush()
            types = subprocess.run(["/usr/lib/libreoffice/sdk/bin/unoidl-read", rdb.name], capture_output=True,
                                   text=True, check=True).stdout
        self.assertIn("interface XSheetFunctions", types)
        for function in function_table.FUNCTIONS:
            parameters = ", ".join("[in] %s %s" % (kind, name) for name, kind, _, _ in function["parameters"])
            self.assertIn("any %s(%s)" % (function["method"], parameters), types)

    def test_the_library_exports_the_c_interface_and_nothing_else(self):
        library, command = LIBRARIES[self.platform]
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, library)
            with open(path, "wb") as file:
                file.write(self.files[library])
            self.assertEqual(exports(path, command), c_functions())

    @unittest.skipUnless(UNPACKED, "no unpacked extension given")
    def test_the_unpacked_extension_is_the_oxt_less_the_library(self):
        unpacked = {}
        for folder, _, names in os.walk(UNPACKED):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as file:
                    unpacked[os.path.relpath(path, UNPACKED)] = file.read()
        self.assertEqual(set(unpacked), COMMON_FILES)
        for name in COMMON_FILES - {"description.xml"}:
            self.assertEqual(unpacked[name], self.files[name], name)
        self.assertIsNone(ElementTree.fromstring(unpacked["description.xml"]).find(DESCRIPTION + "platform"))


if __name__ == "__main__":
    unittest.main()
