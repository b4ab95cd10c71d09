// Rust's own edges: u64's limits, slices cut into several library calls, strings the library's
// slots cannot hold as they are, the types' traits, and many threads at once.
use std::collections::{BTreeSet, HashSet};
use std::thread;

use base50::{Code, Error, Status};

const CODE_VALUES: u64 = 39_062_500_000_000; // 50^8

#[test]
fn limits_of_u64() {
    let accepted = [(0, "00000000"), (CODE_VALUES - 1, "}}}}}}}}")];
    for (value, code) in accepted {
        assert_eq!(base50::encode(value).unwrap(), code);
        assert_eq!(base50::decode(code).unwrap(), value);
        assert_eq!(Code::try_from(value).unwrap().to_string(), code);
    }
    let values: Vec<u64> = accepted.iter().map(|(value, _)| *value).collect();
    assert_eq!(base50::encode_all(&values).unwrap(), ["00000000", "}}}}}}}}"]);
    for value in [CODE_VALUES, u64::MAX] {
        let message = format!("too big for 8 symbols: '{value}'");
        for error in [
            base50::encode(value).unwrap_err(),
            Code::try_from(value).unwrap_err(),
            base50::encode_all(&[1, 2, value]).unwrap_err(),
        ] {
            assert_eq!((error.status(), error.to_string()), (Status::TooBig, message.clone()));
        }
        assert_eq!(base50::encode_all(&[1, 2, value]).unwrap_err().index(), Some(2));
        assert_eq!(base50::encode(value).unwrap_err().index(), None);
    }
    assert_eq!(base50::decode("100000000").unwrap_err().status(), Status::TooBig);
}

#[test]
fn empty_slices() {
    assert_eq!(base50::encode_all(&[]).unwrap(), Vec::<String>::new());
    assert_eq!(base50::decode_all::<&str>(&[]).unwrap(), Vec::<u64>::new());
}

// Enough values and codes for many calls, with a code longer than a whole call's slots among them.
#[test]
fn slices_over_several_calls() {
    let values: Vec<u64> = (0..150_000u64).map(|i| i * 130_208_333 % CODE_VALUES).collect();
    let mut too_big = values.clone();
    too_big[140_001] = CODE_VALUES;
    too_big[140_002] = u64::MAX;
    let error = base50::encode_all(&too_big).unwrap_err();
    assert_eq!((error.index(), error.to_string()), (Some(140_001), format!("too big for 8 symbols: '{CODE_VALUES}'")));
    let mut codes = base50::encode_all(&values).unwrap();
    assert_eq!(codes[149_999], base50::encode(values[149_999]).unwrap());
    let long = format!("{}HZ", "0".repeat(100_000));
    codes[100_000] = long;
    let mut expected = values;
    expected[100_000] = 885;
    assert_eq!(base50::decode_all(&codes).unwrap(), expected);
    // The first refused code's index counts from the slice's start, in a later call too.
    codes[120_001] = "0 0".to_string();
    codes[140_000] = "hz".to_string();
    let error = base50::decode_all(&codes).unwrap_err();
    assert_eq!((error.index(), error.to_string()), (Some(120_001), "not a code: '0 0'".to_string()));
    let values = base50::decode_all(&codes[..120_001]).unwrap();
    assert_eq!(values.len(), 120_001);
}

// A NUL would end a fixed-width slot: a code holding one is refused as decode refuses it, never
// read as the code before it.
#[test]
fn codes_holding_a_nul() {
    for code in ["HZ\0", "\0HZ", "H\0Z", "\0"] {
        let single = base50::decode(code).unwrap_err();
        let error = base50::decode_all(&["0}", "HZ", code, "0"]).unwrap_err();
        assert_eq!((error.index(), error.status()), (Some(2), Status::NotACode), "{code:?}");
        assert_eq!(error.to_string(), single.to_string());
        assert!(!base50::is_code(code));
    }
    // Refused codes before it are named first; accepted ones after it still convert.
    assert_eq!(base50::decode_all(&["hz", "HZ\0"]).unwrap_err().index(), Some(0));
    let error = base50::decode_all(&["HZ", "HZ\0", "hz"]).unwrap_err();
    assert_eq!(error.index(), Some(1));
    assert_eq!(base50::decode_all(&["", "HZ"]).unwrap_err().to_string(), "not a code: ''");
}

#[test]
fn codes_as_keys() {
    let codes: Vec<Code> = ["}}}}}}}}", "HZ", "0", "000000I0"].iter().map(|code| code.parse().unwrap()).collect();
    let ordered: Vec<u64> = codes.iter().copied().collect::<BTreeSet<Code>>().into_iter().map(u64::from).collect();
    assert_eq!(ordered, [0, 885, 900, CODE_VALUES - 1]);
    let set: HashSet<Code> = codes.iter().copied().collect();
    assert!(set.contains(&Code::try_from(885).unwrap()));
    assert!(set.contains(&" 000000HZ\t".parse().unwrap()));
    assert_eq!(format!("[{:>10}]", Code::try_from(885).unwrap()), "[  000000HZ]");
}

#[test]
fn status_names() {
    let names = [
        (Status::NotANumber, "not_a_number"),
        (Status::NotACode, "not_a_code"),
        (Status::TooBig, "too_big"),
        (Status::Overflow, "overflow"),
        (Status::InvalidOperation, "invalid_operation"),
        (Status::Unknown(99), "unknown"),
    ];
    for (status, name) in names {
        assert_eq!((status.name(), status.to_string()), (name, name.to_string()));
    }
}

#[test]
fn errors_travel_as_rust_errors() {
    fn assert_send_sync<T: Send + Sync + 'static>() {}
    assert_send_sync::<Error>();
    assert_send_sync::<Code>();
    assert_send_sync::<Status>();
    let boxed: Box<dyn std::error::Error + Send + Sync> = Box::new(base50::decode("hz").unwrap_err());
    assert_eq!(boxed.to_string(), "not a code: 'hz'");
    let from_thread = thread::spawn(|| base50::encode_text("12a")).join().unwrap().unwrap_err();
    assert_eq!(from_thread.to_string(), "not a decimal number: '12a'");
}

// Each thread converts its own values both ways, one by one and as slices, at the same time as
// the others, and must get what one thread alone gets.
#[test]
fn many_threads_at_once() {
    let threads = 8;
    let values: Vec<Vec<u64>> =
        (0..threads).map(|t| (0..10_000u64).map(|i| (i * 7_919 + t * 1_000_003) * 48_271 % CODE_VALUES).collect()).collect();
    let expected: Vec<Vec<String>> =
        values.iter().map(|slice| slice.iter().map(|&v| base50::encode(v).unwrap()).collect()).collect();
    let barrier = std::sync::Barrier::new(threads as usize);
    thread::scope(|scope| {
        for (slice, codes) in values.iter().zip(&expected) {
            let barrier = &barrier;
            scope.spawn(move || {
                barrier.wait();
                for round in 0..3 {
                    assert_eq!(&base50::encode_all(slice).unwrap(), codes, "round {round}");
                    assert_eq!(&base50::decode_all(codes).unwrap(), slice, "round {round}");
                    for (value, code) in slice.iter().zip(codes).step_by(97) {
                        assert_eq!(&base50::encode(*value).unwrap(), code);
                        assert_eq!(base50::decode(code).unwrap(), *value);
                        assert_eq!(base50::decode(&format!("{code}h")).unwrap_err().status(), Status::NotACode);
                    }
                }
            });
        }
    });
}
