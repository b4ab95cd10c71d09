/* SPDX-License-Identifier: MIT */
/* The base-50 code format's limits, for C and C++. */
#ifndef BASE50_CODE_FORMAT_H
#define BASE50_CODE_FORMAT_H

/* Symbols a code has when the encoder writes it. */
#define BASE50_CODE_LENGTH 8

/* 50^8: the values eight symbols hold are 0 up to this, exclusive. */
#define BASE50_CODE_VALUES 39062500000000ULL

/* Decimal digits of the largest value below BASE50_CODE_VALUES (39062499999999). */
#define BASE50_CODE_VALUE_DIGITS 14

/* Bytes a code needs in a caller's buffer: 8 symbols of up to 2 UTF-8 bytes each, and a NUL. */
#define BASE50_CODE_ROOM 17

/* Bytes a decoded number's decimal text needs in a caller's buffer, with its NUL. */
#define BASE50_NUMBER_ROOM 41

/* Bytes that hold any message base50_message writes, with its NUL. */
#define BASE50_MESSAGE_ROOM 256

#endif
