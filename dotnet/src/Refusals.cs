// SPDX-License-Identifier: MIT
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Base50
{
    /// <summary>A text that is no decimal number or no code (status "not_a_number" or "not_a_code").</summary>
    public sealed class Base50FormatException : FormatException
    {
        internal Base50FormatException(string message, string statusName, int? index) : base(message)
        {
            StatusName = statusName;
            Index = index;
        }

        /// <summary>The library's stable name of the refusal: "not_a_number" or "not_a_code".</summary>
        public string StatusName { get; }

        /// <summary>The refused item's index in the array converted; null for a single item.</summary>
        public int? Index { get; }
    }

    /// <summary>A value too big for 8 symbols ("too_big") or past the largest double ("overflow").</summary>
    public sealed class Base50OverflowException : OverflowException
    {
        internal Base50OverflowException(string message, string statusName, int? index) : base(message)
        {
            StatusName = statusName;
            Index = index;
        }

        /// <summary>The library's stable name of the refusal: "too_big" or "overflow".</summary>
        public string StatusName { get; }

        /// <summary>The refused item's index in the array converted; null for a single item.</summary>
        public int? Index { get; }
    }

    /// <summary>An arithmetic operation with no valid result ("invalid_operation").</summary>
    public sealed class Base50ArithmeticException : ArithmeticException
    {
        internal Base50ArithmeticException(string message, string statusName, int? index) : base(message)
        {
            StatusName = statusName;
            Index = index;
        }

        /// <summary>The library's stable name of the refusal.</summary>
        public string StatusName { get; }

        /// <summary>The refused item's index in the array converted; null for a single item.</summary>
        public int? Index { get; }
    }

    // The one place where the library's refusals become exceptions.
    internal static unsafe class Refusals
    {
        internal static Exception Refusal(int status, byte[] item, int? index)
        {
            fixed (byte* bytes = item)
            {
                return Refusal(status, bytes, item.Length, index);
            }
        }

        internal static Exception Refusal(int status, byte* item, int length, int? index)
        {
            byte* message = stackalloc byte[Native.MessageRoom];
            var written = (int)Native.base50_message(status, item, (UIntPtr)length, Native.Utf8, message,
                                                     (UIntPtr)Native.MessageRoom);
            string text = Encoding.UTF8.GetString(message, Math.Min(written, Native.MessageRoom - 1));
            string name = Marshal.PtrToStringAnsi(Native.base50_status_name(status));
            switch (status)
            {
            case Native.NotANumber:
            case Native.NotACode:
                return new Base50FormatException(text, name, index);
            case Native.TooBig:
            case Native.Overflow:
                return new Base50OverflowException(text, name, index);
            default:
                return new Base50ArithmeticException(text, name, index);
            }
        }
    }
}
