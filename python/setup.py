# SPDX-License-Identifier: MIT
"""Builds base50's extension module, linked to the library's static archive.

The archive is the one CMake builds (base50::static): the library's exact floating-point
options and its kernels' instruction sets stay in its CMake files alone, and the module still
needs no libbase50.so. scripts/build-python.sh builds it and names it in BASE50_STATIC_LIBRARY.
"""
import os
import re
import sysconfig
from pathlib import Path

import pybind11
from pybind11.setup_helpers import Pybind11Extension
from setuptools import setup

ROOT = Path(__file__).resolve().parent.parent


def project_version() -> str:
    """The project's one version: project(base50 VERSION x.y.z) in CMakeLists.txt."""
    match = re.search(r"project\(\s*base50\s+VERSION\s+(\d+\.\d+\.\d+)", (ROOT / "CMakeLists.txt").read_text())
    if match is None:
        raise SystemExit("CMakeLists.txt has no project(base50 VERSION x.y.z)")
    return match.group(1)


def static_library() -> str:
    path = os.environ.get("BASE50_STATIC_LIBRARY", "")
    if not Path(path).is_file():
        raise SystemExit("BASE50_STATIC_LIBRARY must name the library's static archive (scripts/build-python.sh)")
    return path


# The project's warnings, as errors. Python's and pybind11's headers are taken as system
# headers, so that only this module's own code is judged.
WARNINGS = ["-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Wsign-conversion", "-Wshadow", "-Werror"]
SYSTEM_HEADERS = ["-isystem", pybind11.get_include(), "-isystem", sysconfig.get_paths()["include"]]

extension = Pybind11Extension(
    "base50._native",
    ["native/module.cpp"],
    include_dirs=[str(ROOT / "include"), str(ROOT / "conversion")],
    define_macros=[("BASE50_STATIC", None)],
    extra_objects=[static_library()],
    extra_compile_args=SYSTEM_HEADERS + WARNINGS,
    # The library's own symbols stay inside the module.
    extra_link_args=["-Wl,--exclude-libs,ALL"],
    cxx_std=20,
)

setup(
    version=project_version(),
    packages=["base50"],
    package_data={"base50": ["py.typed", "*.pyi"]},
    ext_modules=[extension],
)
