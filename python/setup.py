"""Builds splitident._core with CMake from the project's own sources, offline.

pip install --no-build-isolation --no-index python/   (setuptools, wheel, pybind11 and numpy from Debian)

SPLITIDENT_CMAKE_BUILD=DIR takes the module from a build folder of the project configured with
-DIDENTITY_PYTHON=ON (as scripts/package's is), building it there if needed, instead of a build of its own.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

PROJECT = Path(__file__).resolve().parent.parent


class CMakeExtension(Extension):
    def __init__(self, name: str) -> None:
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        module_path = Path(self.get_ext_fullpath(ext.name)).resolve()
        jobs = str(os.cpu_count() or 1)
        given = os.environ.get("SPLITIDENT_CMAKE_BUILD")
        if given:
            build_dir = Path(given).resolve()
            subprocess.run(["cmake", "--build", str(build_dir), "--target", "_core", "-j", jobs], check=True)
            module_path.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(next((build_dir / "python").glob("_core.*.so")), module_path)
            return
        module_dir = module_path.parent
        build_dir = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(PROJECT), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DIDENTITY_PYTHON=ON", "-DIDENTITY_WINDOW=OFF", "-DIDENTITY_BUILD_TESTS=OFF", "-DIDENTITY_RDKIT=OFF",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-DCMAKE_LIBRARY_OUTPUT_DIRECTORY={module_dir}",
        ]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "_core", "-j", jobs], check=True)


setup(ext_modules=[CMakeExtension("splitident._core")], cmdclass={"build_ext": CMakeBuild})
