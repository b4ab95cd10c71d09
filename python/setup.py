# SPDX-License-Identifier: MIT
"""Packs base50's Python module into a wheel; CMake builds its extension, as every other target.

The extension is the CMake target python_native (python/CMakeLists.txt), so its flags, warnings
and the library it links come from the project's CMake files alone. The CMake build folder is
BASE50_CMAKE_BUILD_DIR when set (scripts/build-python.sh configures it with its options), else
one of setuptools' own, configured here.
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent.parent


class CMakeBuild(build_ext):
    """Asks CMake for the extension module and copies it where the wheel expects it."""

    def build_extension(self, ext: Extension) -> None:
        build = Path(os.environ.get("BASE50_CMAKE_BUILD_DIR") or Path(self.build_temp).resolve() / "cmake")
        if not (build / "CMakeCache.txt").is_file():
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                            "-DBASE50_BUILD_PYTHON=ON", "-DBASE50_BUILD_WINDOW=OFF", "-DBASE50_BUILD_TESTS=OFF",
                            f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "python_native"], check=True)
        built = sorted((build / "python" / "base50").glob("_native*.so"))
        if len(built) != 1:
            raise SystemExit(f"CMake built {len(built)} extension modules in {build}, not one")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    version=(ROOT / "VERSION").read_text().strip(),
    packages=["base50"],
    package_data={"base50": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("base50._native", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
