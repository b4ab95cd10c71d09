// A code as a value, for keys held as codes: compared, ordered and hashed by the number it stands
// for, written as its 8 symbols.
use std::fmt;
use std::str::FromStr;

use crate::Error;

/// A value that has a code of 8 symbols (below 50^8): parsed from a code by the exact rules,
/// shown as its code, ordered by its value.
///
/// ```
/// use base50::Code;
///
/// let code: Code = "HZ".parse()?;
/// assert_eq!(code.to_string(), "000000HZ");
/// assert_eq!(u64::from(code), 885);
/// assert_eq!(Code::try_from(885)?, code);
/// assert!(code < "000000I0".parse()?);
/// assert_eq!("hz".parse::<Code>().unwrap_err().status(), base50::Status::NotACode);
/// # Ok::<(), base50::Error>(())
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Code(u64);

impl Code {
    /// The number the code stands for.
    ///
    /// ```
    /// assert_eq!("0}".parse::<base50::Code>().unwrap().value(), 49);
    /// ```
    pub fn value(self) -> u64 {
        self.0
    }
}

impl FromStr for Code {
    type Err = Error;

    /// A code by the exact rules, as [`decode`](crate::decode) reads it.
    fn from_str(code: &str) -> Result<Code, Error> {
        crate::decode(code).map(Code)
    }
}

impl TryFrom<u64> for Code {
    type Error = Error;

    /// A value below 50^8; a larger one is refused with [`Status::TooBig`](crate::Status::TooBig).
    fn try_from(value: u64) -> Result<Code, Error> {
        crate::encode(value).map(|_| Code(value))
    }
}

impl From<Code> for u64 {
    fn from(code: Code) -> u64 {
        code.0
    }
}

impl fmt::Display for Code {
    /// The 8 symbols (width and alignment as for a `str`).
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        // Every Code holds a value the library took, so its encoding never fails.
        f.pad(&crate::encode(self.0).map_err(|_| fmt::Error)?)
    }
}
