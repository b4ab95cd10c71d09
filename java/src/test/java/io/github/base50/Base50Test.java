// SPDX-License-Identifier: MIT
package io.github.base50;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.stream.LongStream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/** Java's own edges: its long's limits, its strings, columns and many threads at once. */
class Base50Test {
    private static final long LIMIT = 39_062_500_000_000L; // 50^8

    record Refusal(String status, String message, int index) {
        static Refusal of(Base50Exception e) {
            return new Refusal(e.status(), e.getMessage(), e.index());
        }
    }

    private static Refusal refusal(org.junit.jupiter.api.function.Executable call) {
        return Refusal.of(assertThrows(Base50Exception.class, call));
    }

    record Edge(long value, String code, Refusal refusal) {}

    static List<Edge> longEdges() {
        return List.of(
                new Edge(0, "00000000", null),
                new Edge(LIMIT - 1, "}}}}}}}}", null),
                new Edge(LIMIT, null, new Refusal("too_big", "too big for 8 symbols: '39062500000000'", -1)),
                new Edge(Long.MAX_VALUE, null, new Refusal("too_big", "too big for 8 symbols: '9223372036854775807'", -1)),
                new Edge(-1, null, new Refusal("not_a_number", "not a decimal number: '-1'", -1)),
                new Edge(Long.MIN_VALUE, null, new Refusal("not_a_number", "not a decimal number: '-9223372036854775808'", -1)));
    }

    @ParameterizedTest
    @MethodSource("longEdges")
    void longEdgesAloneAndInAColumn(Edge edge) {
        if (edge.code() != null) {
            assertEquals(edge.code(), Base50.encode(edge.value()));
            assertArrayEquals(new String[] {"000000HZ", edge.code()}, Base50.encode(new long[] {885, edge.value()}));
            assertEquals(edge.value(), Base50.decode(edge.code()));
            return;
        }
        assertEquals(edge.refusal(), refusal(() -> Base50.encode(edge.value())));
        Refusal inColumn = refusal(() -> Base50.encode(new long[] {885, 1996, edge.value(), 7}));
        assertEquals(new Refusal(edge.refusal().status(), edge.refusal().message(), 2), inColumn);
    }

    @Test
    void codesHoldTheirSymbolsAsJavaCharacters() {
        assertEquals("000000œ«", Base50.encode(1996));
        assertEquals("000000œ«", Base50.encode(new long[] {1996})[0]);
        assertEquals(1996, Base50.decode("œ«"));
        assertEquals("\u0153\u00ab", Base50.encode(1996).substring(6));
    }

    /** Every value's code as a column is its code alone, across values whose codes hold œ and «. */
    @Test
    void columnsConvertAsSingleItemsDo() {
        long[] values = LongStream.range(0, 20_000).map(i -> i * 1_953_124_903L % LIMIT).toArray();
        String[] codes = Base50.encode(values);
        assertTrue(String.join("", codes).contains("œ") && String.join("", codes).contains("«"));
        for (int i = 0; i < values.length; i++) {
            assertEquals(Base50.encode(values[i]), codes[i], "item " + i);
        }
        assertArrayEquals(values, Base50.decode(codes));
        assertArrayEquals(new String[0], Base50.encode(new long[0]));
        assertArrayEquals(new long[0], Base50.decode(new String[0]));
    }

    static List<Object[]> columnRefusals() {
        String longZeros = "0".repeat(300) + "HZ";
        return List.of(
                new Object[] {new String[] {"HZ", "}", "hz"}, new Refusal("not_a_code", "not a code: 'hz'", 2)},
                new Object[] {new String[] {"HZ", "100000000", "hz"}, new Refusal("too_big", "too big for 8 symbols: '100000000'", 1)},
                // An item with a NUL is no slot's text: it is refused as it is, not cut at the NUL.
                new Object[] {new String[] {"HZ", "HZ\0", "0"}, new Refusal("not_a_code", "not a code: 'HZ?'", 1)},
                new Object[] {new String[] {longZeros, "HZ", "1\uD800"}, new Refusal("not_a_code", "not a code: '1?'", 2)},
                // After an item converted alone, the rest go as a column of their own, counted from the start.
                new Object[] {new String[] {longZeros, "HZ", "hz"}, new Refusal("not_a_code", "not a code: 'hz'", 2)},
                new Object[] {new String[] {"1", "2", longZeros + "h"}, new Refusal("not_a_code",
                        "not a code: '0000000000000000000000000000000000000000'...", 2)});
    }

    @ParameterizedTest
    @MethodSource("columnRefusals")
    void aColumnsRefusalNamesItsItem(String[] codes, Refusal expected) {
        assertEquals(expected, refusal(() -> Base50.decode(codes)));
    }

    @Test
    void longItemsAndNulsInAColumnConvertAsAlone() {
        String longCode = "0".repeat(300) + "HZ";
        assertArrayEquals(new long[] {885, 49, 885, 1996}, Base50.decode(new String[] {longCode, "}", " HZ ", "œ«"}));
        assertEquals("not a code: 'HZ?'", refusal(() -> Base50.decode("HZ\0")).message());
    }

    /** A lone surrogate has no UTF-8: refused as not a number or not a code, never replaced. */
    @Test
    void loneSurrogatesAreRefused() {
        String[] texts = {"12\uD800", "\uDC0012", "HZ\uD83D"};
        for (String text : texts) {
            String shown = text.replaceAll("[\uD800-\uDFFF]", "?");
            Refusal notANumber = new Refusal("not_a_number", "not a decimal number: '" + shown + "'", -1);
            Refusal notACode = new Refusal("not_a_code", "not a code: '" + shown + "'", -1);
            assertEquals(notANumber, refusal(() -> Base50.encode(text)));
            assertEquals(notANumber, refusal(() -> Base50.encodeNumberText(text)));
            assertEquals(notACode, refusal(() -> Base50.decode(text)));
            assertEquals(notACode, refusal(() -> Base50.decodeCodeText(text)));
            assertFalse(Base50.isCode(text));
        }
        // A pair is one character, as any other.
        assertEquals("not a code: 'H\uD83D\uDE00'", refusal(() -> Base50.decode("H\uD83D\uDE00")).message());
    }

    @Test
    void isCodeTellsWhatDecodeTakes() {
        assertTrue(Base50.isCode(" HZ "));
        assertTrue(Base50.isCode("œ«"));
        assertFalse(Base50.isCode("hz"));
        assertFalse(Base50.isCode("100000000"));
        assertFalse(Base50.isCode(""));
    }

    @Test
    void theLibrarysFacts() {
        assertEquals(System.getProperty("base50.version"), Base50.version());
        assertTrue(List.of("avx512", "avx2", "sse2", "neon", "plain").contains(Base50.kernel()), Base50.kernel());
    }

    /** Eight threads at once, each through every form, each getting what one thread gets. */
    @Test
    void eightThreadsAtOnce() throws Exception {
        long[] values = LongStream.range(0, 50_000).map(i -> i * 781_249_993L % LIMIT).toArray();
        String[] expected = Base50.encode(values);
        List<Callable<Boolean>> jobs = new ArrayList<>();
        for (int thread = 0; thread < 8; thread++) {
            int offset = thread;
            jobs.add(() -> {
                for (int round = 0; round < 4; round++) {
                    assertArrayEquals(expected, Base50.encode(values));
                    assertArrayEquals(values, Base50.decode(expected));
                    for (int i = offset; i < values.length; i += 97) {
                        assertEquals(expected[i], Base50.encode(values[i]));
                        assertEquals(values[i], Base50.decode(expected[i]));
                        assertEquals(expected[i], Base50.encode(Long.toString(values[i])));
                        assertEquals("too_big", assertThrows(Base50Exception.class, () -> Base50.encode(LIMIT + offset)).status());
                    }
                }
                return true;
            });
        }
        ExecutorService pool = Executors.newFixedThreadPool(8);
        try {
            for (Future<Boolean> done : pool.invokeAll(jobs)) {
                assertTrue(done.get());
            }
        } finally {
            pool.shutdown();
        }
    }

    @Test
    void nullIsNoText() {
        assertThrows(NullPointerException.class, () -> Base50.encode((String) null));
        assertEquals("codes[1] is null", assertThrows(NullPointerException.class,
                () -> Base50.decode(new String[] {"HZ", null})).getMessage());
    }
}
