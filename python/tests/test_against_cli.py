# SPDX-License-Identifier: MIT
"""Every path of the package against base50-cli on samples of 12,000 items: the same results,
the same refusals, the same messages (base50-cli's "line N" is the package's "item N")."""

from __future__ import annotations

from typing import Any, Callable

import numpy as np
import pandas as pd
import pytest
from conftest import CliRun, code_texts, integers, number_texts

import base50

COUNT = 12_000


@pytest.fixture(scope="module")
def numbers(run_cli: Callable[..., CliRun]) -> tuple[list[str], CliRun]:
    texts = number_texts(COUNT)
    return texts, run_cli("encode", [text.encode() for text in texts])


@pytest.fixture(scope="module")
def codes(run_cli: Callable[..., CliRun]) -> tuple[list[str], CliRun]:
    texts = code_texts(COUNT)
    run = run_cli("decode", [text.encode() for text in texts])
    run.results = [None if result is None else int(result) for result in run.results]
    return texts, run


def as_list(results: Any) -> list[Any]:
    """A column of results as a list, None where an item was refused."""
    if isinstance(results, pd.Series):
        return [None if item is pd.NA else item for item in results.astype(object)]
    return results.tolist()  # a masked entry becomes None


def item_of(column: Any, index: int) -> Any:
    item = column.iloc[index] if isinstance(column, pd.Series) else column[index]
    return item.item() if isinstance(item, np.generic) else item


def check_refusal(error: base50.Base50Error, cli: CliRun, column: Any, offset: int = 0) -> None:
    """The first refused item: its place, the item, and base50-cli's message for it."""
    line = min(number for number in cli.messages if number > offset)
    index = line - 1 - offset
    assert str(error) == f"item {index + 1}: {cli.messages[line]}"
    assert error.index == index
    expected = item_of(column, index)
    assert error.item is expected or error.item == expected
    assert error.reason in ("not_a_number", "not_a_code", "too_big")


def check_column(convert: Callable[..., Any], column: Any, texts: list[Any], cli: CliRun,
                 make: Callable[[list[Any]], Any]) -> None:
    """A column converted with errors="coerce" gives base50-cli's results; with errors="raise"
    it refuses its first refused item as base50-cli does, also starting at later ones; and the
    items base50-cli converts convert alone."""
    assert as_list(convert(column, errors="coerce")) == cli.results
    with pytest.raises(base50.Base50Error) as caught:
        convert(column)
    check_refusal(caught.value, cli, column)
    refused_lines = sorted(cli.messages)
    for line in refused_lines[1:: max(1, len(refused_lines) // 25)]:
        rest = make(texts[line - 1:])
        with pytest.raises(base50.Base50Error) as caught:
            convert(rest)
        check_refusal(caught.value, cli, rest, offset=line - 1)
    kept = [index for index, result in enumerate(cli.results) if result is not None]
    assert as_list(convert(make([texts[index] for index in kept]))) == [cli.results[index] for index in kept]


def test_samples_hold_both_kinds(numbers: tuple[list[str], CliRun], codes: tuple[list[str], CliRun]) -> None:
    for _, cli in (numbers, codes):
        assert COUNT // 20 < len(cli.messages) < COUNT // 2


def test_scalars_as_cli(numbers: tuple[list[str], CliRun], codes: tuple[list[str], CliRun]) -> None:
    for convert, (texts, cli) in ((base50.encode, numbers), (base50.decode, codes)):
        for index, text in enumerate(texts):
            expected = cli.results[index]
            assert convert(text, errors="coerce") == expected, text
            if expected is not None:
                assert convert(text) == expected
                continue
            with pytest.raises(base50.Base50Error) as caught:
                convert(text)
            assert (str(caught.value), caught.value.index, caught.value.item) == (cli.messages[index + 1], None, text)


TEXT_COLUMNS: dict[str, Callable[[list[str]], Any]] = {
    "list": list,
    "tuple": tuple,
    "numpy str": np.array,
    "numpy bytes (UTF-8)": lambda texts: np.array([text.encode() for text in texts]),
    "numpy object": lambda texts: np.array(texts, dtype=object),
    "Series of object": lambda texts: pd.Series(texts, index=np.arange(len(texts)) * 2, name="items"),
    "Series of string": lambda texts: pd.Series(texts, dtype="string"),
}


@pytest.mark.parametrize("make", TEXT_COLUMNS.values(), ids=TEXT_COLUMNS.keys())
def test_text_columns_as_cli(
    make: Callable[[list[str]], Any], numbers: tuple[list[str], CliRun], codes: tuple[list[str], CliRun]
) -> None:
    for convert, (texts, cli) in ((base50.encode, numbers), (base50.decode, codes)):
        check_column(convert, make(texts), texts, cli, make)


def test_series_keep_index_and_name(numbers: tuple[list[str], CliRun]) -> None:
    texts, cli = numbers
    series = pd.Series(texts, index=pd.Index(np.arange(COUNT)[::-1], name="row"), name="number")
    kept = series[[result is not None for result in cli.results]]
    for convert, column in ((base50.encode, kept), (base50.encode, series), (base50.decode, base50.encode(kept))):
        for errors in ("raise", "coerce") if column is not series else ("coerce",):
            result = convert(column, errors=errors)
            assert result.index.equals(column.index) and result.name == "number"
    assert base50.encode(kept).dtype == object and base50.encode(series, errors="coerce").dtype == "string"
    assert base50.decode(base50.encode(kept)).dtype == np.uint64
    assert base50.decode(base50.encode(series, errors="coerce"), errors="coerce").dtype == "UInt64"


INTEGER_COLUMNS: dict[str, tuple[int, int, Callable[[list[int]], Any]]] = {
    "list of int": (-(2**70), 2**70, list),
    "numpy int64": (-(2**63), 2**63, lambda values: np.array(values, dtype=np.int64)),
    "numpy uint64": (0, 2**64, lambda values: np.array(values, dtype=np.uint64)),
    "numpy big-endian int64": (-(2**63), 2**63, lambda values: np.array(values, dtype=">i8")),
    "numpy int64, every other item": (-(2**63), 2**63, lambda values: np.repeat(np.array(values, dtype=np.int64), 2)[::2]),
    "Series of int64": (-(2**63), 2**63, lambda values: pd.Series(values, dtype=np.int64)),
    "Series of UInt64 with <NA>": (0, 2**64, lambda values: pd.Series(
        [None if value % 7 == 0 else value for value in values], dtype="UInt64")),
}


@pytest.mark.parametrize("low, high, make", INTEGER_COLUMNS.values(), ids=INTEGER_COLUMNS.keys())
def test_integer_columns_as_cli(
    low: int, high: int, make: Callable[[list[int]], Any], run_cli: Callable[..., CliRun]
) -> None:
    values = integers(COUNT, low, high)
    column = make(values)
    # A missing item is refused as an empty one.
    items = [b"" if item_of(column, index) is pd.NA else str(item_of(column, index)).encode() for index in range(COUNT)]
    cli = run_cli("encode", items)
    check_column(base50.encode, column, values, cli, lambda rest: make(rest))


def test_bytes_not_utf8_as_cli(run_cli: Callable[..., CliRun]) -> None:
    items = [b"885", b"\xff1", b"1\xc3", b"\xc5\x93", b"HZ", b"\x9c", b"0}" + b"\xab", b"\xc3\xa9" * 30]
    for verb, convert in (("encode", base50.encode), ("decode", base50.decode)):
        cli = run_cli(verb, items)
        if verb == "decode":
            cli.results = [None if result is None else int(result) for result in cli.results]
        assert as_list(convert(np.array(items), errors="coerce")) == cli.results
        for index, item in enumerate(items):
            if cli.results[index] is None:
                with pytest.raises(base50.Base50Error) as caught:
                    convert(np.array(items[index:]))
                assert str(caught.value) == f"item 1: {cli.messages[index + 1]}"


def test_trailing_nul_in_a_list_as_cli(run_cli: Callable[..., CliRun]) -> None:
    # numpy drops a str's trailing NULs; a list's items are converted whole all the same.
    items = ["885\x00", "HZ\x00", "\x00", "885"]
    for verb, convert in (("encode", base50.encode), ("decode", base50.decode)):
        cli = run_cli(verb, [item.encode() for item in items])
        results = as_list(convert(items, errors="coerce"))
        assert [result is None for result in results] == [result is None for result in cli.results]
        with pytest.raises(base50.Base50Error) as caught:
            convert(items)
        assert str(caught.value) == f"item 1: {cli.messages[1]}"
