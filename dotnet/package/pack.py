#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a .nupkg from a folder laid out as the package: an Open Packaging Conventions zip with
the .nuspec at its root, [Content_Types].xml, _rels/.rels and the core properties. Debian's
nuget (2.8) packs too, but refuses the <license> and <readme> elements of today's .nuspec.
    pack.py LAYOUT NUSPEC OUT.nupkg"""
import hashlib
import pathlib
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

# Entries get one fixed time, so that the same files give the same package.
FIXED_TIME = (2000, 1, 1, 0, 0, 0)
NUSPEC = "{http://schemas.microsoft.com/packaging/2013/05/nuspec.xsd}"


def entry(package: zipfile.ZipFile, name: str, data: bytes) -> None:
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    package.writestr(info, data)


def content_types(extensions: set) -> bytes:
    types = {"rels": "application/vnd.openxmlformats-package.relationships+xml",
             "psmdcp": "application/vnd.openxmlformats-package.core-properties+xml"}
    defaults = "".join(
        f'<Default Extension="{extension}" ContentType="{types.get(extension, "application/octet")}" />'
        for extension in sorted(extensions))
    return ('<?xml version="1.0" encoding="utf-8"?>'
            f'<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">{defaults}</Types>').encode()


def main() -> None:
    layout, nuspec_path, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    nuspec = nuspec_path.read_bytes()
    metadata = ElementTree.fromstring(nuspec).find(f"{NUSPEC}metadata")
    field = {child.tag.replace(NUSPEC, ""): child.text or "" for child in metadata}
    files = sorted(p for p in layout.rglob("*") if p.is_file() and p != nuspec_path)
    properties_id = hashlib.sha256(nuspec).hexdigest()[:32]
    properties_name = f"package/services/metadata/core-properties/{properties_id}.psmdcp"
    relationships = (
        '<?xml version="1.0" encoding="utf-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Type="http://schemas.microsoft.com/packaging/2010/07/manifest" Target="/{field["id"]}.nuspec" Id="R1" />'
        '<Relationship Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" '
        f'Target="/{properties_name}" Id="R2" /></Relationships>').encode()
    core_properties = (
        '<?xml version="1.0" encoding="utf-8"?>'
        '<coreProperties xmlns:dc="http://purl.org/dc/elements/1.1/" '
        'xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties">'
        f'<dc:creator>{field["authors"]}</dc:creator><dc:description>{field["description"]}</dc:description>'
        f'<dc:identifier>{field["id"]}</dc:identifier><version>{field["version"]}</version>'
        f'<keywords>{field.get("tags", "")}</keywords><lastModifiedBy>base50 pack.py</lastModifiedBy>'
        '</coreProperties>').encode()
    extensions = {"rels", "psmdcp", "nuspec"} | {p.suffix[1:] for p in files if p.suffix}
    with zipfile.ZipFile(out, "w") as package:
        entry(package, "_rels/.rels", relationships)
        entry(package, f"{field['id']}.nuspec", nuspec)
        for path in files:
            entry(package, path.relative_to(layout).as_posix(), path.read_bytes())
        entry(package, properties_name, core_properties)
        entry(package, "[Content_Types].xml", content_types(extensions))


if __name__ == "__main__":
    main()
