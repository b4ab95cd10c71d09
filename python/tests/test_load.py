# SPDX-License-Identifier: MIT
"""Columns converted as servers and notebooks convert them: several threads at once give what one
thread gives, and a thread doing no conversion keeps running while a column converts."""

from __future__ import annotations

import itertools
import random
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from typing import Any, Callable, Optional

import numpy as np
import pytest

import base50

ITEMS = 500_000
rng = np.random.default_rng(50)
NUMBERS = rng.integers(0, 50**8, ITEMS, dtype=np.int64)
NUMBER_TEXTS = NUMBERS.astype(str)
CODES = base50.encode(NUMBERS)

# (name, conversion, column): every column path, both directions; the str column of numbers has
# three million items, as a notebook's column has.
PATHS = [
    ("encode int64", base50.encode, NUMBERS),
    ("encode float64", base50.encode, NUMBERS.astype(np.float64)),
    ("encode str", base50.encode, np.tile(NUMBER_TEXTS, 6)),
    ("encode bytes", base50.encode, NUMBER_TEXTS.astype(np.bytes_)),
    ("encode objects", base50.encode, NUMBER_TEXTS.astype(object)),
    ("decode str", base50.decode, CODES),
    ("decode bytes", base50.decode, np.array([code.encode() for code in CODES.tolist()])),
    ("decode objects", base50.decode, CODES.astype(object)),
]


def same(first: Any, second: Any) -> bool:
    return bool(np.array_equal(first, second))


def test_threads_at_once_give_one_threads_results() -> None:
    """Every path converted by four threads at once, each twice, against one thread's results."""
    alone = [convert(column[:50_000]) for _, convert, column in PATHS]
    work = [(index, convert, column[:50_000]) for index, (_, convert, column) in enumerate(PATHS)] * 4
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda job: (job[0], job[1](job[2])), work))
    for index, result in results:
        assert same(result, alone[index]), PATHS[index][0]
    assert same(base50.decode(alone[0]), NUMBERS[:50_000])


@pytest.mark.parametrize("name, convert, column", PATHS, ids=[path[0] for path in PATHS])
def test_a_thread_keeps_running_while_a_column_converts(
    name: str, convert: Callable[..., Any], column: np.ndarray, monkeypatch: pytest.MonkeyPatch
) -> None:
    """Another thread runs Python code while the native module converts the column: the
    conversion lets the GIL go. The native column functions are wrapped so that, while one is
    called, the other thread writes "0" over the first and the last item of the array it reads,
    both at once. A result that shows the last "0" and not the first shows a write made after
    the conversion read the first item and before it read the last. A call that held the GIL
    while it converted could be reached by the other thread only before it read anything or
    after it read everything (the wrapper puts the items back after the call), so its result
    never shows that. The other thread writes once in each call, at a moment drawn between the
    call's start and the last call's length: a conversion that lets the GIL go still sets up
    for a while before it reads the first item, so writing as soon as it can would mostly come
    too early. Conversions repeat until one shows the write, whatever the machine's pace, up to
    a deadline that only a conversion holding the GIL reaches."""
    expected = convert(column)
    reading: Optional[tuple[int, float, np.ndarray]] = None  # a native call's number, start and array
    last_length = 0.0  # how long the last native call took, in seconds
    calls = itertools.count()

    def marked(native: Callable[[np.ndarray], Any]) -> Callable[[np.ndarray], Any]:
        def call(items: np.ndarray) -> Any:
            nonlocal reading, last_length
            ends = items[[0, -1]].copy()
            start = time.monotonic()
            reading = (next(calls), start, items)
            try:
                return native(items)
            finally:
                reading = None
                last_length = time.monotonic() - start
                items[[0, -1]] = ends

        return call

    for direction in ("_ENCODING", "_DECODING"):
        native = getattr(base50, direction)
        values = native.values and marked(native.values)
        monkeypatch.setattr(base50, direction, native._replace(texts=marked(native.texts), values=values))

    stop = threading.Event()

    def write_zeros() -> None:
        moments = random.Random(50)
        planned, wait = -1, 0.0  # the call a write is planned for, and how long after its start
        written = -1  # the last call written in
        while not stop.is_set():
            now = reading
            if now is not None and now[0] != written:
                number, start, items = now
                if number != planned:
                    planned, wait = number, moments.uniform(0, last_length)
                if time.monotonic() - start >= wait:
                    items[[0, -1]] = {"U": "0", "S": b"0"}.get(items.dtype.kind, 0)
                    written = number
            time.sleep(0.0001)  # lets the GIL go

    def changed(result: Any, index: int) -> bool:
        return bool(np.ma.getmaskarray(result)[index]) or bool(np.ma.getdata(result)[index] != expected[index])

    writer = threading.Thread(target=write_zeros)
    writer.start()
    deadline = time.monotonic() + 60
    conversions = 0
    shown = False
    try:
        while not shown and time.monotonic() < deadline:
            result = convert(column, errors="coerce")
            conversions += 1
            assert len(result) == len(column)
            shown = changed(result, -1) and not changed(result, 0)
    finally:
        stop.set()
        writer.join()
    assert shown, f"{name}: no other thread ran during {conversions} conversions of {len(column)} items"
    assert same(convert(column), expected)  # the column is as it was
