// SPDX-License-Identifier: MIT
using System;
using System.Collections.Generic;
using System.Text;

namespace Base50
{
    // Strings reach the library as UTF-8. A string that has none (a lone surrogate) is never
    // changed into one: the caller refuses it.
    internal static class Utf8Text
    {
        private static readonly UTF8Encoding Strict = new UTF8Encoding(false, true);

        // The string's UTF-8, or null when it has a lone surrogate.
        internal static byte[] Bytes(string text)
        {
            try
            {
                return Strict.GetBytes(text);
            }
            catch (EncoderFallbackException)
            {
                return null;
            }
        }

        // The UTF-8 length of a string, or -1 when it has a lone surrogate.
        internal static int Length(string text)
        {
            try
            {
                return Strict.GetByteCount(text);
            }
            catch (EncoderFallbackException)
            {
                return -1;
            }
        }

        internal static unsafe int Write(string text, byte* output, int room)
        {
            fixed (char* chars = text)
            {
                return Strict.GetBytes(chars, text.Length, output, room);
            }
        }

        // What a message quotes for a string with a lone surrogate: the surrogate as 0xFF, a byte
        // UTF-8 never has, which the library's message shows as '?'.
        internal static byte[] Quoted(string text)
        {
            var bytes = new List<byte>(text.Length * 3);
            for (int i = 0; i < text.Length; i++)
            {
                if (char.IsSurrogatePair(text, i))
                    bytes.AddRange(Strict.GetBytes(text.Substring(i++, 2)));
                else if (char.IsSurrogate(text[i]))
                    bytes.Add(0xFF);
                else
                    bytes.AddRange(Strict.GetBytes(text.Substring(i, 1)));
            }
            return bytes.ToArray();
        }
    }
}
