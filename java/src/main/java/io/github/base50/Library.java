// SPDX-License-Identifier: MIT
package io.github.base50;

import com.sun.jna.Memory;
import com.sun.jna.Native;
import com.sun.jna.NativeLibrary;
import com.sun.jna.Platform;
import com.sun.jna.Pointer;
import com.sun.jna.Structure;
import java.io.File;
import java.io.IOException;
import java.lang.reflect.Field;
import java.util.ArrayList;
import java.util.List;

/** The functions of base50.h, mapped directly (Native.register) onto the native library. */
final class Library {
    static final int OK = 0;
    static final int NOT_A_NUMBER = 1;
    static final int NOT_A_CODE = 2;
    static final int UTF8 = 0;
    static final int WINDOWS_1252 = 1;
    static final int CODE_LENGTH = 8;
    static final int CODE_ROOM = 17;
    static final int NUMBER_ROOM = 41;
    static final int MESSAGE_ROOM = 256;

    /** The system's library, used when the jar carries none for this platform. */
    static final String SYSTEM_LIBRARY = Platform.isWindows() ? "base50" : "libbase50.so.1";

    static {
        if (Native.SIZE_T_SIZE != 8) {
            throw new UnsatisfiedLinkError("base50 for Java needs a 64-bit platform (size_t of 8 bytes)");
        }
        Native.register(Library.class, load());
    }

    private Library() {}

    /** The library the jar carries for this platform (JNA's resource layout), else the system's. */
    private static NativeLibrary load() {
        File carried;
        try {
            carried = Native.extractFromResourcePath("base50", Library.class.getClassLoader());
        } catch (IOException notCarried) {
            try {
                return NativeLibrary.getInstance(SYSTEM_LIBRARY);
            } catch (UnsatisfiedLinkError missing) {
                UnsatisfiedLinkError error = new UnsatisfiedLinkError("base50: the jar carries no library for "
                        + Platform.RESOURCE_PREFIX + " and the system has no " + SYSTEM_LIBRARY
                        + " (on Debian: apt install libbase50-1)");
                error.initCause(missing);
                throw error;
            }
        }
        return NativeLibrary.getInstance(carried.getAbsolutePath());
    }

    /**
     * base50_result and base50_array_result, which share a layout: the status, then the length
     * written or the refused item's index. JNA makes one of these for every call that returns
     * one; the field list is kept and each thread's calls share one block of native memory, so
     * that the call costs no reflection and no allocation beyond the object.
     */
    public static final class Result extends Structure implements Structure.ByValue {
        private static final List<Field> FIELDS = fields("status", "size");
        private static final ThreadLocal<Memory> MEMORY = ThreadLocal.withInitial(() -> new Memory(16));

        public int status;
        public long size;

        public Result() {}

        @Override
        protected List<String> getFieldOrder() {
            return List.of("status", "size");
        }

        @Override
        protected List<Field> getFieldList() {
            return new ArrayList<>(FIELDS);
        }

        @Override
        protected Memory autoAllocate(int size) {
            return MEMORY.get();
        }

        private static List<Field> fields(String... names) {
            List<Field> fields = new ArrayList<>();
            try {
                for (String name : names) {
                    fields.add(Result.class.getField(name));
                }
            } catch (NoSuchFieldException e) {
                throw new AssertionError(e);
            }
            return List.copyOf(fields);
        }
    }

    static native Pointer base50_version();

    static native Pointer base50_kernel();

    static native Pointer base50_status_name(int status);

    static native long base50_message(int status, byte[] item, long length, int encoding, byte[] out, long room);

    static native Result base50_encode(byte[] number, long length, int encoding, byte[] code);

    static native Result base50_decode_value(byte[] code, long length, int encoding, long[] value);

    static native Result base50_encode_value(long value, int encoding, byte[] code);

    static native Result base50_encode_number_text(byte[] text, long length, int encoding, byte[] code);

    static native Result base50_decode_code_text(byte[] text, long length, int encoding, byte[] number);

    static native Result base50_encode_values(long[] values, long count, byte[] codes, byte[] refused);

    static native Result base50_decode_texts(byte[] codes, long width, long count, int encoding, long[] values,
            byte[] refused);
}
