// SPDX-License-Identifier: MIT
// base50 for JavaScript: the conversions of the C++ library, run as WebAssembly. build-web.sh
// puts this after the module's loader (createBase50Module) and its bytes (wasmBase64) in one file.

const Status = { converted: 0, arithmeticTrap: 1, notExact: 2 };
const Direction = { encode: 0, decode: 1 };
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
const checkedConverter = wasm._base50_new_checked_converter();
let input = 0; // UTF-16 units, then room for three bytes a unit
let inputUnits = 0;

// Copies the text into the module's memory as UTF-16 units, into a buffer that only grows.
function writeInput(text) {
  if (text.length > inputUnits) {
    wasm._free(input);
    inputUnits = Math.max(text.length, 256);
    input = wasm._malloc(inputUnits * 5);
  }
  const units = wasm.HEAPU16; // after the malloc, which may have grown the memory
  const start = input >> 1;
  for (let index = 0; index < text.length; index++) units[start + index] = text.charCodeAt(index);
}

const scratch = () => input + inputUnits * 2;

function replyText() {
  const units = wasm.HEAPU16;
  const start = (reply + 4) >> 1;
  const end = start + wasm.HEAP32[reply >> 2];
  let text = "";
  for (let index = start; index < end; index++) text += String.fromCharCode(units[index]);
  return text;
}

function answer(status) {
  const text = replyText();
  if (status === Status.converted) return text;
  throw status === Status.notExact ? new RangeError(text) : new Error(text);
}

function checkText(text) {
  if (typeof text !== "string") throw new TypeError(`base50: expected a string, got ${typeof text}`);
}

// The window's conversion of a field's text; a trap throws an Error with the message in `form`.
function convertField(direction, text, form) {
  checkText(text);
  writeInput(text);
  return answer(wasm._base50_convert_field(direction, input, text.length, scratch(), form, reply));
}

function convertChecked(direction, text) {
  checkText(text);
  writeInput(text);
  return answer(wasm._base50_convert_checked(checkedConverter, direction, input, text.length, scratch(), reply));
}

function filterKey(field, key) {
  checkText(key);
  const character = key.codePointAt(0);
  if (character === undefined || String.fromCodePoint(character) !== key)
    throw new TypeError("base50: a key is one character");
  const accepted = wasm._base50_filter_key(field, character);
  return accepted === 0 ? "" : String.fromCharCode(accepted);
}

/** The window's encoder: eight symbols; text that is not a number gives "00000000". */
export function encodeNumberText(text) {
  return convertField(Direction.encode, text, MessageForm.library);
}

/** The window's decoder: the decimal number; text that is not a code gives "-1". */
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
