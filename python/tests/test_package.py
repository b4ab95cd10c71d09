# SPDX-License-Identifier: MIT
"""The package as pip and a user meet it: its version in its installed metadata, and only its own
names in dir()."""

from __future__ import annotations

import importlib.metadata

import base50


def test_installed_metadata_gives_the_version() -> None:
    assert importlib.metadata.version("base50") == base50.__version__


def test_dir_shows_only_the_package_names() -> None:
    shown = {name for name in dir(base50) if not (name.startswith("__") and name.endswith("__"))}
    assert shown == set(base50.__all__)
    assert "__version__" in dir(base50)
