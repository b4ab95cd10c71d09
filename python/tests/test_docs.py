# SPDX-License-Identifier: MIT
"""The examples shown to users run as shown: the README's Python section and the module's
docstrings."""

from __future__ import annotations

import doctest
from pathlib import Path

import base50

README = Path(__file__).resolve().parents[2] / "README.md"


def run_examples(text: str, name: str) -> doctest.TestResults:
    test = doctest.DocTestParser().get_doctest(text, {}, name, str(README), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    return runner.summarize(verbose=False)


def test_readme_python_examples() -> None:
    text = README.read_text(encoding="utf-8")
    section = text[text.index("## In Python") : text.index("### A column on a Dask cluster")]
    results = run_examples(section, "README")
    assert results.attempted >= 8 and results.failed == 0


def test_docstring_examples() -> None:
    results = doctest.testmod(base50, optionflags=doctest.ELLIPSIS)
    assert results.attempted >= 8 and results.failed == 0
