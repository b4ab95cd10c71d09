// SPDX-License-Identifier: MIT
package io.github.base50;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import java.util.stream.Stream;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;

/**
 * The format's conformance cases in UTF-8 (conversion/tests/conformance.jsonl, named by the
 * property base50.conformance): the exact rules through encode and decode, each also as a column
 * of one, the total rules through encodeNumberText and decodeCodeText.
 */
class ConformanceTest {
    @TestFactory
    Stream<DynamicTest> conformance() throws IOException {
        Path file = Path.of(System.getProperty("base50.conformance", "../conversion/tests/conformance.jsonl"));
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        List<String> cases = lines.stream().filter(line -> castMap(Json.parse(line)).get("encoding").equals("utf-8")).toList();
        assertTrue(cases.size() > 50, "only " + cases.size() + " cases in " + file);
        return cases.stream().map(line -> DynamicTest.dynamicTest(line.length() > 90 ? line.substring(0, 90) : line,
                () -> check(castMap(Json.parse(line)))));
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> castMap(Object value) {
        return (Map<String, Object>) value;
    }

    private static void check(Map<String, Object> row) {
        Object input = inputOf(row.get("input"));
        boolean exact = row.get("rules").equals("exact");
        boolean encoding = row.get("direction").equals("encode");
        Function<Object, String> convert;
        if (exact && encoding) {
            convert = item -> item instanceof Long value ? Base50.encode(value) : Base50.encode((String) item);
        } else if (exact) {
            convert = item -> Long.toString(Base50.decode((String) item));
        } else if (encoding) {
            convert = item -> Base50.encodeNumberText(String.valueOf(item));
        } else {
            convert = item -> Base50.decodeCodeText(String.valueOf(item));
        }
        // The exact rules again as a column of one, through the array functions.
        Function<Object, String> column = null;
        if (exact && encoding && input instanceof Long value) {
            column = item -> Base50.encode(new long[] {value})[0];
        } else if (exact && !encoding) {
            column = item -> Long.toString(Base50.decode(new String[] {(String) item})[0]);
        }
        if (row.containsKey("result")) {
            assertEquals(row.get("result"), convert.apply(input));
            if (column != null) {
                assertEquals(row.get("result"), column.apply(input), "as a column");
            }
            return;
        }
        Base50Exception refused = assertThrows(Base50Exception.class, () -> convert.apply(input));
        assertEquals(row.get("status"), refused.status());
        assertEquals(row.get("message"), refused.getMessage());
        assertEquals(-1, refused.index());
        if (column != null) {
            Function<Object, String> asColumn = column;
            Base50Exception inColumn = assertThrows(Base50Exception.class, () -> asColumn.apply(input));
            assertEquals(List.of(row.get("status"), row.get("message"), 0),
                    List.of(inColumn.status(), inColumn.getMessage(), inColumn.index()), "as a column");
        }
    }

    /** A case's input: a value, a text, or a text given as pieces repeated. */
    private static Object inputOf(Object input) {
        if (!(input instanceof List<?> pieces)) {
            return input;
        }
        StringBuilder text = new StringBuilder();
        for (Object piece : pieces) {
            List<?> pair = (List<?>) piece;
            text.append(((String) pair.get(0)).repeat(((Long) pair.get(1)).intValue()));
        }
        return text.toString();
    }
}
