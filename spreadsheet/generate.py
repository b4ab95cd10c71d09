#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the add-in's declarations from its one table (extension/function_table.py) and the
library's constants from the C header, so that no name or number is kept by hand twice.

    generate.py INCLUDE_DIR IDL_FILE EXTENSION_DIR

IDL_FILE is SheetFunctions.idl (input to unoidl-write); EXTENSION_DIR receives CalcAddIns.xcu,
base50.components and sheet_table.json (what the component reads: data, so that nothing is
imported or byte-compiled into the installed folder).
"""
import json
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "extension"))
sys.dont_write_bytecode = True  # nothing written into the source tree
import function_table as table  # noqa: E402

# Where the constants come from, and the ones the component uses (each must be found).
HEADERS = ("base50.h", "code_format.h")
CONSTANTS = ("BASE50_OK", "BASE50_UTF8", "BASE50_CODE_ROOM", "BASE50_MESSAGE_ROOM")


def header_constants(include_dir):
    """The integer constants of the C interface: its #defines and its enumerators."""
    found = {}
    for name in HEADERS:
        with open(os.path.join(include_dir, "base50", name), encoding="utf-8") as header:
            text = header.read()
        found.update(re.findall(r"^#define (BASE50_\w+) (\d+)U?L*$", text, re.MULTILINE))
        found.update(re.findall(r"\b(BASE50_\w+) = (\d+)\b", text))
    missing = [name for name in CONSTANTS if name not in found]
    if missing:
        sys.exit("generate.py: not in the header: " + ", ".join(missing))
    return {name: int(found[name]) for name in CONSTANTS}


def idl():
    lines = [
        "// Written by spreadsheet/generate.py from extension/function_table.py: change that table.",
        "#include <com/sun/star/uno/Exception.idl>",
        "#include <com/sun/star/uno/XInterface.idl>",
        "",
        " ".join("module %s {" % part for part in table.MODULE.split(".")),
        "",
        "exception %s : com::sun::star::uno::Exception" % table.REFUSAL,
        "{",
        "};",
        "",
        "interface %s : com::sun::star::uno::XInterface" % table.INTERFACE,
        "{",
    ]
    for function in table.FUNCTIONS:
        parameters = ", ".join("[in] %s %s" % (kind, name) for name, kind, _, _ in function["parameters"])
        raises = " raises (%s)" % table.REFUSAL if function["raises"] else ""
        lines += ["    /// " + function["doc"], "    any %s(%s)%s;" % (function["method"], parameters, raises), ""]
    lines[-1:] = ["};", "", " ".join("};" for _ in table.MODULE.split(".")), ""]
    return "\n".join(lines)


def localized(prop, texts, indent):
    values = "".join('\n%s  <value xml:lang="%s">%s</value>' % (indent, language, escape(text))
                     for language, text in texts.items())
    return '%s<prop oor:name="%s">%s\n%s</prop>' % (indent, prop, values, indent)


def xcu():
    functions = []
    for function in table.FUNCTIONS:
        pad = " " * 8
        parameters = []
        for name, _, display, description in function["parameters"]:
            inner = pad + " " * 6
            parameters.append("\n".join([
                pad + '    <node oor:name=%s oor:op="replace">' % quoteattr(name),
                localized("DisplayName", display, inner),
                localized("Description", description, inner),
                pad + "    </node>"]))
        functions.append("\n".join([
            pad + '<node oor:name=%s oor:op="replace">' % quoteattr(function["method"]),
            localized("DisplayName", function["name"], pad + "  "),
            localized("Description", function["description"], pad + "  "),
            pad + '  <prop oor:name="Category"><value>%s</value></prop>' % function["category"],
            pad + '  <prop oor:name="CompatibilityName"><value xml:lang="en-US">%s</value></prop>'
            % function["name"]["en-US"],
            pad + '  <node oor:name="Parameters">',
            "\n".join(parameters),
            pad + "  </node>",
            pad + "</node>"]))
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Written by spreadsheet/generate.py from extension/function_table.py: change that table. -->",
        '<oor:component-data xmlns:oor="http://openoffice.org/2001/registry" '
        'xmlns:xs="http://www.w3.org/2001/XMLSchema" oor:name="CalcAddIns" oor:package="org.openoffice.Office">',
        '  <node oor:name="AddInInfo">',
        '    <node oor:name=%s oor:op="replace">' % quoteattr(table.IMPLEMENTATION_NAME),
        '      <node oor:name="AddInFunctions">',
        "\n".join(functions),
        "      </node>",
        "    </node>",
        "  </node>",
        "</oor:component-data>",
        ""])


def components():
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<components xmlns="http://openoffice.org/2010/uno-components">',
        '  <component loader="com.sun.star.loader.Python" uri="sheet_functions.py">',
        "    <implementation name=%s>" % quoteattr(table.IMPLEMENTATION_NAME),
        '      <service name="com.sun.star.sheet.AddIn"/>',
        "    </implementation>",
        "  </component>",
        "</components>",
        ""])


def component_table(constants):
    """The names and constants sheet_functions.py takes from the table and the C header."""
    names = {
        "IMPLEMENTATION_NAME": table.IMPLEMENTATION_NAME,
        "INTERFACE": table.MODULE + "." + table.INTERFACE,
        "REFUSAL": table.MODULE + "." + table.REFUSAL,
    }
    return json.dumps(dict(names, **constants), indent=2, sort_keys=True) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as new:
        new.write(text)


def main():
    include_dir, idl_file, extension_dir = sys.argv[1:]
    constants = header_constants(include_dir)
    write(idl_file, idl())
    write(os.path.join(extension_dir, "CalcAddIns.xcu"), xcu())
    write(os.path.join(extension_dir, "base50.components"), components())
    write(os.path.join(extension_dir, "sheet_table.json"), component_table(constants))


if __name__ == "__main__":
    main()
