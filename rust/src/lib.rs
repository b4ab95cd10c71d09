//! Decimal numbers to 8-symbol base-50 codes and back, on the base50 C library (`libbase50`).
//!
//! A code is written with 50 symbols, `0`-`9`, `A`-`Z` and `!@#œ-$%_()«&{}`, a symbol's
//! position its digit value; the encoder always writes 8 symbols, so the values 0 up to
//! 50^8 - 1 (39,062,499,999,999) each have their own code.
//!
//! ```
//! assert_eq!(base50::encode(885)?, "000000HZ");
//! assert_eq!(base50::decode("000J@WZœ")?, 123456789);
//!
//! let error = "hz".parse::<base50::Code>().unwrap_err();
//! assert_eq!(error.status(), base50::Status::NotACode);
//! assert_eq!(error.to_string(), "not a code: 'hz'");
//! # Ok::<(), base50::Error>(())
//! ```
//!
//! Two rule sets. The exact rules ([`encode`], [`encode_text`], [`decode`], [`is_code`],
//! [`encode_all`], [`decode_all`], [`Code`]) take one or more digits or symbols, blanks (space,
//! tab) around allowed, with a value below 50^8, and refuse anything else with an [`Error`].
//! The total rules ([`encode_number_text`], [`decode_code_text`]) give every text a result, as
//! the converter window does, and refuse only a value past the largest double.
//!
//! Every function may be called from any number of threads at once.

// Unsafe code lives in ffi alone, each block with the reason it is sound.
#![deny(unsafe_code)]
#![deny(clippy::undocumented_unsafe_blocks)]

mod code;
mod error;
mod ffi;
mod windows_1252;

pub use code::Code;
pub use error::{Error, Status};

use error::refusal;

// The README's examples run with the documentation's.
#[cfg(doctest)]
#[doc = include_str!("../README.md")]
pub struct ReadmeDoctests;

/// A value's code, by the exact rules: 8 symbols for a value below 50^8.
///
/// ```
/// assert_eq!(base50::encode(885).unwrap(), "000000HZ");
/// let error = base50::encode(39_062_500_000_000).unwrap_err();
/// assert_eq!(error.to_string(), "too big for 8 symbols: '39062500000000'");
/// ```
pub fn encode(value: u64) -> Result<String, Error> {
    ffi::encode_value(value).map_err(|status| refused_value(status, value, None))
}

/// A number's decimal text to its code, by the exact rules: one or more digits, blanks around
/// allowed, with a value below 50^8.
///
/// ```
/// assert_eq!(base50::encode_text(" 123456789 ").unwrap(), "000J@WZœ");
/// assert_eq!(base50::encode_text("-1").unwrap_err().status(), base50::Status::NotANumber);
/// ```
pub fn encode_text(number: &str) -> Result<String, Error> {
    ffi::encode_text(number).map_err(|status| refusal(status, number.as_bytes(), None))
}

/// A code's value, by the exact rules: one or more symbols (any count of them), blanks around
/// allowed, with a value below 50^8.
///
/// ```
/// assert_eq!(base50::decode("HZ").unwrap(), 885);
/// assert_eq!(base50::decode("000000hz").unwrap_err().to_string(), "not a code: '000000hz'");
/// ```
pub fn decode(code: &str) -> Result<u64, Error> {
    decode_item(code, None)
}

/// Whether [`decode`] takes the text.
///
/// ```
/// assert!(base50::is_code("000000HZ"));
/// assert!(!base50::is_code("hz"));
/// assert!(!base50::is_code("100000000")); // 50^8: too big
/// ```
pub fn is_code(text: &str) -> bool {
    ffi::decode_value(text).is_ok()
}

/// Any text to a code, by the total rules (the converter window's "Kodera"): text that is not a
/// number gives `"00000000"`, a number of 50^8 or more keeps its last 8 symbols. Only a number
/// past the largest double is refused, with [`Status::Overflow`].
///
/// ```
/// assert_eq!(base50::encode_number_text("12a").unwrap(), "00000000");
/// assert_eq!(base50::encode_number_text("39062500000885").unwrap(), "000000HZ");
/// let error = base50::encode_number_text(&"9".repeat(400)).unwrap_err();
/// assert_eq!(error.to_string(), "Floating point overflow");
/// ```
pub fn encode_number_text(text: &str) -> Result<String, Error> {
    ffi::encode_number_text(text).map_err(|status| refusal(status, text.as_bytes(), None))
}

/// Any text to a number's decimal text, by the total rules (the converter window's "Avkoda"):
/// text that is not a code gives `"-1"`, a long code is rounded as a double. Only a value past
/// the largest double is refused, with [`Status::Overflow`].
///
/// ```
/// assert_eq!(base50::decode_code_text("000000HZ").unwrap(), "885");
/// assert_eq!(base50::decode_code_text("000000hz").unwrap(), "-1");
/// assert_eq!(base50::decode_code_text(&format!("1{}", "0".repeat(22))).unwrap(), " 2.4E+0037");
/// ```
pub fn decode_code_text(text: &str) -> Result<String, Error> {
    ffi::decode_code_text(text).map_err(|status| refusal(status, text.as_bytes(), None))
}

/// Each value's code, as [`encode`] gives it. The values go to the library in batches of 8,192,
/// one call each; the first value refused ends the conversion, its index the error's
/// [`index`](Error::index).
///
/// ```
/// assert_eq!(base50::encode_all(&[885, 49]).unwrap(), ["000000HZ", "0000000}"]);
/// let error = base50::encode_all(&[885, 50u64.pow(8)]).unwrap_err();
/// assert_eq!((error.status(), error.index()), (base50::Status::TooBig, Some(1)));
/// ```
pub fn encode_all(values: &[u64]) -> Result<Vec<String>, Error> {
    let mut texts = Vec::with_capacity(values.len());
    // One buffer for every batch, small enough to stay in the processor's cache.
    let mut codes = [0u8; BATCH_BYTES];
    let batch_values = BATCH_BYTES / ffi::CODE_LENGTH;
    for (number, batch) in values.chunks(batch_values).enumerate() {
        let codes = &mut codes[..batch.len() * ffi::CODE_LENGTH];
        ffi::encode_values(batch, codes)
            .map_err(|(status, index)| refused_value(status, batch[index], Some(number * batch_values + index)))?;
        texts.extend(codes.chunks_exact(ffi::CODE_LENGTH).map(windows_1252::text_of));
    }
    Ok(texts)
}

/// Each code's value, as [`decode`] gives it, for a slice of `&str`, `String` or any
/// `AsRef<str>`. The codes go to the library in batches of fixed-width slots, up to 64 KiB a
/// call; the first code refused ends the conversion, its index the error's
/// [`index`](Error::index).
///
/// ```
/// assert_eq!(base50::decode_all(&["000000HZ", " 0}"]).unwrap(), [885, 49]);
/// let codes = vec![String::from("HZ"), String::from("hz")];
/// assert_eq!(base50::decode_all(&codes).unwrap_err().to_string(), "not a code: 'hz'");
/// ```
pub fn decode_all<S: AsRef<str>>(codes: &[S]) -> Result<Vec<u64>, Error> {
    let mut values = vec![0u64; codes.len()];
    let mut slots = Vec::new();
    let mut start = 0;
    while start < codes.len() {
        let (end, width) = slot_batch(codes, start);
        if end == start {
            // A NUL would end its slot early and hide what follows it: the code goes alone.
            values[start] = decode_item(codes[start].as_ref(), Some(start))?;
            start += 1;
            continue;
        }
        slots.clear();
        slots.resize(width * (end - start), 0);
        for (slot, code) in slots.chunks_exact_mut(width).zip(&codes[start..end]) {
            let code = code.as_ref().as_bytes();
            slot[..code.len()].copy_from_slice(code);
        }
        ffi::decode_slots(&slots, width, &mut values[start..end]).map_err(|(status, index)| {
            refusal(status, codes[start + index].as_ref().as_bytes(), Some(start + index))
        })?;
        start = end;
    }
    Ok(values)
}

/// The version of the library loaded, `"MAJOR.MINOR.PATCH"`.
///
/// ```
/// assert_eq!(base50::version().split('.').count(), 3);
/// ```
pub fn version() -> &'static str {
    ffi::version()
}

/// The kernel the library converts columns with on this processor: `"avx512"`, `"avx2"`,
/// `"sse2"`, `"neon"` or `"plain"` (`BASE50_KERNEL=name` in the environment picks another the
/// processor has).
///
/// ```
/// assert!(["avx512", "avx2", "sse2", "neon", "plain"].contains(&base50::kernel()));
/// ```
pub fn kernel() -> &'static str {
    ffi::kernel()
}

// The bytes of codes or slots one library call converts: a batch that stays in the processor's
// cache, and a slice's copy that never grows past it.
const BATCH_BYTES: usize = 1 << 16;

// The batch of codes from `start` that share one call: up to `end`, in slots as wide as the
// longest (`width`), BATCH_BYTES in all but one code at least. It stops before a code holding a
// NUL (and is empty when the first does).
fn slot_batch<S: AsRef<str>>(codes: &[S], start: usize) -> (usize, usize) {
    let mut width = 1;
    let mut end = start;
    for code in &codes[start..] {
        let code = code.as_ref().as_bytes();
        let wider = width.max(code.len());
        if code.contains(&0) || (end > start && wider * (end + 1 - start) > BATCH_BYTES) {
            break;
        }
        width = wider;
        end += 1;
    }
    (end, width)
}

fn decode_item(code: &str, index: Option<usize>) -> Result<u64, Error> {
    ffi::decode_value(code).map_err(|status| refusal(status, code.as_bytes(), index))
}

// A value is quoted by its decimal digits.
fn refused_value(status: ffi::RawStatus, value: u64, index: Option<usize>) -> Error {
    refusal(status, value.to_string().as_bytes(), index)
}
