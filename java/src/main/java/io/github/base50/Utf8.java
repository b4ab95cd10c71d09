// SPDX-License-Identifier: MIT
package io.github.base50;

/** Java strings as UTF-8, with a lone surrogate (which has no UTF-8 form) reported, never replaced. */
final class Utf8 {
    private Utf8() {}

    /** The text's UTF-8 length in bytes, or -1 when it holds a lone surrogate. */
    static int length(String text) {
        int length = 0;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0x80) {
                length += 1;
            } else if (c < 0x800) {
                length += 2;
            } else if (!Character.isSurrogate(c)) {
                length += 3;
            } else if (Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1))) {
                length += 4;
                i++;
            } else {
                return -1;
            }
        }
        return length;
    }

    /** Writes the UTF-8 of a text without lone surrogates at out[offset]; returns the end. */
    static int put(String text, byte[] out, int offset) {
        int at = offset;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0x80) {
                out[at++] = (byte) c;
            } else if (c < 0x800) {
                out[at++] = (byte) (0xC0 | c >> 6);
                out[at++] = (byte) (0x80 | c & 0x3F);
            } else if (!Character.isSurrogate(c)) {
                out[at++] = (byte) (0xE0 | c >> 12);
                out[at++] = (byte) (0x80 | c >> 6 & 0x3F);
                out[at++] = (byte) (0x80 | c & 0x3F);
            } else {
                int point = Character.toCodePoint(c, text.charAt(++i));
                out[at++] = (byte) (0xF0 | point >> 18);
                out[at++] = (byte) (0x80 | point >> 12 & 0x3F);
                out[at++] = (byte) (0x80 | point >> 6 & 0x3F);
                out[at++] = (byte) (0x80 | point & 0x3F);
            }
        }
        return at;
    }

    /** The text's UTF-8, or null when it holds a lone surrogate. */
    static byte[] bytes(String text) {
        int length = length(text);
        if (length < 0) {
            return null;
        }
        byte[] out = new byte[length];
        put(text, out, 0);
        return out;
    }
}
