# SPDX-License-Identifier: MIT
"""The package's rules case by case: exact and total rules, both error modes, the types it takes
and refuses, and its errors crossing a pickle."""

from __future__ import annotations

import importlib.metadata
import io
import pickle
import re
from dataclasses import dataclass
from pathlib import Path
from typing import Any, Callable, Optional

import numpy as np
import pandas as pd
import pytest

import base50

TOP = 50**8 - 1


@dataclass(frozen=True)
class Case:
    item: Any
    result: Any  # the result, or None where the item is refused
    reason: Optional[str] = None
    message: Optional[str] = None  # base50-cli's message for it


ENCODE_CASES = [
    Case(885, "000000HZ"),
    Case(123456789, "000J@WZœ"),
    Case(0, "00000000"),
    Case(TOP, "}}}}}}}}"),
    Case(np.int16(49), "0000000}"),
    Case(np.uint64(TOP), "}}}}}}}}"),
    Case("885", "000000HZ"),
    Case(" \t885\t ", "000000HZ"),
    Case("0" * 30 + "885", "000000HZ"),
    Case(np.str_("1996"), "000000œ«"),
    Case("12a", None, "not_a_number", "not a decimal number: '12a'"),
    Case("", None, "not_a_number", "not a decimal number: ''"),
    Case("  1 2", None, "not_a_number", "not a decimal number: '1 2'"),
    Case("١٢٣", None, "not_a_number", "not a decimal number: '١٢٣'"),
    Case("+5", None, "not_a_number", "not a decimal number: '+5'"),
    Case("885\n", None, "not_a_number", "not a decimal number: '885?'"),
    Case("88\r5", None, "not_a_number", "not a decimal number: '88?5'"),
    Case(-1, None, "not_a_number", "not a decimal number: '-1'"),
    Case(np.int8(-128), None, "not_a_number", "not a decimal number: '-128'"),
    Case(TOP + 1, None, "too_big", "too big for 8 symbols: '39062500000000'"),
    Case(2**64, None, "too_big", "too big for 8 symbols: '18446744073709551616'"),
    Case("7" * 50, None, "too_big", f"too big for 8 symbols: '{'7' * 40}'..."),
    Case(b" 885", "000000HZ"),
    # A whole float converts as pandas casts it to an integer; a fraction or an infinity is refused.
    Case(885.0, "000000HZ"),
    Case(np.float32(49), "0000000}"),
    Case(float(TOP), "}}}}}}}}"),
    Case(np.float32(1.5), None, "not_a_number", "not a decimal number: '1.5'"),
    Case(float("inf"), None, "not_a_number", "not a decimal number: 'inf'"),
    Case(-1.0, None, "not_a_number", "not a decimal number: '-1'"),
    Case(1e20, None, "too_big", "too big for 8 symbols: '100000000000000000000'"),
    Case(True, None, "not_a_number", "not a decimal number: 'True'"),
    Case(np.bool_(False), None, "not_a_number", "not a decimal number: 'False'"),
    Case(None, None, "not_a_number", "not a decimal number: ''"),
    Case(float("nan"), None, "not_a_number", "not a decimal number: ''"),
    Case(b"1\xed\xa0\x802", None, "not_a_number", "not a decimal number: '1???2'"),
]

DECODE_CASES = [
    Case("000000HZ", 885),
    Case("HZ", 885),
    Case(" HZ\t", 885),
    Case("000J@WZœ", 123456789),
    Case("œ«", 1996),
    Case("}}}}}}}}", TOP),
    Case("0" * 20 + "}}}}}}}}", TOP),
    Case("hz", None, "not_a_code", "not a code: 'hz'"),
    Case("", None, "not_a_code", "not a code: ''"),
    Case("H Z", None, "not_a_code", "not a code: 'H Z'"),
    Case("HZ\x01", None, "not_a_code", "not a code: 'HZ?'"),
    Case("HZ\r", None, "not_a_code", "not a code: 'HZ?'"),
    Case("\nHZ", None, "not_a_code", "not a code: '?HZ'"),
    Case("100000000", None, "too_big", "too big for 8 symbols: '100000000'"),
    Case(b"000J@WZ\xc5\x93", 123456789),
    # Overlong UTF-8: the message quotes each byte as '?', and is still a Base50Error.
    Case(b"HZ\xc0\xaf", None, "not_a_code", "not a code: 'HZ??'"),
    # A surrogate's bytes are no UTF-8 character either.
    Case(b"1\xed\xa0\x802", None, "not_a_code", "not a code: '1???2'"),
    Case(1.5, None, "not_a_code", "not a code: '1.5'"),
    Case(885.0, None, "not_a_code", "not a code: '885.0'"),
    Case(None, None, "not_a_code", "not a code: ''"),
    Case(float("nan"), None, "not_a_code", "not a code: ''"),
    # A numpy U8 slot's U+009C is no symbol, though its low byte is œ's in Windows-1252.
    Case("0000000\u009c", None, "not_a_code", "not a code: '0000000\u009c'"),
]

CONVERSIONS = [(base50.encode, case) for case in ENCODE_CASES] + [(base50.decode, case) for case in DECODE_CASES]


def case_id(value: Any) -> str:
    return value.__name__ if callable(value) else repr(value.item)[:30]


@pytest.mark.parametrize("convert, case", CONVERSIONS, ids=case_id)
def test_scalar(convert: Callable[..., Any], case: Case) -> None:
    assert convert(case.item, errors="coerce") == case.result
    if case.result is not None:
        result = convert(case.item)
        assert result == case.result and type(result) is type(case.result)
        return
    with pytest.raises(base50.Base50Error) as caught:
        convert(case.item)
    error = caught.value
    assert isinstance(error, ValueError)
    assert (str(error), error.index, error.reason) == (case.message, None, case.reason)
    assert error.item is case.item


@pytest.mark.parametrize("convert, case", CONVERSIONS, ids=case_id)
def test_in_a_column(convert: Callable[..., Any], case: Case) -> None:
    """The case as the fourth item of a list and of a Series, after items that convert."""
    first = [885, 49, 1] if convert is base50.encode else ["HZ", "0}", "1"]
    items = first + [case.item]
    coerced = convert(items, errors="coerce")
    assert isinstance(coerced, np.ma.MaskedArray)
    assert coerced.tolist()[3] == case.result
    series = pd.Series(items, dtype=object, index=list("abcd"), name="n")
    coerced_series = convert(series, errors="coerce")
    assert (coerced_series["d"] is pd.NA) if case.result is None else (coerced_series["d"] == case.result)
    if case.result is not None:
        assert convert(items)[3] == case.result
        assert convert(series)["d"] == case.result
        return
    for column in (items, series):
        with pytest.raises(base50.Base50Error) as caught:
            convert(column)
        error = caught.value
        assert (str(error), error.index, error.reason) == (f"item 4: {case.message}", 3, case.reason)
        assert error.item is case.item or error.item == case.item


def test_the_issue_examples() -> None:
    assert base50.encode(885) == "000000HZ"
    assert base50.encode(123456789) == "000J@WZœ"
    with pytest.raises(base50.Base50Error, match=re.escape("item 4: not a decimal number: '12a'")) as caught:
        base50.encode(["1", "2", "3", "12a"])
    assert caught.value.index == 3


@pytest.mark.parametrize("dtype", ["int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64"])
def test_every_integer_dtype(dtype: str) -> None:
    info = np.iinfo(dtype)
    values = np.array([info.min, 0, 49, info.max], dtype=dtype)
    expected = [base50.encode(int(value), errors="coerce") for value in values]
    coerced = base50.encode(values, errors="coerce")
    assert coerced.dtype == np.dtype("<U8")
    assert coerced.tolist() == expected
    assert base50.encode(values[1:3]).tolist() == ["00000000", "0000000}"]


def test_masked_entries_are_missing() -> None:
    codes = np.ma.MaskedArray(["HZ", "0}", "1"], mask=[False, True, False])  # a code under the mask
    assert base50.decode(codes, errors="coerce").tolist() == [885, None, 1]
    with pytest.raises(base50.Base50Error) as caught:
        base50.decode(codes)
    assert (str(caught.value), caught.value.index, caught.value.item) == ("item 2: not a code: ''", 1, np.ma.masked)
    assert base50.decode(base50.encode([885, -1, 49], errors="coerce"), errors="coerce").tolist() == [885, None, 49]


def test_column_results_types() -> None:
    codes = base50.encode([885, "49"])
    assert codes.dtype == np.dtype("<U8") and codes.tolist() == ["000000HZ", "0000000}"]
    values = base50.decode(codes)
    assert values.dtype == np.uint64 and values.tolist() == [885, 49]
    assert base50.encode([]).shape == (0,) and base50.decode(np.array([], dtype=str)).dtype == np.uint64
    masked = base50.decode(["HZ", "hz"], errors="coerce")
    assert masked.mask.tolist() == [False, True] and masked.dtype == np.uint64


TOTAL_CASES = [
    (base50.encode_number_text, "885", "000000HZ"),
    (base50.encode_number_text, "12a", "00000000"),
    (base50.encode_number_text, "", "00000000"),
    (base50.encode_number_text, str(50**8 + 885), "000000HZ"),  # the last eight symbols
    (base50.decode_code_text, "000000HZ", "885"),
    (base50.decode_code_text, "000000hz", "-1"),
    (base50.decode_code_text, "1" + "0" * 22, " 2.4E+0037"),
]


@pytest.mark.parametrize("convert, text, result", TOTAL_CASES, ids=lambda value: repr(value)[:20])
def test_total_rules(convert: Callable[[str], str], text: str, result: str) -> None:
    assert convert(text) == result


def test_total_rules_refuse_overflow_only() -> None:
    with pytest.raises(base50.Base50Error, match="^Floating point overflow$") as caught:
        base50.encode_number_text("9" * 400)
    assert (caught.value.reason, caught.value.index, caught.value.item) == ("overflow", None, "9" * 400)


WRONG_TYPES = [
    (base50.encode, {"a": 1}, "not dict"),
    (base50.encode, np.array([True]), "column of bool"),
    (base50.encode, np.zeros((2, 2), dtype=np.int64), "2 dimensions"),
    (base50.encode, [885, {"a": 1}], "^item 2: .* not dict"),
    (base50.decode, 885, "not int"),
    (base50.decode, np.array([885]), "column of int64"),
    (base50.decode, np.array([1.5]), "column of float64"),
    (base50.decode, ["HZ", 885], "^item 2: .* not int"),
    (base50.encode_number_text, 885, "not int"),
]


@pytest.mark.parametrize("convert, item, message", WRONG_TYPES, ids=lambda value: repr(value)[:30])
def test_wrong_types(convert: Callable[..., Any], item: Any, message: str) -> None:
    with pytest.raises(TypeError, match=message):
        convert(item)


# Float columns, as pandas reads a CSV column of whole numbers with a blank cell: whole values
# convert, NaN is a missing value, a fraction or an infinity is refused; (column, coerced, error).
FLOAT_COLUMNS = [
    (np.array([885.0, 49.0]), ["000000HZ", "0000000}"], None),
    (np.array([885.0, np.nan, 49.0]), ["000000HZ", None, "0000000}"], "item 2: not a decimal number: ''"),
    (np.array([885.0, 1.5]), ["000000HZ", None], "item 2: not a decimal number: '1.5'"),
    (np.array([-np.inf, 885.0]), [None, "000000HZ"], "item 1: not a decimal number: '-inf'"),
    (np.array([49.0, -1.0]), ["0000000}", None], "item 2: not a decimal number: '-1'"),
    (np.array([TOP, TOP + 1], dtype=np.float64), ["}}}}}}}}", None], "item 2: too big for 8 symbols: '39062500000000'"),
    (np.array([2.0**70]), [None], "item 1: too big for 8 symbols: '1180591620717411303424'"),
    (np.array([1.0, 1.5], dtype=np.float32)[::-1], [None, "00000001"], "item 1: not a decimal number: '1.5'"),
    (np.array([885.0, 49.0], dtype=">f8"), ["000000HZ", "0000000}"], None),
]


@pytest.mark.parametrize("column, coerced, error", FLOAT_COLUMNS, ids=lambda value: repr(value)[:40])
def test_float_columns(column: np.ndarray, coerced: list[Any], error: Optional[str]) -> None:
    assert base50.encode(column, errors="coerce").tolist() == coerced
    assert base50.encode(list(column), errors="coerce").tolist() == coerced
    if error is None:
        assert base50.encode(column).tolist() == coerced
        return
    with pytest.raises(base50.Base50Error, match=f"^{re.escape(error)}$"):
        base50.encode(column)


def test_a_csv_column_of_whole_numbers_with_a_blank_cell() -> None:
    frame = pd.read_csv(io.StringIO("n,name\n885,a\n,b\n49,c\n"), index_col="name")
    assert frame["n"].dtype == np.float64
    coerced = base50.encode(frame["n"], errors="coerce")
    assert coerced.index.tolist() == ["a", "b", "c"]
    assert coerced.tolist() == ["000000HZ", pd.NA, "0000000}"]
    with pytest.raises(base50.Base50Error) as caught:
        base50.encode(frame["n"])
    assert (str(caught.value), caught.value.index, caught.value.reason) == (
        "item 2: not a decimal number: ''", 1, "not_a_number")
    assert base50.encode(frame["n"].astype("Float64"), errors="coerce").tolist() == coerced.tolist()


def test_errors_argument() -> None:
    with pytest.raises(ValueError, match="errors must be"):
        base50.encode(885, errors="ignore")


def test_pickle_round_trip() -> None:
    with pytest.raises(base50.Base50Error) as caught:
        base50.encode(["885", "12a"])
    error = pickle.loads(pickle.dumps(caught.value))
    assert type(error) is base50.Base50Error
    assert (str(error), error.index, error.item, error.reason) == (
        "item 2: not a decimal number: '12a'", 1, "12a", "not_a_number")
    for function in (base50.encode, base50.decode, base50.encode_number_text, base50.decode_code_text):
        assert pickle.loads(pickle.dumps(function)) is function


def test_version_is_the_projects() -> None:
    version = (Path(__file__).resolve().parents[2] / "VERSION").read_text().strip()
    assert base50.__version__ == version
    assert importlib.metadata.version("base50") == base50.__version__


# Sizes at the edges: (conversion, argument, coerced result, message of the refusal raised or None);
# an argument of 100 MB is made by a function, when its case runs.
BIG = 100_000_000
SIZES = [
    (base50.encode, [], [], None),
    (base50.decode, np.array([], dtype="S8"), [], None),
    (base50.encode, ["885"], ["000000HZ"], None),
    (base50.decode, np.array(["HZ"]), [885], None),
    (base50.encode, np.array([885, -1, 49, -1])[::2], ["000000HZ", "0000000}"], None),
    (base50.decode, np.array(["HZ", "x", "0}", "y"])[::-2], [None, None], "item 1: not a code: 'y'"),
    (base50.decode, np.array(["HZ", "x", "0}", "y"])[::2], [885, 49], None),
    (base50.encode, "", None, "not a decimal number: ''"),
    (base50.encode, "7" * 1_000_000, None, f"too big for 8 symbols: '{'7' * 40}'..."),
    (base50.encode, ["0" * 1_000_000 + "885"], ["000000HZ"], None),
    (base50.encode, np.array([b"885", b"7" * 1_000_000]), ["000000HZ", None],
     f"item 2: too big for 8 symbols: '{'7' * 40}'..."),
    (base50.decode, lambda: "h" * BIG, None, f"not a code: '{'h' * 40}'..."),
    (base50.decode, lambda: np.array([b"HZ", b"0" * BIG + b"}"]), [885, 49], None),
]


@pytest.mark.parametrize("convert, argument, coerced, message", SIZES, ids=lambda value: repr(value)[:30])
def test_sizes_at_the_edges(convert: Callable[..., Any], argument: Any, coerced: Any, message: Optional[str]) -> None:
    argument = argument() if callable(argument) else argument
    result = convert(argument, errors="coerce")
    assert (result.tolist() if isinstance(result, np.ndarray) else result) == coerced
    if message is None:
        convert(argument)
        return
    with pytest.raises(base50.Base50Error, match=f"^{re.escape(message)}$"):
        convert(argument)


def test_a_series_keeps_its_index_and_counts_items_by_place() -> None:
    series = pd.Series(["885", "12a", "49"], index=[30, 10, 20], name="n").iloc[::2]
    assert base50.encode(series).to_dict() == {30: "000000HZ", 20: "0000000}"}
    refused = pd.Series(["885", "12a"], index=[30, 10])
    with pytest.raises(base50.Base50Error) as caught:
        base50.encode(refused)
    assert (str(caught.value), caught.value.index) == ("item 2: not a decimal number: '12a'", 1)
    assert base50.encode(refused, errors="coerce").index.tolist() == [30, 10]
