// The library's refusals as a Rust error: its status, its message word for word, and for a
// slice the refused item's index.
use std::fmt;

use crate::ffi::{self, RawStatus};

/// Why a text or value gives no result, as the library says.
///
/// ```
/// let error = base50::decode("hz").unwrap_err();
/// assert_eq!(error.status(), base50::Status::NotACode);
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum Status {
    /// Not one or more decimal digits (blanks around allowed).
    NotANumber,
    /// Not one or more code symbols (blanks around allowed).
    NotACode,
    /// Not below 50^8, so its code would wrap or its number round.
    TooBig,
    /// Past the largest double (the total rules' only refusal).
    Overflow,
    /// An arithmetic operation with no valid result.
    InvalidOperation,
    /// A status this crate does not know, from a newer library: its number.
    Unknown(i32),
}

impl Status {
    // The numbers of the C interface's base50_status, which are stable.
    fn from_raw(status: RawStatus) -> Status {
        match status {
            1 => Status::NotANumber,
            2 => Status::NotACode,
            3 => Status::TooBig,
            4 => Status::Overflow,
            5 => Status::InvalidOperation,
            other => Status::Unknown(other),
        }
    }

    fn raw(self) -> RawStatus {
        match self {
            Status::NotANumber => 1,
            Status::NotACode => 2,
            Status::TooBig => 3,
            Status::Overflow => 4,
            Status::InvalidOperation => 5,
            Status::Unknown(other) => other,
        }
    }

    /// The status's stable short name, for programs to test and logs to carry.
    ///
    /// ```
    /// assert_eq!(base50::Status::NotANumber.name(), "not_a_number");
    /// assert_eq!(base50::Status::TooBig.name(), "too_big");
    /// ```
    pub fn name(self) -> &'static str {
        ffi::status_name(self.raw())
    }
}

impl fmt::Display for Status {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.name())
    }
}

/// A refusal: its [`Status`], the library's message (the `Display`), and in a slice the index
/// of the first item refused.
///
/// ```
/// let error = base50::encode_text("12a").unwrap_err();
/// assert_eq!(error.to_string(), "not a decimal number: '12a'");
/// ```
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Error {
    status: Status,
    message: String,
    index: Option<usize>,
}

impl Error {
    /// Why the item was refused.
    ///
    /// ```
    /// let error = base50::encode(50u64.pow(8)).unwrap_err();
    /// assert_eq!(error.status(), base50::Status::TooBig);
    /// ```
    pub fn status(&self) -> Status {
        self.status
    }

    /// The refused item's index in the slice given to [`encode_all`](crate::encode_all) or
    /// [`decode_all`](crate::decode_all); `None` for a single item.
    ///
    /// ```
    /// let error = base50::decode_all(&["HZ", "hz"]).unwrap_err();
    /// assert_eq!(error.index(), Some(1));
    /// assert_eq!(base50::decode("hz").unwrap_err().index(), None);
    /// ```
    pub fn index(&self) -> Option<usize> {
        self.index
    }
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.message)
    }
}

impl std::error::Error for Error {}

/// The one place a refusal becomes an [`Error`]: the library's message for the item's UTF-8
/// text, with the item's index when it came from a slice.
pub(crate) fn refusal(status: RawStatus, item: &[u8], index: Option<usize>) -> Error {
    Error { status: Status::from_raw(status), message: ffi::message(status, item), index }
}
