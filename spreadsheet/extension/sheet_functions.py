# SPDX-License-Identifier: MIT
"""base50's sheet functions in LibreOffice Calc: BASE50ENCODE, BASE50DECODE and BASE50ISCODE, a
Calc add-in (the UNO service com.sun.star.sheet.AddIn) on the library's C interface.

The rules are the library's, called through ctypes: libbase50.so.1 (base50.dll on Windows) beside
this file in an .oxt, else the system's. CalcAddIns.xcu holds the names, descriptions and
parameter help that the Function Wizard shows.
"""
import ctypes
import os
import sys

import uno
import unohelper
from com.sun.star.lang import XLocalizable, XServiceInfo, XServiceName

# Documents store each call as IMPLEMENTATION_NAME + "." + a method of XSheetFunctions: a
# contract, like the C ABI; never change it.
IMPLEMENTATION_NAME = "io.github.base50.SheetFunctions"
SERVICE_NAMES = ("com.sun.star.sheet.AddIn",)

# The package "io" is Python's own, so the import hook would not reach these UNO types by
# their module path; they are taken by name.
XSheetFunctions = uno.getClass("io.github.base50.XSheetFunctions")
RefusedItem = uno.getClass("io.github.base50.RefusedItem")

# From include/base50/base50.h and code_format.h.
BASE50_OK = 0
BASE50_UTF8 = 0
BASE50_CODE_ROOM = 17
BASE50_MESSAGE_ROOM = 256


class Result(ctypes.Structure):
    _fields_ = [("status", ctypes.c_int), ("length", ctypes.c_size_t)]


def library_file_names():
    """Where the library is looked for: beside this file (an .oxt carries it), then the system's."""
    name = "base50.dll" if sys.platform == "win32" else "libbase50.so.1"
    return [os.path.join(os.path.dirname(os.path.abspath(__file__)), name), name]


def load_library():
    for name in library_file_names():
        if os.path.isabs(name) and not os.path.exists(name):
            continue
        library = ctypes.CDLL(name)
        break
    library.base50_encode.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_char_p]
    library.base50_encode.restype = Result
    library.base50_decode_value.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_uint64)]
    library.base50_decode_value.restype = Result
    library.base50_message.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int,
                                       ctypes.c_char_p, ctypes.c_size_t]
    library.base50_message.restype = ctypes.c_size_t
    return library


LIBRARY = load_library()


def refusal(status, item):
    """The one place a refusal becomes Calc's idiom: an exception Calc shows as #VALUE!, carrying
    the library's message for a macro that calls the functions itself."""
    message = ctypes.create_string_buffer(BASE50_MESSAGE_ROOM)
    length = LIBRARY.base50_message(status, item, len(item), BASE50_UTF8, message, len(message))
    return RefusedItem(message.raw[:length].decode("utf-8"), None)


def encode(number):
    """A number's decimal text (Calc gives a number cell's value as its text) to its code."""
    item = number.encode("utf-8")
    code = ctypes.create_string_buffer(BASE50_CODE_ROOM)
    result = LIBRARY.base50_encode(item, len(item), BASE50_UTF8, code)
    if result.status != BASE50_OK:
        raise refusal(result.status, item)
    return code.raw[:result.length].decode("utf-8")


def decode_value(code):
    """A code to its number, or the refusal."""
    item = code.encode("utf-8")
    value = ctypes.c_uint64()
    result = LIBRARY.base50_decode_value(item, len(item), BASE50_UTF8, ctypes.byref(value))
    if result.status != BASE50_OK:
        return refusal(result.status, item)
    # Below 50^8, so exact as a double: Calc's numbers are doubles.
    return float(value.value)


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
        return "" if number == "" else encode(number)

    def decode(self, code):
        if code == "":
            return ""
        value = decode_value(code)
        if isinstance(value, Exception):
            raise value
        return value

    def isCode(self, text):
        # 1 or 0, Calc's TRUE and FALSE: an add-in's boolean reaches a cell as 0 whatever it is.
        if text == "":
            return ""
        return 0.0 if isinstance(decode_value(text), Exception) else 1.0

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
