// SPDX-License-Identifier: MIT
// base50: decimal numbers to 8-symbol base-50 codes and back.

/**
 * Why a conversion refused a text: the `code` property of the error it throws, the C library's
 * stable short name of the refusal's status. Test it rather than the message, which quotes the
 * text.
 *   "not_a_number", "not_a_code", "too_big"   the exact rules, in a RangeError
 *   "overflow", "invalid_operation"           the total rules' arithmetic traps, in an Error
 * A TypeError for an argument of the wrong type has no code.
 */
export type RefusalCode = "not_a_number" | "not_a_code" | "too_big" | "overflow" | "invalid_operation";

/** The error a conversion throws when it refuses a text (a RangeError or an Error). */
export interface Refusal extends Error {
  code: RefusalCode;
}

/**
 * The total rules' encoder: the last eight base-50 digits of the number, as symbols.
 * Text that is not a plain string of digits gives "00000000".
 * @throws {Refusal} an Error "Floating point overflow", code "overflow", when the number passes
 *   the largest double.
 * @example encodeNumberText("885") === "000000HZ"
 */
export function encodeNumberText(text: string): string;

/**
 * The total rules' decoder: the decimal number of a code of any length (18 significant digits from
 * 10^18, " 2.4E+0037" from 2^120). Text that is not a code gives "-1".
 * @throws {Refusal} an Error "Floating point overflow", code "overflow", when the value passes
 *   the largest double.
 * @example decodeCodeText("000000HZ") === "885"
 */
export function decodeCodeText(text: string): string;

/**
 * What one character typed into the number field inserts: a digit or backspace ("\b") as it
 * is, anything else "" (nothing).
 * @throws {TypeError} when `key` is not one character.
 */
export function filterNumberKey(key: string): string;

/**
 * What one character typed into the code field inserts: a digit or backspace as it is, "a" to
 * "z" as "A" to "Z", anything else "" (uppercase letters and the punctuation symbols too).
 * @throws {TypeError} when `key` is not one character.
 */
export function filterCodeKey(key: string): string;

/**
 * base50-cli's encode: one or more digits, blanks (space, tab) around allowed, with a value
 * below 50^8 = 39062500000000, as its eight symbols.
 * @throws {Refusal} a RangeError otherwise, with base50-cli's message and a code, e.g. "not a
 *   decimal number: '12a'" (code "not_a_number") or "too big for 8 symbols: '39062500000000'"
 *   (code "too_big").
 * @example encode("123456789") === "000J@WZœ"
 */
export function encode(text: string): string;

/**
 * base50-cli's decode: one or more symbols, blanks around allowed, with a value below 50^8.
 * @throws {Refusal} a RangeError otherwise, with base50-cli's message and a code, e.g. "not a
 *   code: '000000hz'" (code "not_a_code") or "too big for 8 symbols: '100000000'" (code "too_big").
 * @example decode("000J@WZœ") === "123456789"
 */
export function decode(text: string): string;
