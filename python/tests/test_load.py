# SPDX-License-Identifier: MIT
"""Columns converted as servers and notebooks convert them: several threads at once give what one
thread gives, and a thread doing no conversion keeps running while a column converts."""

from __future__ import annotations

import threading
import time
from concurrent.futures import ThreadPoolExecutor
from typing import Any, Callable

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
    name: str, convert: Callable[[Any], Any], column: np.ndarray
) -> None:
    """A thread that only counts goes on counting while the column converts: the conversion lets
    the GIL go. Holding it, the count moves at most once in a switch interval."""
    ticks = 0
    running = True

    def count() -> None:
        nonlocal ticks
        while running:
            ticks += 1
            time.sleep(0.0001)  # lets the GIL go on every tick

    counter = threading.Thread(target=count)
    counter.start()
    try:
        time.sleep(0.01)
        before = ticks
        result = convert(column)
        during = ticks - before
    finally:
        running = False
        counter.join()
    assert len(result) == len(column)
    assert during >= 20, f"{name}: the other thread ticked {during} times while {len(column)} items converted"
