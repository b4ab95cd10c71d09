# SPDX-License-Identifier: MIT
"""base50: decimal numbers to 8-symbol base-50 codes and back.

    >>> import base50
    >>> base50.encode(885)
    '000000HZ'
    >>> base50.decode("000J@WZœ")
    123456789
    >>> base50.encode(["885", 49])
    array(['000000HZ', '0000000}'], dtype='<U8')

A scalar, a list, a numpy array or a pandas Series; columns convert in the base50 library with
the GIL released. An item that does not convert exactly raises Base50Error with the message
base50-cli prints for it, or becomes a missing value with errors="coerce".
"""

from __future__ import annotations

import numbers
import sys
from typing import Any, Callable, NamedTuple, Optional

import numpy as np

from . import _native

__version__: str = _native.version()
__all__ = ["Base50Error", "decode", "decode_code_text", "encode", "encode_number_text"]


def __dir__() -> list[str]:
    # What a user lists (dir, a notebook's completion): the package's own names, not the modules
    # and typing names it works with.
    return sorted([*__all__, *(name for name in globals() if name.startswith("__") and name.endswith("__"))])


class Base50Error(ValueError):
    """An item the conversion refused, with the message base50-cli prints for it.

    `index` is the item's position in the column, counted from 0 (None for a scalar); `item` is
    the refused value; `reason` is the library's short name for why ("not_a_number",
    "not_a_code", "too_big", "overflow").
    """

    def __init__(self, message: str, index: Optional[int], item: object, reason: str) -> None:
        super().__init__(message)
        self.index = index
        self.item = item
        self.reason = reason

    def __reduce__(self) -> tuple[Any, ...]:
        # Rebuilt whole in another process (pickle, a Dask worker's refusal).
        return (type(self), (str(self), self.index, self.item, self.reason))


def encode(x: Any, *, errors: str = "raise") -> Any:
    """Numbers to codes of 8 symbols, by the exact rules.

    x: an int (0 up to 50**8 - 1), a whole float, or a str or bytes of decimal digits (blanks
    around allowed) gives a str; a list or numpy array (of integers, floats, str, bytes or
    objects) gives a numpy array of str (dtype <U8); a pandas Series gives a Series with the
    same index and name.
    errors: "raise" raises Base50Error for the first item refused; "coerce" gives a missing
    value in its place (None for a scalar, a masked entry of a numpy.ma array, <NA> in a Series).
    A missing value (None, NaN, pandas' NA), a negative number, a float with a fraction, an
    infinity, a bool, or a number of 50**8 or more is refused.

        >>> encode(123456789)
        '000J@WZœ'
        >>> encode(["885", "12a"], errors="coerce").tolist()
        ['000000HZ', None]
    """
    return _convert(x, errors, _ENCODING)


def decode(x: Any, *, errors: str = "raise") -> Any:
    """Codes to numbers, by the exact rules.

    x: a code str or bytes (symbols, blanks around allowed, a value below 50**8) gives an int; a list or
    numpy array (of str, bytes or objects) gives a numpy uint64 array; a pandas Series gives a
    Series with the same index and name. errors: as for encode.

        >>> decode("000000HZ")
        885
    """
    return _convert(x, errors, _DECODING)


def encode_number_text(text: str) -> str:
    """The total rules: any text to a code; text that is not a number gives "00000000".

        >>> encode_number_text("12a")
        '00000000'

    Only a number past the largest double raises Base50Error ("Floating point overflow").
    """
    return _convert_total(text, _native.encode_number_text)


def decode_code_text(text: str) -> str:
    """The total rules: any text to a number's text; text that is not a code gives "-1", a
    long code is rounded as a double.

        >>> decode_code_text("000000hz")
        '-1'
    """
    return _convert_total(text, _native.decode_code_text)


# --- How each direction takes its items -------------------------------------------------------


def _unconvertible_text(item: object) -> Optional[str]:
    """The text the library is given for a value a column may hold that no rule accepts, so that
    it refuses the value with its own message: a missing value (None, NaN, pandas' NA, a masked
    entry) is an empty item, as in a CSV; a float (no code) or a bool is its text. None for
    other values."""
    pandas = sys.modules.get("pandas")
    if item is None or item is np.ma.masked or (pandas is not None and item is pandas.NA):
        return ""
    if isinstance(item, (float, np.floating)):
        return "" if item != item else str(item)  # NaN stands for a missing value
    if isinstance(item, (bool, np.bool_)):
        return str(item)
    return None


def _float_text(item: Any) -> str:
    """A float's text for the library: a whole one as its integer's digits (every whole float
    below 50**8 is exact), NaN as a missing value's empty item, any other as it prints."""
    if item != item:
        return ""
    if np.isfinite(item) and item == np.floor(item):
        return str(int(item))
    return str(item)


def _number_text(item: object) -> Any:
    """What encode gives the library for one item: a str or bytes as it is, an integer's or a
    whole float's decimal text."""
    if type(item) is int:  # the common case first
        return str(item)
    if isinstance(item, (str, bytes)):
        return item
    if isinstance(item, (float, np.floating)):
        return _float_text(item)
    text = _unconvertible_text(item)  # before Integral, which a bool is
    if text is not None:
        return text
    if isinstance(item, numbers.Integral):
        return str(int(item))
    raise TypeError(f"base50.encode takes an int, a whole float, a str or a column of them, not {type(item).__name__}")


def _code_text(item: object) -> Any:
    """What decode gives the library for one item: a code is text, str or bytes (as UTF-8)."""
    if isinstance(item, (str, bytes)):
        return item
    text = _unconvertible_text(item)
    if text is not None:
        return text
    raise TypeError(f"base50.decode takes a str, bytes or a column of them, not {type(item).__name__}")


class _Direction(NamedTuple):
    """What differs between encoding and decoding."""

    name: str
    item_text: Callable[[object], Any]  # an item's text (str or bytes) for the library, or TypeError
    one: Callable[[Any], tuple[int, Any]]  # an item's text (str or bytes) to (status, result)
    texts: Callable[[np.ndarray], tuple[np.ndarray, np.ndarray]]  # S or U column to (results, refused)
    values: Optional[Callable[[np.ndarray], tuple[np.ndarray, np.ndarray]]]  # an integer column
    refused_result: object  # what a refused item's place holds in a column of results
    nullable: Callable[[np.ndarray, np.ndarray, Any], Any]  # results and refused to a pandas array


def _nullable_codes(codes: np.ndarray, refused: np.ndarray, pandas: Any) -> Any:
    items = codes.astype(object)
    items[refused] = pandas.NA
    return pandas.array(items, dtype="string")


def _nullable_values(values: np.ndarray, refused: np.ndarray, pandas: Any) -> Any:
    return pandas.arrays.IntegerArray(values, refused)


_ENCODING = _Direction(
    "encode", _number_text, _native.encode, _native.encode_texts, _native.encode_values, "", _nullable_codes
)
_DECODING = _Direction("decode", _code_text, _native.decode, _native.decode_texts, None, 0, _nullable_values)


# --- Converting -------------------------------------------------------------------------------


def _refusal(status: int, text: Any, index: Optional[int], item: object) -> Base50Error:
    """The one place a refusal becomes an exception: the library's message for the item's text
    and the status's name; in a column, after the item's place counted from 1, as base50-cli
    counts."""
    message = _native.message(status, text)
    if index is not None:
        message = f"item {index + 1}: {message}"
    return Base50Error(message, index, item, _native.status_name(status))


def _convert(x: Any, errors: str, direction: _Direction) -> Any:
    if errors not in ("raise", "coerce"):
        raise ValueError(f"errors must be 'raise' or 'coerce', not {errors!r}")
    coerce = errors == "coerce"
    pandas = sys.modules.get("pandas")  # a Series can only come from a pandas already imported
    if pandas is not None and isinstance(x, pandas.Series):
        return _convert_series(x, coerce, direction, pandas)
    if isinstance(x, (list, tuple, np.ndarray)):
        items = x if isinstance(x, np.ndarray) else np.fromiter(x, dtype=object, count=len(x))
        # A masked entry of a numpy.ma array is a missing item, whatever lies under the mask.
        missing = np.ma.getmaskarray(items) if isinstance(items, np.ma.MaskedArray) else None
        results, refused = _convert_column(np.ma.getdata(items), coerce, direction, items.__getitem__, missing)
        return np.ma.MaskedArray(results, mask=refused) if coerce else results
    text = direction.item_text(x)
    status, result = direction.one(text)
    if status == 0:
        return result
    if coerce:
        return None
    raise _refusal(status, text, None, x)


def _convert_total(text: str, convert: Callable[[str], tuple[int, str]]) -> str:
    if not isinstance(text, str):
        raise TypeError(f"expected a str, not {type(text).__name__}")
    status, result = convert(text)
    if status != 0:
        raise _refusal(status, text, None, text)
    return result


def _native_order(items: np.ndarray) -> np.ndarray:
    """The column as the native module reads it: contiguous, in the machine's byte order (a copy
    only where it is not)."""
    return np.ascontiguousarray(items, dtype=items.dtype.newbyteorder("="))


def _convert_column(
    items: np.ndarray,
    coerce: bool,
    direction: _Direction,
    original: Callable[[int], Any],
    missing: Optional[np.ndarray],
) -> tuple[np.ndarray, np.ndarray]:
    """A one-dimensional column to (results, refused); raises for the first refused item unless
    coercing. `original(i)` is the caller's item i; `missing` marks missing items, refused as an
    empty item is."""
    if items.ndim != 1:
        raise TypeError(f"base50.{direction.name} takes a one-dimensional column, not {items.ndim} dimensions")
    kind = items.dtype.kind
    if kind in "iu" and direction.values is not None:
        source = _native_order(items)
        results, refused = direction.values(source)
        text_of: Callable[[int], Any] = lambda index: str(int(source[index]))
    elif kind in "US":
        source = _native_order(items)
        results, refused = direction.texts(source)
        text_of = lambda index: source[index].item()
    elif kind == "f" and direction.values is not None:
        results, refused, text_of = _convert_floats(items, direction)
    elif kind == "O":
        texts = _object_texts(items, direction)
        held = [text if isinstance(text, str) else "" for text in texts]
        results, refused = direction.texts(np.array(held, dtype=str))
        _convert_one_by_one(texts, results, refused, direction)
        text_of = texts.__getitem__
    else:
        raise TypeError(f"base50.{direction.name} does not take a column of {items.dtype}")
    if missing is not None:
        refused |= missing
        results[missing] = direction.refused_result
    if not coerce and refused.any():
        index = int(refused.argmax())
        item = original(index)
        item = item.item() if isinstance(item, np.generic) else item
        text = "" if missing is not None and missing[index] else text_of(index)
        status, _ = direction.one(text)
        raise _refusal(status, text, index, item)
    return results, refused


def _object_texts(items: np.ndarray, direction: _Direction) -> list[str]:
    """Each item's text for the library, from a column of Python objects."""
    texts = []
    for index, item in enumerate(items):
        try:
            texts.append(direction.item_text(item))
        except TypeError as error:
            raise TypeError(f"item {index + 1}: {error}") from None
    return texts


def _convert_floats(items: np.ndarray, direction: _Direction) -> tuple[np.ndarray, np.ndarray, Callable[[int], Any]]:
    """A float column as pandas casts one safely to integers: a whole value converts as its
    integer, NaN is a missing item, a fraction or an infinity is refused as its text is."""
    with np.errstate(invalid="ignore"):
        # Whole values an uint64 holds; the others are refused with the message for their text.
        held = np.isfinite(items) & (items == np.floor(items)) & (items >= 0) & (items < 2.0**64)
    values = np.where(held, items, 0).astype(np.uint64)
    results, refused = direction.values(values)  # type: ignore[misc]
    refused |= ~held
    results[~held] = direction.refused_result
    return results, refused, lambda index: _float_text(items[index])


def _convert_one_by_one(texts: list[Any], results: np.ndarray, refused: np.ndarray, direction: _Direction) -> None:
    """Items a numpy str column cannot hold convert one at a time, whole: bytes (read as UTF-8
    as a bytes column is), and a str's trailing NULs, which numpy drops."""
    for index, text in enumerate(texts):
        if not isinstance(text, str) or text.endswith("\0"):
            status, result = direction.one(text)
            refused[index] = status != 0
            results[index] = direction.refused_result if status else result


def _series_items(series: Any, pandas: Any) -> tuple[np.ndarray, Optional[np.ndarray]]:
    """A Series' items as numpy holds them, and which are missing where its dtype can say so."""
    dtype = series.dtype
    if isinstance(dtype, np.dtype):
        return series.to_numpy(), None
    if pandas.api.types.is_float_dtype(dtype):  # Float64...: NaN for a missing value, as float64 has
        return series.to_numpy(dtype=dtype.numpy_dtype, na_value=np.nan), None
    if pandas.api.types.is_integer_dtype(dtype):  # Int64, UInt64...: values beside a mask
        return series.to_numpy(dtype=dtype.numpy_dtype, na_value=0), series.isna().to_numpy()
    if pandas.api.types.is_string_dtype(dtype) or isinstance(dtype, pandas.CategoricalDtype):
        return series.to_numpy(dtype=object), None
    raise TypeError(f"base50 does not take a Series of {dtype}")


def _convert_series(series: Any, coerce: bool, direction: _Direction, pandas: Any) -> Any:
    items, missing = _series_items(series, pandas)
    results, refused = _convert_column(items, coerce, direction, series.iloc.__getitem__, missing)
    if coerce:
        results = direction.nullable(results, refused, pandas)
    return pandas.Series(results, index=series.index, name=series.name)
