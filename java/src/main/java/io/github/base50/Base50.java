// SPDX-License-Identifier: MIT
package io.github.base50;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.nio.charset.Charset;
import java.util.Arrays;
import java.util.Objects;

/**
 * Decimal numbers to 8-symbol base-50 codes and back, on the base50 library.
 *
 * <pre>{@code
 * Base50.encode(885)          // "000000HZ"
 * Base50.decode("000J@WZœ")   // 123456789
 * Base50.decode("hz")         // Base50Exception: not a code: 'hz' (status "not_a_code")
 * }</pre>
 *
 * <p>{@code encode} and {@code decode} follow the exact rules: one or more digits (or symbols),
 * blanks around allowed, with a value below 50^8; anything else is refused with a
 * {@link Base50Exception}. {@code encodeNumberText} and {@code decodeCodeText} follow the total
 * rules, which give every text a result. A string holding a lone surrogate has no UTF-8 form and is
 * refused as not a number or not a code. Every method is thread-safe.
 */
public final class Base50 {
    /** Columns travel one symbol a byte in Windows-1252, as the array functions write codes. */
    private static final Charset WINDOWS_1252 = Charset.forName("windows-1252");
    /** Each character's Windows-1252 byte, or 0 where it has none. */
    private static final byte[] WINDOWS_1252_BYTES = windows1252Bytes();
    /** Longer items of a column are converted one by one, so one long item cannot widen every slot. */
    private static final int SLOT_LIMIT = 64;
    private static final int SINGLE = -1;

    private Base50() {}

    /** A whole number below 50^8 to its code: 885 to "000000HZ". */
    public static String encode(long value) {
        return encodeValue(value, SINGLE);
    }

    /** A number's decimal text to its code: "885" and " 885 " to "000000HZ". */
    public static String encode(String number) {
        return encodeText(number, SINGLE);
    }

    /** A code of any length to its number: "000000HZ" and "HZ" to 885. */
    public static long decode(String code) {
        return decodeText(code, SINGLE);
    }

    /** Whether {@link #decode(String)} takes the text. */
    public static boolean isCode(String text) {
        byte[] code = Utf8.bytes(text);
        return code != null && Library.base50_decode_value(code, code.length, Library.UTF8, new long[1]).status == Library.OK;
    }

    /** The total rules: any text to a code, "00000000" for a text that is not a number. */
    public static String encodeNumberText(String text) {
        byte[] item = textOf(text, Library.NOT_A_NUMBER, SINGLE);
        byte[] code = new byte[Library.CODE_ROOM];
        return result(Library.base50_encode_number_text(item, item.length, Library.UTF8, code), code, item, SINGLE);
    }

    /** The total rules: any text to a number's decimal text, "-1" for a text that is not a code. */
    public static String decodeCodeText(String text) {
        byte[] item = textOf(text, Library.NOT_A_CODE, SINGLE);
        byte[] number = new byte[Library.NUMBER_ROOM];
        return result(Library.base50_decode_code_text(item, item.length, Library.UTF8, number), number, item, SINGLE);
    }

    /** A column of whole numbers below 50^8 to their codes; a refusal names the first refused item. */
    public static String[] encode(long[] values) {
        String[] codes = new String[values.length];
        for (int start = 0; start < values.length;) {
            int end = start;
            while (end < values.length && values[end] >= 0) {
                end++;
            }
            encodeRun(values, start, end, codes);
            if (end < values.length) {
                codes[end] = encodeValue(values[end], end);
            }
            start = end + 1;
        }
        return codes;
    }

    /** A column of codes to their numbers; a refusal names the first refused item. */
    public static long[] decode(String[] codes) {
        long[] values = new long[codes.length];
        for (int start = 0; start < codes.length;) {
            int end = start;
            int width = 1;
            while (end < codes.length && fitsSlot(codes[end], end)) {
                width = Math.max(width, codes[end].length());
                end++;
            }
            decodeRun(codes, start, end, width, values);
            if (end < codes.length) {
                values[end] = decodeText(codes[end], end);
            }
            start = end + 1;
        }
        return values;
    }

    /** The version of the library loaded, "MAJOR.MINOR.PATCH". */
    public static String version() {
        return Library.base50_version().getString(0, "UTF-8");
    }

    /** The kernel the library converts columns with on this processor ("avx2", "sse2", ...). */
    public static String kernel() {
        return Library.base50_kernel().getString(0, "UTF-8");
    }

    // A negative long is no unsigned value: the library judges its decimal text instead.
    private static String encodeValue(long value, int index) {
        if (value < 0) {
            return encodeText(Long.toString(value), index);
        }
        byte[] code = new byte[Library.CODE_ROOM];
        Library.Result outcome = Library.base50_encode_value(value, Library.UTF8, code);
        if (outcome.status != Library.OK) {
            throw refusal(outcome.status, Long.toString(value).getBytes(UTF_8), index);
        }
        return new String(code, 0, (int) outcome.size, UTF_8);
    }

    private static String encodeText(String number, int index) {
        byte[] item = textOf(number, Library.NOT_A_NUMBER, index);
        byte[] code = new byte[Library.CODE_ROOM];
        return result(Library.base50_encode(item, item.length, Library.UTF8, code), code, item, index);
    }

    private static long decodeText(String code, int index) {
        byte[] item = textOf(code, Library.NOT_A_CODE, index);
        long[] value = new long[1];
        Library.Result outcome = Library.base50_decode_value(item, item.length, Library.UTF8, value);
        if (outcome.status != Library.OK) {
            throw refusal(outcome.status, item, index);
        }
        return value[0];
    }

    private static void encodeRun(long[] values, int start, int end, String[] codes) {
        if (start == end) {
            return;
        }
        int count = end - start;
        long[] run = start == 0 && end == values.length ? values : Arrays.copyOfRange(values, start, end);
        byte[] bytes = new byte[Math.multiplyExact(count, Library.CODE_LENGTH)];
        Library.Result outcome = Library.base50_encode_values(run, count, bytes, null);
        if (outcome.status != Library.OK) {
            int index = start + (int) outcome.size;
            throw refusal(outcome.status, Long.toString(values[index]).getBytes(UTF_8), index);
        }
        // Column codes come one symbol a byte in Windows-1252.
        for (int i = 0; i < count; i++) {
            codes[start + i] = new String(bytes, i * Library.CODE_LENGTH, Library.CODE_LENGTH, WINDOWS_1252);
        }
    }

    private static void decodeRun(String[] codes, int start, int end, int width, long[] values) {
        if (start == end) {
            return;
        }
        int count = end - start;
        byte[] slots = new byte[Math.multiplyExact(count, width)];
        for (int i = 0; i < count; i++) {
            String code = codes[start + i];
            for (int at = 0; at < code.length(); at++) {
                slots[i * width + at] = WINDOWS_1252_BYTES[code.charAt(at)];
            }
        }
        long[] run = start == 0 && end == codes.length ? values : new long[count];
        Library.Result outcome = Library.base50_decode_texts(slots, width, count, Library.WINDOWS_1252, run, null);
        if (outcome.status != Library.OK) {
            int index = start + (int) outcome.size;
            throw refusal(outcome.status, Utf8.bytes(codes[index]), index);
        }
        if (run != values) {
            System.arraycopy(run, 0, values, start, count);
        }
    }

    // A slot ends at its first NUL and has one width for the whole run: an item with a NUL, a
    // character Windows-1252 lacks or many characters is converted on its own, in UTF-8.
    private static boolean fitsSlot(String code, int index) {
        if (code == null) {
            throw new NullPointerException("codes[" + index + "] is null");
        }
        if (code.length() > SLOT_LIMIT) {
            return false;
        }
        for (int at = 0; at < code.length(); at++) {
            if (WINDOWS_1252_BYTES[code.charAt(at)] == 0) {
                return false;
            }
        }
        return true;
    }

    private static byte[] windows1252Bytes() {
        byte[] bytes = new byte[Character.MAX_VALUE + 1];
        for (int b = 1; b < 256; b++) {
            String decoded = new String(new byte[] {(byte) b}, WINDOWS_1252);
            if (decoded.length() == 1 && decoded.charAt(0) != '\uFFFD') {
                bytes[decoded.charAt(0)] = (byte) b;
            }
        }
        return bytes;
    }

    /** The text's UTF-8; a lone surrogate, which has none, is refused with `refusal`. */
    private static byte[] textOf(String text, int refusal, int index) {
        Objects.requireNonNull(text, "text");
        byte[] bytes = Utf8.bytes(text);
        if (bytes == null) {
            throw refusal(refusal, text.getBytes(UTF_8), index);
        }
        return bytes;
    }

    private static String result(Library.Result outcome, byte[] out, byte[] item, int index) {
        if (outcome.status != Library.OK) {
            throw refusal(outcome.status, item, index);
        }
        return new String(out, 0, (int) outcome.size, UTF_8);
    }

    /** The one place a refusal becomes an exception: the status's name and the library's message. */
    static Base50Exception refusal(int status, byte[] item, int index) {
        String name = Library.base50_status_name(status).getString(0, "UTF-8");
        byte[] message = new byte[Library.MESSAGE_ROOM];
        long length = Library.base50_message(status, item, item.length, Library.UTF8, message, message.length);
        return new Base50Exception(name, new String(message, 0, (int) Math.min(length, message.length - 1), UTF_8), index);
    }
}
