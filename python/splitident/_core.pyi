"""Types of the C++ extension module behind splitident."""

from collections.abc import Callable, Sequence
from typing import Any, Optional, Union

import numpy as np
import numpy.typing as npt

class Comparison:
    @property
    def records(self) -> int: ...
    @property
    def agreement(self) -> int: ...
    @property
    def sets(self) -> list[tuple[str, int, int, float, int, float, str]]: ...
    @property
    def table(self) -> npt.NDArray[np.int64]: ...
    @property
    def kappa(self) -> float: ...
    @property
    def jaccard(self) -> dict[str, float]: ...
    @property
    def unmatched(self) -> dict[str, list[tuple[int, bytes]]]: ...
    def report(self) -> bytes: ...
    def json(self) -> str: ...
    def svg(self) -> str: ...
    def __getstate__(self) -> tuple[Any, ...]: ...
    def __setstate__(self, state: tuple[Any, ...]) -> None: ...

class FileReading:
    def __init__(
        self,
        labels: Optional[str] = None,
        label_column: Optional[str] = None,
        compound_column: Optional[str] = None,
        records: Optional[int] = None,
    ) -> None: ...

CATEGORIES: tuple[str, ...]
SET_NAMES_OF_LABELS: dict[str, str]
COMPOUND_IDENTITIES: tuple[str, ...]
__version__: str
DEFAULT_MAX_ATOMS: int
DEFAULT_FINGERPRINT_RADIUS: int
DEFAULT_FINGERPRINT_BITS: int
DEFAULT_SIMILARITY_THRESHOLDS: tuple[float, ...]
DEFAULT_TOP: int
DEFAULT_MAX_CLASSES: int

# A split of a run by compound: a file's name, or (name, set markers, compounds).
CompoundSplit = Union[bytes, tuple[bytes, npt.NDArray[np.uint8], list[bytes]]]
Progress = Optional[Callable[[int, int], object]]

def compare_files(split1: bytes, split2: bytes, reading: FileReading) -> Comparison: ...
def compare_markers(
    split1: npt.NDArray[np.uint8], split2: npt.NDArray[np.uint8], name1: bytes, name2: bytes
) -> Comparison: ...
def compare_compounds(split1: bytes, split2: bytes, reading: FileReading, identity: str) -> Comparison: ...
def compare_compound_run(
    split1: CompoundSplit,
    split2: CompoundSplit,
    reading: FileReading,
    identity: str,
    skip_unreadable: bool,
    max_atoms: int,
    cache: Optional[bytes],
    cache_limit: Optional[str],
    progress: Progress,
) -> tuple[Comparison, list[tuple[int, bytes]], list[tuple[int, bytes]]]: ...
def leakage(split: bytes, reading: FileReading, identity: str) -> dict[str, Any]: ...
def leakage_run(
    split: CompoundSplit,
    reading: FileReading,
    identity: str,
    skip_unreadable: bool,
    max_atoms: int,
    cache: Optional[bytes],
    cache_limit: Optional[str],
    progress: Progress,
) -> dict[str, Any]: ...
def molecules_available() -> bool: ...
def read_markers(split: bytes, reading: FileReading) -> npt.NDArray[np.uint8]: ...
def label_markers(labels: Sequence[bytes], mapping: Optional[str]) -> npt.NDArray[np.uint8]: ...
def from_indices(records: int, lists: Sequence[tuple[str, str, npt.NDArray[Any]]]) -> npt.NDArray[np.uint8]: ...
def pairwise_markers(splits: Sequence[npt.NDArray[np.uint8]], names: Sequence[bytes]) -> dict[str, Any]: ...
def similarity_run(
    split: CompoundSplit,
    reading: FileReading,
    radius: int,
    bits: int,
    thresholds: Sequence[float],
    top: int,
    skip_unreadable: bool,
    max_atoms: int,
    cache: Optional[bytes],
    cache_limit: Optional[str],
    progress: Progress,
    threads: Optional[int],
    search: Optional[Callable[[npt.NDArray[np.uint64], npt.NDArray[np.uint64]], tuple[Any, Any]]] = None,
) -> dict[str, Any]: ...
def fingerprints_run(
    smiles: Sequence[bytes],
    radius: int,
    bits: int,
    skip_unreadable: bool,
    max_atoms: int,
    cache: Optional[bytes],
    cache_limit: Optional[str],
    progress: Progress,
    threads: Optional[int],
) -> tuple[npt.NDArray[np.uint64], npt.NDArray[np.bool_]]: ...
def nearest(
    queries: npt.NDArray[np.uint64],
    references: npt.NDArray[np.uint64],
    threads: Optional[int],
    progress: Progress,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.int64]]: ...
def activities_file(
    split: bytes,
    reading: FileReading,
    columns: Sequence[str],
    kind: str,
    decimal: str,
    max_classes: int,
    tolerance: Optional[str],
    identity: str,
    max_atoms: int,
    skip_unreadable: bool,
    progress: Progress,
) -> tuple[bytes, bytes, bytes]: ...
def activities_values(
    name: str,
    markers: npt.NDArray[np.uint8],
    values: Sequence[tuple[str, npt.NDArray[np.float64], Optional[Sequence[str]]]],
    compounds: Optional[Sequence[bytes]],
    kind: str,
    decimal: str,
    max_classes: int,
    tolerance: Optional[str],
    identity: str,
    max_atoms: int,
    skip_unreadable: bool,
    progress: Progress,
) -> tuple[bytes, bytes, bytes]: ...

MOST_MATCHED_FOLDS: int

def compare_folds(
    first: npt.NDArray[np.int64],
    first_folds: int,
    second: npt.NDArray[np.int64],
    second_folds: int,
    name1: str,
    name2: str,
) -> dict[str, Any]: ...
