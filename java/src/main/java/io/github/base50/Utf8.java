// SPDX-License-Identifier: MIT
package io.github.base50;

import static java.nio.charset.StandardCharsets.UTF_8;

/** Java strings as UTF-8, with a lone surrogate (which has no UTF-8 form) reported, never replaced. */
final class Utf8 {
    private Utf8() {}

    /** The text's UTF-8, or null when it holds a lone surrogate. */
    static byte[] bytes(String text) {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1))) {
                i++;
            } else if (Character.isSurrogate(c)) {
                return null;
            }
        }
        return text.getBytes(UTF_8);
    }
}
