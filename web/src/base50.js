// SPDX-License-Identifier: MIT
// base50 for JavaScript: the conversions of the C++ library, run as WebAssembly. The build
// (web/tools/assemble.mjs) bundles it and the module it imports, the library's loader and bytes,
// into one file.
import createBase50Module, { wasmBase64 } from "./base50_wasm.js";

/** @param {string} text */
function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

const wasm = await createBase50Module({ wasmBinary: bytesOfBase64(wasmBase64) });
const reply = wasm._js_new_reply();
const replyText = wasm._js_reply_text(reply);
const replyLength = wasm._js_reply_length(reply) >> 2; // an index into HEAP32
const halves = wasm._malloc(8);
const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();
// The alphabet's symbols outside ASCII, as the library has them: Windows-1252 bytes, and the
// UTF-16 units of their characters (each one unit).
const alphabet = wasm._js_code_alphabet();
const wideBytes = Array.from(wasm.HEAPU8.subarray(alphabet, alphabet + 50)).filter((byte) => byte >= 0x80);
const byteOfSymbol = new Map(wideBytes.map((byte) => [wasm._js_character_of_byte(byte), byte]));
const unitOfByte = Uint16Array.from({ length: 256 }, (_, byte) => byte);
for (const byte of wideBytes) unitOfByte[byte] = wasm._js_character_of_byte(byte);
// What one conversion writes into the module's memory and reads back: the room for its text
// (kept for the next, grown as needed), and the encoding the text was written in, which is its
// reply's.
const conversion = {
  input: 0, // room for the text in UTF-8: three bytes a UTF-16 unit at most
  inputBytes: 0,
  utf8: false,
};

// Writes the text into the module's memory and returns its length in bytes, its encoding in
// conversion.utf8. Text of ASCII and the two wide symbols, all that numbers and codes hold, goes
// a unit a byte in Windows-1252; any other text as UTF-8, which the library reads alike.
/** @param {string} text */
function writeInput(text) {
  if (text.length * 3 > conversion.inputBytes) {
    wasm._free(conversion.input);
    conversion.inputBytes = Math.max(text.length * 3, 256);
    conversion.input = wasm._malloc(conversion.inputBytes);
  }
  const { input, inputBytes } = conversion;
  const bytes = wasm.HEAPU8; // after the malloc, which may have grown the memory
  for (let index = 0; index < text.length; index++) {
    const unit = text.charCodeAt(index);
    const byte = unit < 0x80 ? unit : byteOfSymbol.get(unit);
    if (byte === undefined) {
      conversion.utf8 = true;
      return utf8Encoder.encodeInto(text, bytes.subarray(input, input + inputBytes)).written;
    }
    bytes[input + index] = byte;
  }
  conversion.utf8 = false;
  return text.length;
}

// The reply's text, in the encoding of the text sent. A code of eight symbols, the most common
// reply, is made in one call.
function textOfReply() {
  const bytes = wasm.HEAPU8;
  const start = replyText;
  const length = wasm.HEAP32[replyLength];
  if (conversion.utf8) return utf8Decoder.decode(bytes.subarray(start, start + length));
  if (length === 8) {
    const u = (/** @type {number} */ index) => unitOfByte[bytes[start + index]];
    return String.fromCharCode(u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7));
  }
  let text = "";
  for (let index = start; index < start + length; index++) text += String.fromCharCode(unitOfByte[bytes[index]]);
  return text;
}

// A refusal in JavaScript's idiom: the library's message, and its status's short name as `code`.
/** @param {ErrorConstructor | RangeErrorConstructor} Refusal */
function refusal(Refusal) {
  const name = wasm._js_reply_code(reply);
  const code = utf8Decoder.decode(wasm.HEAPU8.subarray(name, wasm.HEAPU8.indexOf(0, name)));
  return Object.assign(new Refusal(textOfReply()), { code });
}

/** @param {unknown} text @returns {asserts text is string} */
function checkText(text) {
  if (typeof text !== "string") throw new TypeError(`base50: expected a string, got ${typeof text}`);
}

// The text written into the module's memory; its length in bytes.
/** @param {unknown} text */
function writeText(text) {
  checkText(text);
  return writeInput(text);
}

// The reply's text when the conversion converted, else its refusal thrown as `Refusal`: an Error
// for the total rules' traps, a RangeError for the exact rules. Each export calls its own C
// function, so that every call site stays with one function and the JIT can inline it.
/**
 * @param {number} converted
 * @param {ErrorConstructor | RangeErrorConstructor} Refusal
 */
function answer(converted, Refusal) {
  if (!converted) throw refusal(Refusal);
  return textOfReply();
}

/**
 * @param {(character: number) => number} rule
 * @param {unknown} key
 */
function filterKey(rule, key) {
  checkText(key);
  const character = key.codePointAt(0);
  if (character === undefined || String.fromCodePoint(character) !== key)
    throw new TypeError("base50: a key is one character");
  const accepted = rule(character);
  return accepted === 0 ? "" : String.fromCharCode(accepted);
}

/**
 * The total rules' encoder: eight symbols; text that is not a number gives "00000000".
 * @type {typeof import("base50").encodeNumberText}
 */
export function encodeNumberText(text) {
  const length = writeText(text);
  return answer(wasm._js_encode_number_text(conversion.input, length, conversion.utf8, reply), Error);
}

/**
 * The total rules' decoder: the decimal number; text that is not a code gives "-1".
 * @type {typeof import("base50").decodeCodeText}
 */
export function decodeCodeText(text) {
  const length = writeText(text);
  return answer(wasm._js_decode_code_text(conversion.input, length, conversion.utf8, reply), Error);
}

/**
 * What a key typed into the number field inserts: the key, or "" for nothing.
 * @type {typeof import("base50").filterNumberKey}
 */
export function filterNumberKey(key) {
  return filterKey(wasm._js_filter_number_key, key);
}

/**
 * What a key typed into the code field inserts: the key (a lowercase letter in uppercase), or "".
 * @type {typeof import("base50").filterCodeKey}
 */
export function filterCodeKey(key) {
  return filterKey(wasm._js_filter_code_key, key);
}

/**
 * base50-cli's encode: digits (blanks around allowed) below 50^8, else a RangeError.
 * @type {typeof import("base50").encode}
 */
export function encode(text) {
  const length = writeText(text);
  return answer(wasm._js_encode(conversion.input, length, conversion.utf8, reply), RangeError);
}

/**
 * base50-cli's decode: symbols (blanks around allowed) below 50^8, else a RangeError. A code's
 * value crosses as two halves below 10^8, small integers that JavaScript writes as decimal
 * faster than it reads digits; only a refusal asks for its message.
 * @type {typeof import("base50").decode}
 */
export function decode(text) {
  const length = writeText(text);
  if (!wasm._js_decode_halves(conversion.input, length, conversion.utf8, halves))
    return answer(wasm._js_decode(conversion.input, length, conversion.utf8, reply), RangeError);
  const high = wasm.HEAPU32[halves >> 2];
  const low = wasm.HEAPU32[(halves >> 2) + 1];
  return high === 0 ? String(low) : String(high) + String(low).padStart(8, "0");
}
