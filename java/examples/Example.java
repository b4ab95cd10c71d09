// SPDX-License-Identifier: MIT
// base50 for Java in a few lines, as java/README.md shows it: java -cp base50.jar:jna.jar Example.java
import io.github.base50.Base50;
import io.github.base50.Base50Exception;

public class Example {
    public static void main(String[] args) {
        System.out.println(Base50.encode(885));
        System.out.println(Base50.decode("000J@WZœ"));
        System.out.println(String.join(" ", Base50.encode(new long[] {885, 1996})));
        try {
            Base50.decode("hz");
        } catch (Base50Exception refused) {
            System.out.println(refused.status() + ": " + refused.getMessage());
        }
    }
}
