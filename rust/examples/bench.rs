// A column of 10 million values both ways, through the crate and through Rust's own hexadecimal
// formatting and parsing of the same column, each job timed in interleaved rounds:
//   cargo run --release --offline --example bench [-- VALUES ROUNDS]
// Each job's time is the thread's time on a processor (Linux's schedstat), which a machine
// shared with other work leaves as it is, and its wall time beside it.
use std::time::{Duration, Instant};

const CODE_VALUES: u64 = 39_062_500_000_000; // 50^8

fn main() {
    let mut args = std::env::args().skip(1).map(|arg| arg.parse::<usize>().expect("VALUES ROUNDS: whole numbers"));
    let count = args.next().unwrap_or(10_000_000);
    let rounds = args.next().unwrap_or(5);
    // Values over the whole range of codes, in no order.
    let values: Vec<u64> = (0..count as u64).map(|i| i.wrapping_mul(2_654_435_761) % CODE_VALUES).collect();
    let codes = base50::encode_all(&values).expect("every value has a code");
    let hex: Vec<String> = values.iter().map(|v| format!("{v:x}")).collect();

    type Job<'a> = (&'a str, Box<dyn Fn() -> Times + 'a>);
    let jobs: Vec<Job> = vec![
        ("base50::encode_all(&values)", Box::new(|| timed(|| base50::encode_all(&values).unwrap(), |c| check(c, &codes)))),
        ("format!(\"{:x}\", v) for each value", Box::new(|| timed(|| values.iter().map(|v| format!("{v:x}")).collect::<Vec<_>>(), |h| check(h, &hex)))),
        ("base50::encode(v) for each value", Box::new(|| timed(|| values.iter().map(|&v| base50::encode(v).unwrap()).collect::<Vec<_>>(), |c| check(c, &codes)))),
        ("base50::decode_all(&codes)", Box::new(|| timed(|| base50::decode_all(&codes).unwrap(), |v| check(v, &values)))),
        ("u64::from_str_radix(s, 16) for each text", Box::new(|| timed(|| hex.iter().map(|s| u64::from_str_radix(s, 16).unwrap()).collect::<Vec<_>>(), |v| check(v, &values)))),
        ("base50::decode(s) for each code", Box::new(|| timed(|| codes.iter().map(|s| base50::decode(s).unwrap()).collect::<Vec<_>>(), |v| check(v, &values)))),
    ];
    let mut times: Vec<Vec<Times>> = vec![Vec::new(); jobs.len()];
    for _ in 0..rounds {
        for (job, times) in jobs.iter().zip(&mut times) {
            times.push((job.1)());
        }
    }
    println!("{count} values, {rounds} interleaved rounds, kernel {}, library {}", base50::kernel(), base50::version());
    println!("| job | on a processor, median | best | per value | wall time, median |");
    println!("|---|---|---|---|---|");
    let mut medians = Vec::new();
    for ((name, _), times) in jobs.iter().zip(&mut times) {
        times.sort();
        let median = times[times.len() / 2].processor.as_secs_f64();
        let mut walls: Vec<Duration> = times.iter().map(|t| t.wall).collect();
        walls.sort();
        println!("| `{name}` | {median:.3} s | {:.3} s | {:.1} ns | {:.3} s |", times[0].processor.as_secs_f64(),
                 median * 1e9 / count as f64, walls[walls.len() / 2].as_secs_f64());
        medians.push(median);
    }
    println!("encode_all / format!: {:.2}; decode_all / from_str_radix: {:.2}", medians[0] / medians[1], medians[3] / medians[4]);
}

#[derive(Clone, Copy, PartialEq, Eq, PartialOrd, Ord)]
struct Times {
    processor: Duration,
    wall: Duration,
}

// This thread's time on a processor so far: the first field of /proc/thread-self/schedstat, in
// nanoseconds; the wall clock where there is none.
fn processor_time(wall: Instant) -> Duration {
    std::fs::read_to_string("/proc/thread-self/schedstat")
        .ok()
        .and_then(|text| text.split_whitespace().next()?.parse().ok())
        .map_or_else(|| wall.elapsed(), Duration::from_nanos)
}

// The times of `job` alone: its result is checked, then dropped, after the clocks stop.
fn timed<T>(job: impl Fn() -> T, check: impl Fn(&T)) -> Times {
    let wall = Instant::now();
    let processor = processor_time(wall);
    let result = job();
    let times = Times { processor: processor_time(wall) - processor, wall: wall.elapsed() };
    check(&result);
    times
}

fn check<T: PartialEq + std::fmt::Debug>(got: &[T], expected: &[T]) {
    assert!(got == expected, "a job gave other results than expected");
}
