// The format's conformance cases (conformance.jsonl) through every function of the crate that
// takes them: the UTF-8 ones, as a Rust string is UTF-8.
use std::collections::BTreeMap;

const CASES: &str = include_str!("conformance.jsonl");

/// One line of the file: its fields as text, and its input's number when it is one.
struct Case {
    fields: BTreeMap<String, String>,
    number: Option<u64>,
    line: usize,
    unholdable: bool, // a string no Rust string holds
}

impl Case {
    fn field(&self, key: &str) -> &str {
        self.fields.get(key).map(String::as_str).unwrap_or_else(|| panic!("line {}: no {key}", self.line))
    }
    fn is(&self, key: &str, value: &str) -> bool {
        self.fields.get(key).map(String::as_str) == Some(value)
    }
    fn input(&self) -> &str {
        self.field("input")
    }
    // The refusal the line expects, or None when it expects a result.
    fn refusal(&self) -> Option<(&str, &str)> {
        self.fields.get("status").map(|status| (status.as_str(), self.field("message")))
    }
    fn describe(&self) -> String {
        let input = self.input();
        let shown: String = input.chars().take(60).collect();
        format!("line {} ({} {}, {:?}{})", self.line, self.field("rules"), self.field("direction"), shown,
                if shown.len() < input.len() { "..." } else { "" })
    }
}

// Reads the subset of JSON the file uses: a flat object a line, whose values are strings, whole
// numbers, or (for a long input) an array of [string, count] pieces.
struct Reader<'a> {
    rest: &'a str,
    line: usize,
    unholdable: bool,
}

impl<'a> Reader<'a> {
    fn case(line: usize, text: &'a str) -> Case {
        let mut reader = Reader { rest: text, line, unholdable: false };
        let mut case = Case { fields: BTreeMap::new(), number: None, line, unholdable: false };
        reader.expect('{');
        while !reader.peek('}') {
            let key = reader.string();
            reader.expect(':');
            let value = if reader.peek('"') {
                reader.string()
            } else if reader.peek('[') {
                reader.pieces()
            } else {
                let number = reader.number();
                if key == "input" {
                    case.number = Some(number);
                }
                number.to_string()
            };
            case.fields.insert(key, value);
            if reader.peek(',') {
                reader.expect(',');
            }
        }
        case.unholdable = reader.unholdable;
        case
    }

    fn fail(&self, what: &str) -> ! {
        panic!("conformance.jsonl line {}: {what} at {:?}", self.line, self.rest.chars().take(20).collect::<String>())
    }

    fn peek(&mut self, c: char) -> bool {
        self.rest = self.rest.trim_start_matches(' ');
        self.rest.starts_with(c)
    }

    fn expect(&mut self, c: char) {
        if !self.peek(c) {
            self.fail(&format!("expected {c:?}"));
        }
        self.rest = &self.rest[1..];
    }

    fn number(&mut self) -> u64 {
        self.peek('0');
        let digits = self.rest.len() - self.rest.trim_start_matches(|c: char| c.is_ascii_digit()).len();
        let number = self.rest[..digits].parse().unwrap_or_else(|_| self.fail("expected a whole number"));
        self.rest = &self.rest[digits..];
        number
    }

    // [["0", 300], ["885", 1]]: each piece repeated its count of times.
    fn pieces(&mut self) -> String {
        let mut text = String::new();
        self.expect('[');
        while !self.peek(']') {
            self.expect('[');
            let piece = self.string();
            self.expect(',');
            let count = self.number();
            self.expect(']');
            for _ in 0..count {
                text.push_str(&piece);
            }
            if self.peek(',') {
                self.expect(',');
            }
        }
        self.expect(']');
        text
    }

    fn string(&mut self) -> String {
        self.expect('"');
        let mut text = String::new();
        let mut chars = self.rest.char_indices();
        while let Some((at, c)) = chars.next() {
            match c {
                '"' => {
                    self.rest = &self.rest[at + 1..];
                    return text;
                }
                '\\' => match chars.next().map(|(_, c)| c) {
                    Some('t') => text.push('\t'),
                    Some('n') => text.push('\n'),
                    Some('r') => text.push('\r'),
                    Some(c @ ('"' | '\\' | '/')) => text.push(c),
                    Some('u') => {
                        let first = hex_unit(&mut chars).unwrap_or_else(|| self.fail("expected \\uXXXX"));
                        let scalar = if (0xD800..0xDC00).contains(&first) {
                            // A pair: the low half follows as \uXXXX.
                            let low = match (chars.next(), chars.next()) {
                                (Some((_, '\\')), Some((_, 'u'))) => hex_unit(&mut chars),
                                _ => None,
                            };
                            match low {
                                Some(low @ 0xDC00..=0xDFFF) => 0x10000 + ((first - 0xD800) << 10) + (low - 0xDC00),
                                _ => first,
                            }
                        } else {
                            first
                        };
                        // A lone surrogate, which no Rust string holds, leaves its case out.
                        text.push(char::from_u32(scalar).unwrap_or_else(|| {
                            self.unholdable = true;
                            char::REPLACEMENT_CHARACTER
                        }));
                    }
                    _ => self.fail("an unknown escape"),
                },
                c => text.push(c),
            }
        }
        self.fail("an unended string")
    }
}

fn hex_unit(chars: &mut std::str::CharIndices) -> Option<u32> {
    let hex: String = chars.by_ref().take(4).map(|(_, c)| c).collect();
    u32::from_str_radix(&hex, 16).ok()
}

fn cases() -> Vec<Case> {
    CASES.lines().enumerate().filter(|(_, text)| !text.trim().is_empty()).map(|(at, text)| Reader::case(at + 1, text)).collect()
}

// The UTF-8 cases of one rule set and direction.
fn utf8_cases(rules: &str, direction: &str) -> Vec<Case> {
    let cases: Vec<Case> = cases()
        .into_iter()
        .filter(|case| !case.unholdable && case.is("rules", rules) && case.is("direction", direction) && case.is("encoding", "utf-8"))
        .collect();
    assert!(!cases.is_empty(), "no {rules} {direction} cases read");
    cases
}

// A refusal as the case writes it: its status's name and the message.
fn shown(error: &base50::Error) -> (String, String) {
    (error.status().name().to_string(), error.to_string())
}

fn expected(case: &Case) -> Result<String, (String, String)> {
    match case.refusal() {
        Some((status, message)) => Err((status.to_string(), message.to_string())),
        None => Ok(case.field("result").to_string()),
    }
}

#[test]
fn exact_encoding_of_values_and_texts() {
    for case in utf8_cases("exact", "encode") {
        let want = expected(&case);
        assert_eq!(base50::encode_text(case.input()).map_err(|e| shown(&e)), want, "encode_text, {}", case.describe());
        if let Some(value) = case.number {
            assert_eq!(base50::encode(value).map_err(|e| shown(&e)), want, "encode, {}", case.describe());
            let code = base50::Code::try_from(value).map(|code| code.to_string()).map_err(|e| shown(&e));
            assert_eq!(code, want, "Code::try_from, {}", case.describe());
        }
    }
}

#[test]
fn exact_decoding() {
    for case in utf8_cases("exact", "decode") {
        let want = expected(&case);
        let value = base50::decode(case.input());
        assert_eq!(value.as_ref().map(u64::to_string).map_err(shown), want, "decode, {}", case.describe());
        assert_eq!(base50::is_code(case.input()), want.is_ok(), "is_code, {}", case.describe());
        let code = case.input().parse::<base50::Code>().map(|code| code.value().to_string()).map_err(|e| shown(&e));
        assert_eq!(code, want, "Code::from_str, {}", case.describe());
    }
}

// The values in one slice, then each refused one between two accepted: its index and message.
#[test]
fn exact_encoding_of_slices() {
    let cases: Vec<Case> = utf8_cases("exact", "encode").into_iter().filter(|case| case.number.is_some()).collect();
    let (accepted, refused): (Vec<&Case>, Vec<&Case>) = cases.iter().partition(|case| case.refusal().is_none());
    let values: Vec<u64> = accepted.iter().map(|case| case.number.unwrap()).collect();
    let codes: Vec<String> = accepted.iter().map(|case| case.field("result").to_string()).collect();
    assert_eq!(base50::encode_all(&values).unwrap(), codes);
    assert!(!refused.is_empty());
    for case in refused {
        let error = base50::encode_all(&[885, case.number.unwrap(), 0]).unwrap_err();
        assert_eq!(error.index(), Some(1), "{}", case.describe());
        assert_eq!(Err(shown(&error)), expected(case), "{}", case.describe());
    }
}

// The codes of every width in one slice, then each refused one after an accepted one and before
// another refused one: the first refused is the one named.
#[test]
fn exact_decoding_of_slices() {
    let cases = utf8_cases("exact", "decode");
    let (accepted, refused): (Vec<&Case>, Vec<&Case>) = cases.iter().partition(|case| case.refusal().is_none());
    let codes: Vec<&str> = accepted.iter().map(|case| case.input()).collect();
    let values: Vec<u64> = accepted.iter().map(|case| case.field("result").parse().unwrap()).collect();
    assert_eq!(base50::decode_all(&codes).unwrap(), values);
    assert!(!refused.is_empty());
    for case in refused {
        let error = base50::decode_all(&["HZ", case.input(), "hz"]).unwrap_err();
        assert_eq!(error.index(), Some(1), "{}", case.describe());
        assert_eq!(Err(shown(&error)), expected(case), "{}", case.describe());
    }
}

#[test]
fn total_rules() {
    for case in utf8_cases("total", "encode") {
        let got = base50::encode_number_text(case.input()).map_err(|e| shown(&e));
        assert_eq!(got, expected(&case), "encode_number_text, {}", case.describe());
    }
    for case in utf8_cases("total", "decode") {
        let got = base50::decode_code_text(case.input()).map_err(|e| shown(&e));
        assert_eq!(got, expected(&case), "decode_code_text, {}", case.describe());
    }
}
