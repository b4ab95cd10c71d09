# SPDX-License-Identifier: MIT
"""The package as pip and a user meet it: its version in its installed metadata, and only its own
names in dir()."""

from __future__ import annotations

import importlib.metadata
import re
from pathlib import Path

import base50


def test_installed_metadata_gives_the_version() -> None:
    assert importlib.metadata.version("base50") == base50.__version__


def test_dir_shows_only_the_package_names() -> None:
    shown = {name for name in dir(base50) if not (name.startswith("__") and name.endswith("__"))}
    assert shown == set(base50.__all__)
    assert "__version__" in dir(base50)


def test_all_names_what_the_guide_and_the_stubs_document() -> None:
    """__all__ against the documented names, not against dir(): a name lost from both is caught."""
    guide = (Path(__file__).resolve().parents[1] / "README.md").read_text(encoding="utf-8")
    in_guide = set(re.findall(r"\bbase50\.([A-Za-z_][A-Za-z0-9_]*)", guide)) - {"__version__"}
    stubs = (Path(base50.__file__).parent / "__init__.pyi").read_text(encoding="utf-8")
    in_stubs = set(re.findall(r"^(?:def|class) ([A-Za-z][A-Za-z0-9_]*)", stubs, re.MULTILINE))
    assert set(base50.__all__) == in_guide == in_stubs
