# SPDX-License-Identifier: MIT
"""base50's sheet functions in LibreOffice Calc: BASE50ENCODE, BASE50DECODE, BASE50ISCODE and
BASE50ERROR, a Calc add-in (the UNO service com.sun.star.sheet.AddIn) on the library's C interface.

The rules are the library's, called through ctypes: libbase50.so.1 (base50.dll on Windows) beside
this file in an .oxt, else the system's. The names, the constants and the Function Wizard's help
are written at build time from function_table.py and base50.h (sheet_table.json beside this
file, CalcAddIns.xcu).
"""
import ctypes
import json
import os
import sys

import uno
import unohelper
from com.sun.star.lang import XLocalizable, XServiceInfo, XServiceName

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "sheet_table.json"), encoding="utf-8") as table_file:
    TABLE = json.load(table_file)
IMPLEMENTATION_NAME = TABLE["IMPLEMENTATION_NAME"]
BASE50_OK, BASE50_UTF8 = TABLE["BASE50_OK"], TABLE["BASE50_UTF8"]
BASE50_CODE_ROOM, BASE50_MESSAGE_ROOM = TABLE["BASE50_CODE_ROOM"], TABLE["BASE50_MESSAGE_ROOM"]
SERVICE_NAMES = ("com.sun.star.sheet.AddIn",)

# The package "io" is Python's own, so the import hook would not reach these UNO types by
# their module path; they are taken by name.
XSheetFunctions = uno.getClass(TABLE["INTERFACE"])
RefusedItem = uno.getClass(TABLE["REFUSAL"])


class Result(ctypes.Structure):
    _fields_ = [("status", ctypes.c_int), ("length", ctypes.c_size_t)]


def library_file_name():
    """The library beside this file (an .oxt carries it), else the system's."""
    name = "base50.dll" if sys.platform == "win32" else "libbase50.so.1"
    beside = os.path.join(HERE, name)
    return beside if os.path.exists(beside) else name


def load_library():
    """The library with its functions declared, or the text saying why it could not be loaded."""
    name = library_file_name()
    try:
        library = ctypes.CDLL(name)
    except OSError as error:
        return "base50 sheet functions: cannot load the library: %s" % error
    library.base50_encode.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_char_p]
    library.base50_encode.restype = Result
    library.base50_decode_value.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_uint64)]
    library.base50_decode_value.restype = Result
    library.base50_message.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int,
                                       ctypes.c_char_p, ctypes.c_size_t]
    library.base50_message.restype = ctypes.c_size_t
    return library


# Loaded once with the component. Without it every call is refused with this text (a cell shows
# #VALUE!, BASE50ERROR the text), and the text goes once to LibreOffice's output.
LIBRARY = load_library()
if isinstance(LIBRARY, str):
    print(LIBRARY, file=sys.stderr, flush=True)


class Refused:
    """A refusal: the library's message for the item, or why there is no library."""

    def __init__(self, message):
        self.message = message


def refused(status, item):
    message = ctypes.create_string_buffer(BASE50_MESSAGE_ROOM)
    length = LIBRARY.base50_message(status, item, len(item), BASE50_UTF8, message, len(message))
    return Refused(message.raw[:length].decode("utf-8"))


def encode(number):
    """A number's decimal text (Calc gives a number cell's value as its text) to its code."""
    if isinstance(LIBRARY, str):
        return Refused(LIBRARY)
    item = number.encode("utf-8")
    code = ctypes.create_string_buffer(BASE50_CODE_ROOM)
    result = LIBRARY.base50_encode(item, len(item), BASE50_UTF8, code)
    if result.status != BASE50_OK:
        return refused(result.status, item)
    return code.raw[:result.length].decode("utf-8")


def decode_value(code):
    """A code to its number."""
    if isinstance(LIBRARY, str):
        return Refused(LIBRARY)
    item = code.encode("utf-8")
    value = ctypes.c_uint64()
    result = LIBRARY.base50_decode_value(item, len(item), BASE50_UTF8, ctypes.byref(value))
    if result.status != BASE50_OK:
        return refused(result.status, item)
    # Below 50^8, so exact as a double: Calc's numbers are doubles.
    return float(value.value)


def raised(result):
    """The one place a refusal becomes Calc's idiom: an exception Calc shows as #VALUE!, carrying
    the library's message for a macro that calls the functions itself."""
    if isinstance(result, Refused):
        raise RefusedItem(result.message, None)
    return result


class SheetFunctions(unohelper.Base, XSheetFunctions, XServiceName, XServiceInfo, XLocalizable):
    """Calc finds the functions by the methods of XSheetFunctions and takes their names, descriptions
    and parameter help from CalcAddIns.xcu alone: an add-in that also offered XAddIn would be read
    from it instead, and the configuration skipped.

    An empty cell arrives as an empty text and gives an empty text, so a column with gaps
    fills down cleanly; in an array formula Calc calls each function once for each cell."""

    def __init__(self, context):
        self.locale = uno.createUnoStruct("com.sun.star.lang.Locale")

    # XSheetFunctions
    def encode(self, number):
        return "" if number == "" else raised(encode(number))

    def decode(self, code):
        return "" if code == "" else raised(decode_value(code))

    def isCode(self, text):
        # 1 or 0, Calc's TRUE and FALSE: an add-in's boolean reaches a cell as 0 whatever it is.
        if text == "":
            return ""
        return 0.0 if isinstance(decode_value(text), Refused) else 1.0

    def message(self, text, decoding):
        """BASE50ERROR: Calc shows no exception's text, so the reason for a #VALUE! is a function."""
        if text == "":
            return ""
        result = decode_value(text) if decoding else encode(text)
        return result.message if isinstance(result, Refused) else ""

    # XLocalizable
    def setLocale(self, locale):
        self.locale = locale

    def getLocale(self):
        return self.locale

    # XServiceName, XServiceInfo
    def getServiceName(self):
        return IMPLEMENTATION_NAME

    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name in SERVICE_NAMES

    def getSupportedServiceNames(self):
        return SERVICE_NAMES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(SheetFunctions, IMPLEMENTATION_NAME, SERVICE_NAMES)
