// SPDX-License-Identifier: MIT
// The module assemble.mjs makes of the C++ library for base50.js: emscripten's loader of
// web/bindings.cpp and the bytes it loads. Types only: tsc reads them when it checks base50.js.

/** An address in the module's memory. */
type Pointer = number;

/** A conversion into the reply: 1 when it converted (the reply holds the result), 0 when refused (the message). */
type Conversion = (text: Pointer, length: number, utf8: boolean, reply: Pointer) => number;

export interface Base50Wasm {
  HEAPU8: Uint8Array;
  HEAP32: Int32Array;
  HEAPU32: Uint32Array;
  _malloc(bytes: number): Pointer;
  _free(pointer: Pointer): void;
  _js_new_reply(): Pointer;
  /** Where the reply's length in bytes is, an int32. */
  _js_reply_length(reply: Pointer): Pointer;
  _js_reply_text(reply: Pointer): Pointer;
  /** The refused item's status name, NUL-terminated. */
  _js_reply_code(reply: Pointer): Pointer;
  _js_encode: Conversion;
  _js_decode: Conversion;
  _js_encode_number_text: Conversion;
  _js_decode_code_text: Conversion;
  /** A code's value as two uint32 halves below 10^8 at `halves`, high first; 0 when refused. */
  _js_decode_halves(text: Pointer, length: number, utf8: boolean, halves: Pointer): number;
  /** The code alphabet's 50 symbols, Windows-1252 bytes (no NUL after them). */
  _js_code_alphabet(): Pointer;
  /** The character a Windows-1252 byte stands for, as a code point. */
  _js_character_of_byte(byte: number): number;
  /** What a typed character inserts: the character, or 0 for nothing. */
  _js_filter_number_key(character: number): number;
  _js_filter_code_key(character: number): number;
}

export default function createBase50Module(options: { wasmBinary: Uint8Array }): Promise<Base50Wasm>;

/** The module's bytes in base64. */
export const wasmBase64: string;
