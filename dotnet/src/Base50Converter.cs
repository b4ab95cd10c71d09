// SPDX-License-Identifier: MIT
using System;
using System.Globalization;
using System.Runtime.InteropServices;
using System.Text;

namespace Base50
{
    /// <summary>
    /// Decimal numbers to 8-symbol base-50 codes and back, through the base50 library.
    /// Every method is thread-safe. Refusals throw <see cref="Base50FormatException"/> (no number,
    /// no code) or <see cref="Base50OverflowException"/> (too big), with the library's message.
    /// </summary>
    public static unsafe class Base50Converter
    {
        /// <summary>The number of symbols in every code Encode writes.</summary>
        public const int CodeLength = Native.CodeLength;

        // A column's texts are copied into slots as wide as its longest one; a text longer than
        // this (or with a NUL, which would end its slot, or a lone surrogate) is converted alone.
        private const int LongestSlot = 64;

        /// <summary>The loaded library's version, "MAJOR.MINOR.PATCH".</summary>
        public static string Version
        {
            get { return Marshal.PtrToStringAnsi(Native.base50_version()); }
        }

        /// <summary>The library's kernel on this processor: "avx512", "avx2", "sse2", "neon" or "plain".</summary>
        public static string Kernel
        {
            get { return Marshal.PtrToStringAnsi(Native.base50_kernel()); }
        }

        /// <summary>The code of a value below 50^8; a negative value is no decimal number.</summary>
        /// <exception cref="Base50FormatException">value is negative ("not_a_number").</exception>
        /// <exception cref="Base50OverflowException">value is 50^8 or more ("too_big").</exception>
        public static string Encode(long value)
        {
            // The library judges a negative value by its decimal text, as Encode("-1") does.
            return value < 0 ? Encode(value.ToString(CultureInfo.InvariantCulture)) : Encode((ulong)value);
        }

        /// <summary>The code of a value below 50^8: Encode(885) is "000000HZ".</summary>
        /// <exception cref="Base50OverflowException">value is 50^8 or more ("too_big").</exception>
        public static string Encode(ulong value)
        {
            byte* code = stackalloc byte[Native.CodeRoom];
            Native.Result result = Native.base50_encode_value(value, Native.Utf8, code);
            if (result.Status != Native.Ok)
                throw Refusals.Refusal(result.Status, DecimalText(value), null);
            return Encoding.UTF8.GetString(code, (int)result.Length);
        }

        /// <summary>The code of a decimal number's text, blanks (space, tab) around allowed.</summary>
        /// <exception cref="Base50FormatException">number is no decimal number ("not_a_number").</exception>
        /// <exception cref="Base50OverflowException">its value is 50^8 or more ("too_big").</exception>
        public static string Encode(string number)
        {
            byte[] bytes = Utf8Or(number, Native.NotANumber, nameof(number));
            byte* code = stackalloc byte[Native.CodeRoom];
            Native.Result result;
            fixed (byte* text = bytes)
            {
                result = Native.base50_encode(text, (UIntPtr)bytes.Length, Native.Utf8, code);
            }
            if (result.Status != Native.Ok)
                throw Refusals.Refusal(result.Status, bytes, null);
            return Encoding.UTF8.GetString(code, (int)result.Length);
        }

        /// <summary>The value of a code of any length, blanks around allowed: Decode("HZ") is 885.</summary>
        /// <exception cref="Base50FormatException">code is no code ("not_a_code").</exception>
        /// <exception cref="Base50OverflowException">its value is 50^8 or more ("too_big").</exception>
        public static ulong Decode(string code)
        {
            byte[] bytes = Utf8Or(code, Native.NotACode, nameof(code));
            ulong value;
            int status = DecodeBytes(bytes, out value);
            if (status != Native.Ok)
                throw Refusals.Refusal(status, bytes, null);
            return value;
        }

        /// <summary>Decode without exceptions: false (and 0) for a null text or one Decode refuses.</summary>
        public static bool TryDecode(string code, out ulong value)
        {
            value = 0;
            byte[] bytes = code == null ? null : Utf8Text.Bytes(code);
            return bytes != null && DecodeBytes(bytes, out value) == Native.Ok;
        }

        /// <summary>Whether Decode takes the text: symbols only, blanks around, a value below 50^8.</summary>
        public static bool IsCode(string text)
        {
            ulong value;
            return TryDecode(text, out value);
        }

        /// <summary>
        /// Any text to a code by the window's rules: a text that is no number gives "00000000", a
        /// long number keeps its last 8 symbols.
        /// </summary>
        /// <exception cref="Base50OverflowException">the number is past the largest double ("overflow").</exception>
        public static string EncodeNumberText(string text)
        {
            byte[] bytes = Utf8OrQuoted(text, nameof(text));
            byte* code = stackalloc byte[Native.CodeRoom];
            Native.Result result;
            fixed (byte* input = bytes)
            {
                result = Native.base50_encode_number_text(input, (UIntPtr)bytes.Length, Native.Utf8, code);
            }
            if (result.Status != Native.Ok)
                throw Refusals.Refusal(result.Status, bytes, null);
            return Encoding.UTF8.GetString(code, (int)result.Length);
        }

        /// <summary>
        /// Any text to a number's decimal text by the window's rules: a text that is no code gives
        /// "-1", a long code is rounded as a double (" 2.4E+0037").
        /// </summary>
        /// <exception cref="Base50OverflowException">the value is past the largest double ("overflow").</exception>
        public static string DecodeCodeText(string text)
        {
            byte[] bytes = Utf8OrQuoted(text, nameof(text));
            byte* number = stackalloc byte[Native.NumberRoom];
            Native.Result result;
            fixed (byte* input = bytes)
            {
                result = Native.base50_decode_code_text(input, (UIntPtr)bytes.Length, Native.Utf8, number);
            }
            if (result.Status != Native.Ok)
                throw Refusals.Refusal(result.Status, bytes, null);
            return Encoding.UTF8.GetString(number, (int)result.Length);
        }

        /// <summary>The codes of a column of values, in one call of the library.</summary>
        /// <exception cref="Base50OverflowException">a value is 50^8 or more; Index names the first.</exception>
        public static string[] Encode(ulong[] values)
        {
            if (values == null)
                throw new ArgumentNullException(nameof(values));
            var codes = new byte[checked(values.Length * CodeLength)];
            Native.ArrayResult result;
            fixed (ulong* input = values)
            fixed (byte* output = codes)
            {
                result = Native.base50_encode_values(input, (UIntPtr)values.Length, output, null);
            }
            if (result.Status != Native.Ok)
            {
                int index = (int)result.Index;
                throw Refusals.Refusal(result.Status, DecimalText(values[index]), index);
            }
            return ColumnCodes.Strings(codes, values.Length);
        }

        /// <summary>The values of a column of codes, in one call of the library.</summary>
        /// <exception cref="Base50FormatException">a text is no code; Index names the first refused.</exception>
        /// <exception cref="Base50OverflowException">a value is 50^8 or more; Index names the first refused.</exception>
        public static ulong[] Decode(string[] codes)
        {
            if (codes == null)
                throw new ArgumentNullException(nameof(codes));
            int width = 1;
            for (int i = 0; i < codes.Length; i++)
            {
                if (codes[i] == null)
                    throw new ArgumentNullException(nameof(codes), "codes[" + i + "] is null");
                width = Math.Max(width, SlotLength(codes[i]));
            }
            var slots = new byte[checked(codes.Length * width)];
            var values = new ulong[codes.Length];
            fixed (byte* slot = slots)
            fixed (ulong* value = values)
            {
                int start = 0;
                for (int i = 0; i < codes.Length; i++)
                {
                    if (WriteSlot(codes[i], slot + (long)i * width))
                        continue;
                    DecodeSlots(codes, start, i, slot, width, value);
                    DecodeAlone(codes, i, value);
                    start = i + 1;
                }
                DecodeSlots(codes, start, codes.Length, slot, width, value);
            }
            return values;
        }

        private static void DecodeSlots(string[] codes, int start, int end, byte* slots, int width, ulong* values)
        {
            if (end == start)
                return;
            Native.ArrayResult result = Native.base50_decode_texts(slots + (long)start * width, (UIntPtr)width,
                                                                   (UIntPtr)(end - start), Native.Utf8, values + start, null);
            if (result.Status != Native.Ok)
            {
                int index = start + (int)result.Index;
                throw Refusals.Refusal(result.Status, Utf8Text.Bytes(codes[index]), index);
            }
        }

        private static void DecodeAlone(string[] codes, int index, ulong* values)
        {
            byte[] bytes = Utf8Text.Bytes(codes[index]);
            if (bytes == null)
                throw Refusals.Refusal(Native.NotACode, Utf8Text.Quoted(codes[index]), index);
            int status = DecodeBytes(bytes, out values[index]);
            if (status != Native.Ok)
                throw Refusals.Refusal(status, bytes, index);
        }

        // The bytes a text takes in a slot, or 0 for one that is converted alone.
        private static int SlotLength(string text)
        {
            int length = text.Length;
            for (int i = 0; i < text.Length; i++)
            {
                char c = text[i];
                if (c == '\0')
                    return 0;
                if (c >= 0x80)
                {
                    length = Utf8Text.Length(text);
                    break;
                }
            }
            return length > LongestSlot ? 0 : Math.Max(length, 0);
        }

        // Writes a text into its slot; false for one that is converted alone.
        private static bool WriteSlot(string text, byte* slot)
        {
            int length = text.Length;
            if (length > LongestSlot)
                return false;
            for (int i = 0; i < length; i++)
            {
                char c = text[i];
                if (c == '\0')
                    return false;
                if (c >= 0x80)
                    return SlotLength(text) > 0 && Utf8Text.Write(text, slot, LongestSlot) > 0;
                slot[i] = (byte)c;
            }
            return true;
        }

        private static int DecodeBytes(byte[] bytes, out ulong value)
        {
            ulong decoded = 0;
            Native.Result result;
            fixed (byte* code = bytes)
            {
                result = Native.base50_decode_value(code, (UIntPtr)bytes.Length, Native.Utf8, &decoded);
            }
            value = decoded;
            return result.Status;
        }

        // An exact conversion's text as UTF-8; a lone surrogate is refused as the library refuses a
        // text that is no number or no code.
        private static byte[] Utf8Or(string text, int refusal, string name)
        {
            if (text == null)
                throw new ArgumentNullException(name);
            byte[] bytes = Utf8Text.Bytes(text);
            if (bytes == null)
                throw Refusals.Refusal(refusal, Utf8Text.Quoted(text), null);
            return bytes;
        }

        // The window's rules give every text a result: a lone surrogate goes in as bytes that are
        // no UTF-8, which no number or code has.
        private static byte[] Utf8OrQuoted(string text, string name)
        {
            if (text == null)
                throw new ArgumentNullException(name);
            return Utf8Text.Bytes(text) ?? Utf8Text.Quoted(text);
        }

        private static byte[] DecimalText(ulong value)
        {
            return Encoding.ASCII.GetBytes(value.ToString(CultureInfo.InvariantCulture));
        }
    }
}
