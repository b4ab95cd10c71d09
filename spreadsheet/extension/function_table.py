# SPDX-License-Identifier: MIT
"""The sheet functions, the one table of them: generate.py writes from it the interface
(SheetFunctions.idl), the Function Wizard's names and help in English and Swedish
(CalcAddIns.xcu), the component list (base50.components) and the names the component reads.

A saved document names each call by IMPLEMENTATION_NAME and a method below
(io.github.base50.SheetFunctions.encode): like the C ABI, none of them may change or go once
released; a function is only ever added.
"""

IMPLEMENTATION_NAME = "io.github.base50.SheetFunctions"
MODULE = "io.github.base50"
INTERFACE = "XSheetFunctions"
# An item the exact rules refuse, with the library's message; Calc shows it as #VALUE!.
REFUSAL = "RefusedItem"

# Each function: its method, what it does (the interface's comment), whether it raises the
# refusal, its Function Wizard category, its names and description by language, and its
# parameters (method's name, UNO type, names and descriptions by language).
FUNCTIONS = [
    {
        "method": "encode",
        "doc": "A whole number from 0 to 39062499999999, or its decimal text, to its 8-symbol code.",
        "raises": True,
        "category": "Text",
        "name": {"en-US": "BASE50ENCODE", "sv": "BASE50KODERA"},
        "description": {
            "en-US": "Gives the 8-symbol base-50 code of a whole number from 0 to 39062499999999 (or of its "
                     "decimal digits as text). Anything else gives #VALUE!; an empty cell gives an empty result.",
            "sv": "Ger den 8 tecken långa base-50-koden för ett heltal från 0 till 39062499999999 (eller för "
                  "dess siffror som text). Allt annat ger #VÄRDE!; en tom cell ger ett tomt resultat.",
        },
        "parameters": [
            ("number", "string", {"en-US": "Number", "sv": "Tal"}, {
                "en-US": "A whole number from 0 to 39062499999999, or text of its digits (blanks around allowed).",
                "sv": "Ett heltal från 0 till 39062499999999, eller text med dess siffror (blanksteg runt om "
                      "tillåtna).",
            }),
        ],
    },
    {
        "method": "decode",
        "doc": "A code of any length to its number.",
        "raises": True,
        "category": "Text",
        "name": {"en-US": "BASE50DECODE", "sv": "BASE50AVKODA"},
        "description": {
            "en-US": "Gives the number of a base-50 code of any length. Text that is not a code, or a code of "
                     "39062500000000 or more, gives #VALUE!; an empty cell gives an empty result.",
            "sv": "Ger talet för en base-50-kod av valfri längd. Text som inte är en kod, eller en kod för "
                  "39062500000000 eller mer, ger #VÄRDE!; en tom cell ger ett tomt resultat.",
        },
        "parameters": [
            ("code", "string", {"en-US": "Code", "sv": "Kod"}, {
                "en-US": "A code: symbols of 0-9, A-Z and !@#œ-$%_()«&{} (blanks around allowed).",
                "sv": "En kod: tecknen 0-9, A-Z och !@#œ-$%_()«&{} (blanksteg runt om tillåtna).",
            }),
        ],
    },
    {
        "method": "isCode",
        "doc": "TRUE when decode takes the text, else FALSE.",
        "raises": False,
        "category": "Information",
        "name": {"en-US": "BASE50ISCODE", "sv": "BASE50ÄRKOD"},
        "description": {
            "en-US": "Gives TRUE when BASE50DECODE takes the text, else FALSE; an empty cell gives an empty result.",
            "sv": "Ger SANT när BASE50AVKODA tar texten, annars FALSKT; en tom cell ger ett tomt resultat.",
        },
        "parameters": [
            ("text", "string", {"en-US": "Text", "sv": "Text"}, {
                "en-US": "The text to test.",
                "sv": "Texten som ska prövas.",
            }),
        ],
    },
    {
        "method": "message",
        "doc": "Why encode (decoding 0) or decode (decoding 1) refuses the text, in the library's words; "
               "an empty text when it takes it.",
        "raises": False,
        "category": "Information",
        "name": {"en-US": "BASE50ERROR", "sv": "BASE50FEL"},
        "description": {
            "en-US": "Gives why BASE50ENCODE (Decoding FALSE) or BASE50DECODE (Decoding TRUE) shows #VALUE! for "
                     "the text, as base50's message; an empty text when it takes it.",
            "sv": "Ger varför BASE50KODERA (Avkodning FALSKT) eller BASE50AVKODA (Avkodning SANT) visar #VÄRDE! "
                  "för texten, med base50:s meddelande; en tom text när den tar texten.",
        },
        "parameters": [
            ("text", "string", {"en-US": "Text", "sv": "Text"}, {
                "en-US": "The number or code that was refused.",
                "sv": "Talet eller koden som inte togs.",
            }),
            ("decoding", "long", {"en-US": "Decoding", "sv": "Avkodning"}, {
                "en-US": "FALSE for the reason of BASE50ENCODE, TRUE for that of BASE50DECODE.",
                "sv": "FALSKT för skälet från BASE50KODERA, SANT för skälet från BASE50AVKODA.",
            }),
        ],
    },
]
