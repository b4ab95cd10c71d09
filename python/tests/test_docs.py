# SPDX-License-Identifier: MIT
"""The examples shown to users run as shown: the package's guide (its interactive examples, and
the Dask example run as a script) and the module's docstrings."""

from __future__ import annotations

import doctest
import re
import subprocess
import sys
import textwrap
from pathlib import Path

import base50

README = Path(__file__).resolve().parents[1] / "README.md"


def run_examples(text: str, name: str) -> doctest.TestResults:
    test = doctest.DocTestParser().get_doctest(text, {}, name, str(README), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    return runner.summarize(verbose=False)


def test_guide_examples() -> None:
    """The package's guide (the wheel's description, python3-base50's doc): its examples run, and
    it names the project's home page, as no project README comes with it."""
    text = README.read_text(encoding="utf-8")
    results = run_examples(text, "python/README.md")
    assert results.attempted >= 13 and results.failed == 0
    homepage = re.search(r'^Homepage = "(.*)"$', (README.parent / "pyproject.toml").read_text(), re.M)
    assert homepage and homepage[1] in text


def test_project_readme_examples() -> None:
    """The project's front page shows the guide's first example: it runs as shown there too."""
    front = README.parents[1] / "README.md"
    results = run_examples(front.read_text(encoding="utf-8"), "README.md")
    assert results.attempted >= 2 and results.failed == 0


def test_docstring_examples() -> None:
    results = doctest.testmod(base50, optionflags=doctest.ELLIPSIS)
    assert results.attempted >= 8 and results.failed == 0


def test_readme_dask_example_runs_as_a_script(tmp_path: Path, cli_path: Path) -> None:
    text = README.read_text(encoding="utf-8")
    section = text[text.index("## A column on a Dask cluster") : text.index("The test command does this")]
    code = textwrap.dedent("".join(line + "\n" for line in section.splitlines() if line.startswith("    ")))
    (tmp_path / "example.py").write_text(code)
    numbers = tmp_path / "numbers.csv"
    numbers.write_text("id,number\n" + "".join(f"{row},{row * 7919}\n" for row in range(5000)))
    subprocess.run([sys.executable, "example.py"], cwd=tmp_path, check=True, capture_output=True, timeout=300)
    with numbers.open("rb") as stdin:
        cli = subprocess.run([str(cli_path), "encode", "--field=2", "--delimiter=,", "--header"], stdin=stdin,
                             capture_output=True, check=True)
    written = (tmp_path / "codes.csv").read_text(encoding="utf-8").splitlines()
    assert written[0] == "id,code" and written[1:] == cli.stdout.decode().splitlines()[1:]
