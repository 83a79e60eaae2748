"""Builds splitident._core with CMake from the project's own sources, offline.

pip install --no-build-isolation --no-index ./python   (setuptools, wheel, pybind11 and numpy from Debian;
add -v to see CMake's progress)

Only the extension and, when RDKit is found (Debian: librdkit-dev), the RDKit module it loads are
built, in a temporary folder that is removed afterwards, as is everything else the build writes:
the source tree is left as it was. The version is the project's, from its CMakeLists.txt.

SPLITIDENT_CMAKE_BUILD=DIR takes the module from a build folder of the project configured with
-DIDENTITY_PYTHON=ON (as scripts/package's is), building it there if needed, instead of a build of its own.
"""

import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
PROJECT = HERE.parent
VERSION = re.search(r"project\(Identity VERSION ([0-9.]+)", (PROJECT / "CMakeLists.txt").read_text())[1]
# What the extension needs and nothing more: the core's libraries come with _core.
TARGETS = ["_core"]
MOLECULE_MODULE = "libidentity-molecules.so"


def say(message: str) -> None:
    print(f"splitident: {message}", file=sys.stderr, flush=True)


class CMakeExtension(Extension):
    def __init__(self, name: str) -> None:
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        module_dir = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        module_dir.mkdir(parents=True, exist_ok=True)
        jobs = str(os.cpu_count() or 1)
        given = os.environ.get("SPLITIDENT_CMAKE_BUILD")
        if given:
            build_dir = Path(given).resolve()
            subprocess.run(["cmake", "--build", str(build_dir), "--target", *TARGETS, "-j", jobs], check=True)
            for built in [*(build_dir / "python").glob("_core.*.so"), *(build_dir / "python").glob(MOLECULE_MODULE)]:
                shutil.copyfile(built, module_dir / built.name)
            return
        build_dir = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(PROJECT), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DIDENTITY_PYTHON=ON", "-DIDENTITY_WINDOW=OFF", "-DIDENTITY_BUILD_TESTS=OFF",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-DCMAKE_LIBRARY_OUTPUT_DIRECTORY={module_dir}",
        ]  # IDENTITY_RDKIT is on when RDKit is found, as for the programs
        say("configuring the build with CMake")
        subprocess.run(configure, check=True)
        say(f"building {' and '.join(TARGETS)} on {jobs} cores (the RDKit module with it when RDKit was found)")
        subprocess.run(["cmake", "--build", str(build_dir), "--target", *TARGETS, "-j", jobs], check=True)
        say("RDKit found: molecular identities on" if (module_dir / MOLECULE_MODULE).exists()
            else "RDKit not found (Debian: librdkit-dev): compound_identity='text' only")


# The build's folders, setuptools' build/ and the .egg-info, go into a temporary folder, not the tree.
SCRATCH = tempfile.mkdtemp(prefix="splitident-build-")
atexit.register(shutil.rmtree, SCRATCH, ignore_errors=True)

setup(
    version=VERSION,
    ext_modules=[CMakeExtension("splitident._core")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": f"{SCRATCH}/build"}, "egg_info": {"egg_base": SCRATCH}},
)
