// SPDX-License-Identifier: MIT
// base50 for JavaScript: the conversions of the C++ library, run as WebAssembly. build-web.sh
// puts this after the module's loader (createBase50Module) and its bytes (wasmBase64) in one file.

const Status = { converted: 0, arithmeticTrap: 1, notExact: 2 };
const Direction = { encode: 0, decode: 1 };
const Rules = { exact: 0, total: 1 };
const MessageForm = { library: 0, errorBox: 1 };
const Field = { number: 0, code: 1 };

function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

const wasm = await createBase50Module({ wasmBinary: bytesOfBase64(wasmBase64) });
const reply = wasm._base50_new_reply();
const halves = wasm._malloc(8);
const Encoding = { utf8: 0, windows1252: 1 };
const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();
// The two symbols outside ASCII, as Windows-1252 bytes and as characters.
const wideSymbols = [
  [0x9c, "\u0153"],
  [0xab, "\u00ab"],
];
const byteOfSymbol = new Map(wideSymbols.map(([byte, character]) => [character.charCodeAt(0), byte]));
const unitOfByte = Uint16Array.from({ length: 256 }, (_, byte) => byte);
for (const [byte, character] of wideSymbols) unitOfByte[byte] = character.charCodeAt(0);
let input = 0; // room for the text in UTF-8: three bytes a UTF-16 unit at most
let inputBytes = 0;
let inputEncoding = Encoding.windows1252; // of the text written last

// Writes the text into the module's memory and returns its length in bytes, its encoding in
// inputEncoding. Text
// of ASCII and the two wide symbols, all that numbers and codes hold, goes a unit a byte in
// Windows-1252; any other text as UTF-8, which the library reads alike.
function writeInput(text) {
  if (text.length * 3 > inputBytes) {
    wasm._free(input);
    inputBytes = Math.max(text.length * 3, 256);
    input = wasm._malloc(inputBytes);
  }
  const bytes = wasm.HEAPU8; // after the malloc, which may have grown the memory
  for (let index = 0; index < text.length; index++) {
    const unit = text.charCodeAt(index);
    const byte = unit < 0x80 ? unit : byteOfSymbol.get(unit);
    if (byte === undefined) {
      inputEncoding = Encoding.utf8;
      return utf8Encoder.encodeInto(text, bytes.subarray(input, input + inputBytes)).written;
    }
    bytes[input + index] = byte;
  }
  inputEncoding = Encoding.windows1252;
  return text.length;
}

// The reply's text, in the encoding of the text sent. A code of eight symbols, the most common
// reply, is made in one call.
function replyText(encoding) {
  const bytes = wasm.HEAPU8;
  const start = reply + 4;
  const length = wasm.HEAP32[reply >> 2];
  if (encoding === Encoding.utf8) return utf8Decoder.decode(bytes.subarray(start, start + length));
  if (length === 8) {
    const u = (index) => unitOfByte[bytes[start + index]];
    return String.fromCharCode(u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7));
  }
  let text = "";
  for (let index = start; index < start + length; index++) text += String.fromCharCode(unitOfByte[bytes[index]]);
  return text;
}

function answer(status, encoding) {
  const text = replyText(encoding);
  if (status === Status.converted) return text;
  throw status === Status.notExact ? new RangeError(text) : new Error(text);
}

function checkText(text) {
  if (typeof text !== "string") throw new TypeError(`base50: expected a string, got ${typeof text}`);
}

function convert(direction, rules, text, form) {
  checkText(text);
  const length = writeInput(text);
  return answer(wasm._base50_convert(direction, rules, input, length, inputEncoding, form, reply), inputEncoding);
}

// The total rules on a field's text; a trap throws an Error with the message in `form`.
function convertField(direction, text, form) {
  return convert(direction, Rules.total, text, form);
}

// A code's value crosses as two halves below 10^8, small integers that JavaScript writes as
// decimal faster than it reads digits; only a refusal asks for its message.
function decodeExact(text) {
  checkText(text);
  const length = writeInput(text);
  if (!wasm._base50_decode_halves(input, length, inputEncoding, halves)) {
    return convert(Direction.decode, Rules.exact, text, MessageForm.library);
  }
  const high = wasm.HEAPU32[halves >> 2];
  const low = wasm.HEAPU32[(halves >> 2) + 1];
  return high === 0 ? String(low) : String(high) + String(low).padStart(8, "0");
}

function convertChecked(direction, text) {
  if (direction === Direction.decode) return decodeExact(text);
  return convert(direction, Rules.exact, text, MessageForm.library);
}

function filterKey(field, key) {
  checkText(key);
  const character = key.codePointAt(0);
  if (character === undefined || String.fromCodePoint(character) !== key)
    throw new TypeError("base50: a key is one character");
  const accepted = wasm._base50_filter_key(field, character);
  return accepted === 0 ? "" : String.fromCharCode(accepted);
}

/** The total rules' encoder: eight symbols; text that is not a number gives "00000000". */
export function encodeNumberText(text) {
  return convertField(Direction.encode, text, MessageForm.library);
}

/** The total rules' decoder: the decimal number; text that is not a code gives "-1". */
export function decodeCodeText(text) {
  return convertField(Direction.decode, text, MessageForm.library);
}

/** What a key typed into the number field inserts: the key, or "" for nothing. */
export function filterNumberKey(key) {
  return filterKey(Field.number, key);
}

/** What a key typed into the code field inserts: the key (a lowercase letter in uppercase), or "". */
export function filterCodeKey(key) {
  return filterKey(Field.code, key);
}

/** base50-cli's encode: digits (blanks around allowed) below 50^8, else a RangeError. */
export function encode(text) {
  return convertChecked(Direction.encode, text);
}

/** base50-cli's decode: symbols (blanks around allowed) below 50^8, else a RangeError. */
export function decode(text) {
  return convertChecked(Direction.decode, text);
}
