// SPDX-License-Identifier: MIT
using System;
using System.Runtime.InteropServices;

namespace Base50
{
    // The functions of base50.h as they are. "base50" is base50.dll on Windows; on Linux Mono maps
    // it to libbase50.so.1 (Base50.dll.config) and .NET finds libbase50.so in the package's runtimes/.
    internal static unsafe class Native
    {
        private const string Library = "base50";

        internal const int Utf8 = 0;
        internal const int CodeLength = 8;  // BASE50_CODE_LENGTH
        internal const int CodeRoom = 17;   // BASE50_CODE_ROOM
        internal const int NumberRoom = 41; // BASE50_NUMBER_ROOM
        internal const int MessageRoom = 256; // BASE50_MESSAGE_ROOM

        internal const int Ok = 0;
        internal const int NotANumber = 1;
        internal const int NotACode = 2;
        internal const int TooBig = 3;
        internal const int Overflow = 4;

        [StructLayout(LayoutKind.Sequential)]
        internal struct Result
        {
            public int Status;
            public UIntPtr Length;
        }

        [StructLayout(LayoutKind.Sequential)]
        internal struct ArrayResult
        {
            public int Status;
            public UIntPtr Index;
        }

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr base50_version();

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr base50_kernel();

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern IntPtr base50_status_name(int status);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern UIntPtr base50_message(int status, byte* item, UIntPtr length, int encoding, byte* output,
                                                      UIntPtr room);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern Result base50_encode(byte* number, UIntPtr length, int encoding, byte* code);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern Result base50_encode_value(ulong value, int encoding, byte* code);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern Result base50_decode_value(byte* code, UIntPtr length, int encoding, ulong* value);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern Result base50_encode_number_text(byte* text, UIntPtr length, int encoding, byte* code);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern Result base50_decode_code_text(byte* text, UIntPtr length, int encoding, byte* number);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern ArrayResult base50_encode_values(ulong* values, UIntPtr count, byte* codes,
                                                                byte* refused);

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl, ExactSpelling = true)]
        internal static extern ArrayResult base50_decode_texts(byte* codes, UIntPtr width, UIntPtr count, int encoding,
                                                               ulong* values, byte* refused);
    }
}
