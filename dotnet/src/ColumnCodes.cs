// SPDX-License-Identifier: MIT
using System.Text;

namespace Base50
{
    // The array functions write codes a byte a symbol (Windows-1252). Which character each byte
    // is comes from the library itself: the code of every digit value, in both encodings.
    internal static unsafe class ColumnCodes
    {
        private static readonly char[] SymbolOfByte = SymbolTable();

        internal static string[] Strings(byte[] codes, int count)
        {
            var strings = new string[count];
            char* symbols = stackalloc char[Native.CodeLength];
            fixed (byte* code = codes)
            fixed (char* symbolOfByte = SymbolOfByte)
            {
                for (int i = 0; i < count; i++)
                {
                    byte* bytes = code + (long)i * Native.CodeLength;
                    for (int k = 0; k < Native.CodeLength; k++)
                        symbols[k] = symbolOfByte[bytes[k]];
                    strings[i] = new string(symbols, 0, Native.CodeLength);
                }
            }
            return strings;
        }

        private static char[] SymbolTable()
        {
            const int digits = 50;
            var table = new char[256];
            ulong* values = stackalloc ulong[digits];
            for (int d = 0; d < digits; d++)
                values[d] = (ulong)d;
            var codes = new byte[digits * Native.CodeLength];
            fixed (byte* column = codes)
            {
                Native.base50_encode_values(values, (System.UIntPtr)digits, column, null);
                byte* utf8 = stackalloc byte[Native.CodeRoom];
                for (int d = 0; d < digits; d++)
                {
                    Native.Result result = Native.base50_encode_value((ulong)d, Native.Utf8, utf8);
                    string code = Encoding.UTF8.GetString(utf8, (int)result.Length);
                    table[column[d * Native.CodeLength + Native.CodeLength - 1]] = code[code.Length - 1];
                }
            }
            return table;
        }
    }
}
