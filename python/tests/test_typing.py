# SPDX-License-Identifier: MIT
"""The installed package's types: the typed example checks clean with mypy --strict and runs, and
a program that misuses a result is caught, so the stub is what mypy reads."""

from __future__ import annotations

import subprocess
import sys
from pathlib import Path

EXAMPLE = Path(__file__).resolve().parents[1] / "examples" / "typed_example.py"


def mypy(path: Path, cache: Path) -> subprocess.CompletedProcess[str]:
    return subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--cache-dir", str(cache), str(path)],
        capture_output=True,
        text=True,
    )


def test_typed_example_checks_clean_and_runs(tmp_path: Path) -> None:
    checked = mypy(EXAMPLE, tmp_path / "cache")
    assert checked.returncode == 0, checked.stdout + checked.stderr
    ran = subprocess.run([sys.executable, str(EXAMPLE)], capture_output=True, text=True, check=True)
    assert ran.stdout.splitlines()[:3] == [
        "['000000HZ', '000J@WZœ']",
        "885 None",
        "not_a_number: not a decimal number: '12a'",
    ]


def test_misused_results_are_caught(tmp_path: Path) -> None:
    program = tmp_path / "misuse.py"
    program.write_text(
        "import base50\n"
        "value: str = base50.decode('HZ')\n"
        "code: int = base50.encode(885)\n"
        "maybe: str = base50.encode('885', errors='coerce')\n"
    )
    checked = mypy(program, tmp_path / "cache")
    assert checked.returncode == 1
    assert [line.split(": error: ")[1] for line in checked.stdout.splitlines() if ": error: " in line] == [
        'Incompatible types in assignment (expression has type "int", variable has type "str")  [assignment]',
        'Incompatible types in assignment (expression has type "str", variable has type "int")  [assignment]',
        'Incompatible types in assignment (expression has type "Optional[str]", variable has type "str")  '
        "[assignment]",
    ]
