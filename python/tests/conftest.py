# SPDX-License-Identifier: MIT
"""Fixtures: base50-cli as the oracle the package is compared with, and the samples fed to both."""

from __future__ import annotations

import os
import random
import re
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

import pytest

REPO = Path(__file__).resolve().parents[2]
MESSAGE = re.compile(rb"^base50-cli: line (\d+): (.*)$")


@dataclass
class CliRun:
    """What base50-cli gave for a column of items, one a line: each line's result (None where
    the item was refused and the line left empty) and each refused line's message, by line
    number from 1."""

    results: list[str | None]
    messages: dict[int, str]


@pytest.fixture(scope="session")
def cli_path() -> Path:
    path = Path(os.environ.get("BASE50_CLI", REPO / "build" / "cli" / "base50-cli"))
    if not os.access(path, os.X_OK):
        pytest.fail(f"no base50-cli at {path}: build it with scripts/build.sh build, or set BASE50_CLI")
    return path


@pytest.fixture(scope="session")
def run_cli(cli_path: Path) -> Callable[..., CliRun]:
    def run(verb: str, items: list[bytes], *options: str) -> CliRun:
        assert all(b"\n" not in item and b"\r" not in item for item in items)
        completed = subprocess.run(
            [str(cli_path), *options, verb], input=b"".join(item + b"\n" for item in items), capture_output=True
        )
        assert completed.returncode in (0, 1), completed.stderr
        lines = completed.stdout.decode().split("\n")
        assert lines.pop() == "" and len(lines) == len(items)
        messages = {}
        for line in completed.stderr.splitlines():
            match = MESSAGE.match(line)
            assert match, line
            messages[int(match.group(1))] = match.group(2).decode()
        return CliRun([line or None for line in lines], messages)

    return run


# --- Samples: random items of every kind the rules meet, the same on every run -----------------

CODE_VALUES = 50**8
SYMBOLS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}"
BLANKS = ["", " ", "\t", "  "]
NOT_NUMBERS = ["12a", "-5", "+5", "1.5", "1e5", "", " ", "1 2", "0x10", "١٢٣", "１２", "½", "٣", "1\x002", "\x01", "None"]
NOT_CODES = ["hz", "H Z", "", " ", "-", "HZ.", "ÿ", "œ\x00œ", "\x7f", "a" * 50, "nan", "HZ\x01"]


def number_texts(count: int, seed: int = 26) -> list[str]:
    """Decimal texts: most convert (any length of digits, leading zeros, blanks around), the rest
    are too big or not numbers, long ones among them (their messages are cut)."""
    rng = random.Random(seed)
    texts = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.6:
            text = str(rng.randrange(10 ** rng.randint(1, 14)) % CODE_VALUES)
        elif roll < 0.7:
            text = "0" * rng.randint(1, 30) + str(rng.randrange(CODE_VALUES))
        elif roll < 0.8:
            text = rng.choice(BLANKS) + str(rng.randrange(CODE_VALUES)) + rng.choice(BLANKS)
        elif roll < 0.9:
            text = str(rng.randrange(CODE_VALUES, 10 ** rng.randint(15, 60)))
        else:
            text = rng.choice(NOT_NUMBERS) + rng.choice(["", "", str(rng.randrange(1000)), "x" * 45])
        texts.append(text)
    return texts


def code_texts(count: int, seed: int = 50) -> list[str]:
    """Codes: most convert (8 symbols or fewer, blanks around), the rest are too big (nine
    symbols or more, above leading zeros) or not codes."""
    rng = random.Random(seed)
    texts = []
    for _ in range(count):
        roll = rng.random()
        if roll < 0.7:
            text = "".join(rng.choice(SYMBOLS) for _ in range(rng.randint(1, 8)))
        elif roll < 0.8:
            text = rng.choice(BLANKS) + "0" * rng.randint(0, 12) + "".join(rng.choice(SYMBOLS) for _ in range(8))
        elif roll < 0.9:
            text = rng.choice(SYMBOLS[1:]) + "".join(rng.choice(SYMBOLS) for _ in range(rng.randint(8, 45)))
        else:
            text = rng.choice(NOT_CODES) + rng.choice(["", "HZ", "œ"])
        texts.append(text)
    return texts


def integers(count: int, low: int, high: int, seed: int = 8) -> list[int]:
    """Whole numbers from low up to high, exclusive, half of them below 50**8."""
    rng = random.Random(seed)
    return [rng.randrange(max(low, 0), CODE_VALUES) if rng.random() < 0.5 else rng.randrange(low, high)
            for _ in range(count)]
