// SPDX-License-Identifier: MIT
package io.github.base50;

/**
 * An item the base50 library refused: {@link #status()} is the refusal's stable name (for
 * example {@code "too_big"}), {@link #getMessage()} the library's message, which quotes the item,
 * and {@link #index()} the item's position when it came from an array.
 */
public final class Base50Exception extends IllegalArgumentException {
    private static final long serialVersionUID = 1L;

    private final String status;
    private final int index;

    Base50Exception(String status, String message, int index) {
        super(message);
        this.status = status;
        this.index = index;
    }

    /** The refusal's stable name: "not_a_number", "not_a_code", "too_big" or "overflow". */
    public String status() {
        return status;
    }

    /** The refused item's position in the array given, or -1 for a single item. */
    public int index() {
        return index;
    }
}
