# SPDX-License-Identifier: MIT
"""A small program on base50's types; `mypy --strict` checks it clean (python/tests/test_typing.py)."""

from __future__ import annotations

from typing import Any

import numpy as np
import numpy.typing as npt

import base50


def codes_of(numbers: npt.NDArray[np.uint64]) -> list[str]:
    codes: npt.NDArray[np.str_] = base50.encode(numbers)
    return [str(code) for code in codes]


def number_or_none(code: str) -> int | None:
    return base50.decode(code, errors="coerce")


def refusal(text: str) -> str:
    try:
        return base50.encode(text)
    except base50.Base50Error as error:
        where = "" if error.index is None else f" at {error.index}"
        return f"{error.reason}{where}: {error}"


def main() -> None:
    numbers = np.array([885, 123456789], dtype=np.uint64)
    print(codes_of(numbers))
    print(number_or_none("000000HZ"), number_or_none("hz"))
    print(refusal("12a"))
    values: npt.NDArray[np.uint64] = base50.decode(["HZ", "0}"])
    masked: np.ma.MaskedArray[Any, np.dtype[np.str_]] = base50.encode(["885", "12a"], errors="coerce")
    print(values.tolist(), masked, base50.encode_number_text("12a"), base50.__version__)


if __name__ == "__main__":
    main()
