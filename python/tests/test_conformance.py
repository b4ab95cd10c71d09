# SPDX-License-Identifier: MIT
"""The format's conformance cases (conversion/tests/conformance.jsonl), those in UTF-8: the exact
rules through encode and decode, the total rules through encode_number_text and decode_code_text."""

from __future__ import annotations

import json
from pathlib import Path
from typing import Any

import pytest

import base50

CASES_FILE = Path(__file__).resolve().parents[2] / "conversion" / "tests" / "conformance.jsonl"
CASES = [json.loads(line) for line in CASES_FILE.read_text(encoding="utf-8").splitlines()]


def input_of(case: dict[str, Any]) -> Any:
    """A case's input: a value, a text, or a text given as pieces repeated."""
    item = case["input"]
    return "".join(text * count for text, count in item) if isinstance(item, list) else item


CONVERSIONS = {
    ("exact", "encode"): base50.encode,
    ("exact", "decode"): base50.decode,
    ("total", "encode"): base50.encode_number_text,
    ("total", "decode"): base50.decode_code_text,
}


@pytest.mark.parametrize("case", [case for case in CASES if case["encoding"] == "utf-8"], ids=lambda case: repr(case)[:60])
def test_conformance(case: dict[str, Any]) -> None:
    convert = CONVERSIONS[case["rules"], case["direction"]]
    item = input_of(case)
    if case["rules"] == "total" and not isinstance(item, str):
        item = str(item)
    if "result" in case:
        assert str(convert(item)) == case["result"]
        return
    with pytest.raises(base50.Base50Error) as caught:
        convert(item)
    assert (str(caught.value), caught.value.reason) == (case["message"], case["status"])
