// The C interface of libbase50 (base50/base50.h) and safe calls of it: the crate's only unsafe code.
// Every function there is thread-safe and reentrant, keeps nothing between calls, reads only the
// bytes it is given the length of and writes at most the room its header names.
#![allow(unsafe_code)]

use std::ffi::CStr;
use std::os::raw::{c_char, c_int};

/// A status number of the C interface (`base50_status`); 0 is success.
pub(crate) type RawStatus = c_int;

const OK: RawStatus = 0;
const UTF8: c_int = 0; // BASE50_UTF8
const CODE_ROOM: usize = 17; // BASE50_CODE_ROOM
const NUMBER_ROOM: usize = 41; // BASE50_NUMBER_ROOM
const MESSAGE_ROOM: usize = 256; // BASE50_MESSAGE_ROOM
/// Bytes an array conversion writes for each code (BASE50_CODE_LENGTH), in Windows-1252.
pub(crate) const CODE_LENGTH: usize = 8;

#[repr(C)]
struct ItemResult {
    status: RawStatus,
    length: usize,
}

#[repr(C)]
struct ArrayResult {
    status: RawStatus,
    index: usize,
}

extern "C" {
    fn base50_version() -> *const c_char;
    fn base50_kernel() -> *const c_char;
    fn base50_status_name(status: RawStatus) -> *const c_char;
    fn base50_message(
        status: RawStatus,
        item: *const c_char,
        length: usize,
        encoding: c_int,
        out: *mut c_char,
        room: usize,
    ) -> usize;
    fn base50_encode(number: *const c_char, length: usize, encoding: c_int, code: *mut c_char) -> ItemResult;
    fn base50_encode_value(value: u64, encoding: c_int, code: *mut c_char) -> ItemResult;
    fn base50_decode_value(code: *const c_char, length: usize, encoding: c_int, value: *mut u64) -> ItemResult;
    fn base50_encode_number_text(text: *const c_char, length: usize, encoding: c_int, code: *mut c_char)
        -> ItemResult;
    fn base50_decode_code_text(text: *const c_char, length: usize, encoding: c_int, number: *mut c_char)
        -> ItemResult;
    fn base50_encode_values(values: *const u64, count: usize, codes: *mut c_char, refused: *mut u8) -> ArrayResult;
    fn base50_decode_texts(
        codes: *const c_char,
        width: usize,
        count: usize,
        encoding: c_int,
        values: *mut u64,
        refused: *mut u8,
    ) -> ArrayResult;
}

/// A NUL-terminated string the library keeps for the life of the process.
fn static_text(text: *const c_char) -> &'static str {
    // SAFETY: the library returns a pointer to a NUL-terminated constant that lives as long as
    // the loaded library, which stays loaded for the life of the process.
    let text = unsafe { CStr::from_ptr(text) };
    text.to_str().unwrap_or("?")
}

pub(crate) fn version() -> &'static str {
    // SAFETY: no arguments; returns a static string.
    static_text(unsafe { base50_version() })
}

pub(crate) fn kernel() -> &'static str {
    // SAFETY: no arguments; returns a static string.
    static_text(unsafe { base50_kernel() })
}

pub(crate) fn status_name(status: RawStatus) -> &'static str {
    // SAFETY: takes any number (an unknown one gives "unknown"); returns a static string.
    static_text(unsafe { base50_status_name(status) })
}

/// The library's message for `item` refused with `status`.
pub(crate) fn message(status: RawStatus, item: &[u8]) -> String {
    let mut out = [0u8; MESSAGE_ROOM];
    // SAFETY: `item` is read for its length only; `out` has MESSAGE_ROOM bytes, the room passed.
    let length = unsafe {
        base50_message(status, item.as_ptr().cast(), item.len(), UTF8, out.as_mut_ptr().cast(), out.len())
    };
    text_of(&out[..length.min(MESSAGE_ROOM - 1)])
}

// The library writes UTF-8 when asked for it; a fault there shows as U+FFFD rather than a panic.
fn text_of(bytes: &[u8]) -> String {
    String::from_utf8_lossy(bytes).into_owned()
}

// What a call writing text gave: the text, or the status it refused with.
fn written(result: ItemResult, out: &[u8]) -> Result<String, RawStatus> {
    if result.status == OK {
        Ok(text_of(&out[..result.length.min(out.len() - 1)]))
    } else {
        Err(result.status)
    }
}

pub(crate) fn encode_value(value: u64) -> Result<String, RawStatus> {
    let mut code = [0u8; CODE_ROOM];
    // SAFETY: `code` has BASE50_CODE_ROOM bytes, what the function writes at most.
    let result = unsafe { base50_encode_value(value, UTF8, code.as_mut_ptr().cast()) };
    written(result, &code)
}

pub(crate) fn encode_text(number: &str) -> Result<String, RawStatus> {
    let mut code = [0u8; CODE_ROOM];
    // SAFETY: `number` is read for its length only; `code` has BASE50_CODE_ROOM bytes.
    let result = unsafe { base50_encode(number.as_ptr().cast(), number.len(), UTF8, code.as_mut_ptr().cast()) };
    written(result, &code)
}

pub(crate) fn decode_value(code: &str) -> Result<u64, RawStatus> {
    let mut value = 0u64;
    // SAFETY: `code` is read for its length only; `value` is a valid u64 to write.
    let result = unsafe { base50_decode_value(code.as_ptr().cast(), code.len(), UTF8, &mut value) };
    if result.status == OK {
        Ok(value)
    } else {
        Err(result.status)
    }
}

pub(crate) fn encode_number_text(text: &str) -> Result<String, RawStatus> {
    let mut code = [0u8; CODE_ROOM];
    // SAFETY: `text` is read for its length only; `code` has BASE50_CODE_ROOM bytes.
    let result = unsafe {
        base50_encode_number_text(text.as_ptr().cast(), text.len(), UTF8, code.as_mut_ptr().cast())
    };
    written(result, &code)
}

pub(crate) fn decode_code_text(text: &str) -> Result<String, RawStatus> {
    let mut number = [0u8; NUMBER_ROOM];
    // SAFETY: `text` is read for its length only; `number` has BASE50_NUMBER_ROOM bytes.
    let result = unsafe {
        base50_decode_code_text(text.as_ptr().cast(), text.len(), UTF8, number.as_mut_ptr().cast())
    };
    written(result, &number)
}

/// Each value's code into `codes`, CODE_LENGTH Windows-1252 bytes apiece; stops at the first
/// refused value, giving its status and index.
pub(crate) fn encode_values(values: &[u64], codes: &mut [u8]) -> Result<(), (RawStatus, usize)> {
    assert_eq!(codes.len(), values.len() * CODE_LENGTH, "room for each value's code");
    // SAFETY: `values` holds `values.len()` items; `codes` has CODE_LENGTH bytes for each, as
    // checked above; no `refused` array, so the call stops at the first refusal.
    let result = unsafe {
        base50_encode_values(values.as_ptr(), values.len(), codes.as_mut_ptr().cast(), std::ptr::null_mut())
    };
    array_outcome(result)
}

/// The values of the UTF-8 codes in `slots`, `width` bytes each (a code ends at its first NUL or
/// its slot's end), into `values`; stops at the first refused code, giving its status and index.
pub(crate) fn decode_slots(slots: &[u8], width: usize, values: &mut [u64]) -> Result<(), (RawStatus, usize)> {
    assert_eq!(slots.len(), width * values.len(), "a slot for each value");
    // SAFETY: `slots` holds `values.len()` slots of `width` bytes, as checked above; `values`
    // has room for each; no `refused` array, so the call stops at the first refusal.
    let result = unsafe {
        base50_decode_texts(
            slots.as_ptr().cast(),
            width,
            values.len(),
            UTF8,
            values.as_mut_ptr(),
            std::ptr::null_mut(),
        )
    };
    array_outcome(result)
}

fn array_outcome(result: ArrayResult) -> Result<(), (RawStatus, usize)> {
    if result.status == OK {
        Ok(())
    } else {
        Err((result.status, result.index))
    }
}
