// Windows-1252 text to Rust's: the array conversions write codes a byte a symbol in it.

// Bytes 0x80 to 0x9F; the five the code page leaves unassigned stand for the C1 control of
// their number, as the WHATWG encoding standard reads them. The bytes above are Latin-1.
const HIGH_CONTROLS: [char; 32] = [
    '\u{20AC}', '\u{81}', '\u{201A}', '\u{192}', '\u{201E}', '\u{2026}', '\u{2020}', '\u{2021}', //
    '\u{2C6}', '\u{2030}', '\u{160}', '\u{2039}', '\u{152}', '\u{8D}', '\u{17D}', '\u{8F}', //
    '\u{90}', '\u{2018}', '\u{2019}', '\u{201C}', '\u{201D}', '\u{2022}', '\u{2013}', '\u{2014}', //
    '\u{2DC}', '\u{2122}', '\u{161}', '\u{203A}', '\u{153}', '\u{9D}', '\u{17E}', '\u{178}',
];

fn char_of(byte: u8) -> char {
    match byte {
        0x80..=0x9F => HIGH_CONTROLS[usize::from(byte - 0x80)],
        _ => char::from(byte),
    }
}

/// The text of Windows-1252 bytes.
pub(crate) fn text_of(bytes: &[u8]) -> String {
    // ASCII reads the same in both: most codes are copied as they are.
    if let (true, Ok(text)) = (bytes.is_ascii(), std::str::from_utf8(bytes)) {
        return text.to_owned();
    }
    // Sized before it is filled: one allocation a code, its œ and « included.
    let mut text = String::with_capacity(bytes.iter().map(|&byte| char_of(byte).len_utf8()).sum());
    text.extend(bytes.iter().map(|&byte| char_of(byte)));
    text
}

#[cfg(test)]
mod tests {
    use super::text_of;

    #[test]
    fn reads_ascii_the_high_controls_and_latin_1() {
        assert_eq!(text_of(b"000000HZ"), "000000HZ");
        assert_eq!(text_of(b"\x9c\xab\x80\x81\x9f\xff"), "\u{153}\u{ab}\u{20ac}\u{81}\u{178}\u{ff}");
    }
}
