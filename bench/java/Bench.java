// SPDX-License-Identifier: MIT
// base50 for Java against Java's own radix conversions, on the same column of numbers below 50^8:
// Base50.encode(long[]) against Long.toString(v, 36) over it, Base50.decode(String[]) against
// Long.parseLong(s, 36) over its base-36 texts, and the scalar forms in a loop. Interleaved
// rounds; the median of each, and of each round's ratio, are printed.
//   java -cp base50.jar:jna.jar bench/java/Bench.java [ITEMS [ROUNDS [SCALAR_ITEMS]]]
import io.github.base50.Base50;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.SplittableRandom;
import java.util.function.Supplier;

public class Bench {
    static final long LIMIT = 39_062_500_000_000L; // 50^8

    public static void main(String[] args) {
        int items = args.length > 0 ? Integer.parseInt(args[0]) : 10_000_000;
        int rounds = args.length > 1 ? Integer.parseInt(args[1]) : 5;
        int scalarItems = args.length > 2 ? Integer.parseInt(args[2]) : items;
        SplittableRandom random = new SplittableRandom(50);
        long[] values = new long[items];
        for (int i = 0; i < items; i++) {
            values[i] = random.nextLong(LIMIT);
        }
        String[] radix36 = toString36(values);
        String[] codes = Base50.encode(values);
        System.out.printf("%,d values below 50^8, %d rounds, kernel %s, library %s, %s%n", items, rounds,
                Base50.kernel(), Base50.version(), System.getProperty("java.vm.version"));

        List<Double> toStringTimes = new ArrayList<>(), encodeTimes = new ArrayList<>(), encodeRatios = new ArrayList<>();
        List<Double> parseTimes = new ArrayList<>(), decodeTimes = new ArrayList<>(), decodeRatios = new ArrayList<>();
        for (int round = 0; round < rounds; round++) {
            double yardstick = seconds(() -> toString36(values), radix36);
            double ours = seconds(() -> Base50.encode(values), codes);
            toStringTimes.add(yardstick);
            encodeTimes.add(ours);
            encodeRatios.add(ours / yardstick);
            yardstick = seconds(() -> parse36(radix36), values);
            ours = seconds(() -> Base50.decode(codes), values);
            parseTimes.add(yardstick);
            decodeTimes.add(ours);
            decodeRatios.add(ours / yardstick);
        }
        System.out.printf("Long.toString(v, 36) over the column  %7.3f s%n", median(toStringTimes));
        System.out.printf("Base50.encode(long[])                 %7.3f s  %.2f x Long.toString%n", median(encodeTimes),
                median(encodeRatios));
        System.out.printf("Long.parseLong(s, 36) over the column %7.3f s%n", median(parseTimes));
        System.out.printf("Base50.decode(String[])               %7.3f s  %.2f x Long.parseLong%n", median(decodeTimes),
                median(decodeRatios));

        long[] some = Arrays.copyOf(values, scalarItems);
        String[] someCodes = Arrays.copyOf(codes, scalarItems);
        double encodeOne = seconds(() -> {
            String[] out = new String[scalarItems];
            for (int i = 0; i < scalarItems; i++) {
                out[i] = Base50.encode(some[i]);
            }
            return out;
        }, someCodes);
        double decodeOne = seconds(() -> {
            long[] out = new long[scalarItems];
            for (int i = 0; i < scalarItems; i++) {
                out[i] = Base50.decode(someCodes[i]);
            }
            return out;
        }, some);
        System.out.printf("Base50.encode(long) in a loop, %,d    %7.3f s  %.0f ns each%n", scalarItems, encodeOne,
                encodeOne * 1e9 / scalarItems);
        System.out.printf("Base50.decode(String) in a loop, %,d  %7.3f s  %.0f ns each%n", scalarItems, decodeOne,
                decodeOne * 1e9 / scalarItems);
    }

    static String[] toString36(long[] values) {
        String[] out = new String[values.length];
        for (int i = 0; i < values.length; i++) {
            out[i] = Long.toString(values[i], 36);
        }
        return out;
    }

    static long[] parse36(String[] texts) {
        long[] out = new long[texts.length];
        for (int i = 0; i < texts.length; i++) {
            out[i] = Long.parseLong(texts[i], 36);
        }
        return out;
    }

    /** The job's wall time; its result is checked, so that none of it can be left undone. */
    static double seconds(Supplier<Object> job, Object expected) {
        long started = System.nanoTime();
        Object result = job.get();
        double seconds = (System.nanoTime() - started) / 1e9;
        boolean same = result instanceof long[] numbers ? Arrays.equals(numbers, (long[]) expected)
                : Arrays.equals((Object[]) result, (Object[]) expected);
        if (!same) {
            throw new AssertionError("a job gave other results");
        }
        return seconds;
    }

    static double median(List<Double> times) {
        List<Double> sorted = new ArrayList<>(times);
        sorted.sort(null);
        return sorted.get(sorted.size() / 2);
    }
}
