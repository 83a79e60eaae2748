"""Fingerprints of SMILES and the nearest of many fingerprints, for searches of one's own."""

from __future__ import annotations

from typing import Any, Literal, overload

import numpy as np
import numpy.typing as npt

from . import _core
from ._progress import ProgressArgument, progress_told
from ._splits import PathLike, cache_arguments, compound_texts, skips_unreadable


@overload
def fingerprints(
    smiles: Any,
    *,
    radius: int = ...,
    bits: int = ...,
    on_error: Literal["raise"] = ...,
    progress: ProgressArgument = ...,
    max_atoms: int = ...,
    cache: PathLike | None = ...,
    cache_limit: int | str | None = ...,
    threads: int | None = ...,
) -> npt.NDArray[np.uint64]:
    ...


@overload
def fingerprints(
    smiles: Any,
    *,
    radius: int = ...,
    bits: int = ...,
    on_error: Literal["skip"],
    progress: ProgressArgument = ...,
    max_atoms: int = ...,
    cache: PathLike | None = ...,
    cache_limit: int | str | None = ...,
    threads: int | None = ...,
) -> tuple[npt.NDArray[np.uint64], npt.NDArray[np.bool_]]:
    ...


def fingerprints(
    smiles: Any,
    *,
    radius: int = _core.DEFAULT_FINGERPRINT_RADIUS,
    bits: int = _core.DEFAULT_FINGERPRINT_BITS,
    on_error: Literal["raise", "skip"] = "raise",
    progress: ProgressArgument = None,
    max_atoms: int = _core.DEFAULT_MAX_ATOMS,
    cache: PathLike | None = None,
    cache_limit: int | str | None = None,
    threads: int | None = None,
) -> npt.NDArray[np.uint64] | tuple[npt.NDArray[np.uint64], npt.NDArray[np.bool_]]:
    """The Morgan fingerprint of each SMILES, as RDKit's
    ``rdFingerprintGenerator.GetMorganGenerator(radius=radius, fpSize=bits)`` makes it: a ``uint64``
    array of shape ``(len(smiles), bits // 64)``, bit ``i`` of a fingerprint in bit ``i % 64`` of its
    word ``i // 64``, ready for :func:`nearest`. Each distinct SMILES is read once, on every core.

    A SMILES RDKit cannot read (or of more than ``max_atoms`` atoms other than hydrogen), and a
    missing one (None, NaN, an empty text, ``"NA"``...), raise ``ValueError`` naming its place from 0. With ``on_error="skip"`` the result is ``(fingerprints,
    read)`` instead: the fingerprints of the SMILES read only, and a ``bool`` array that says which
    were, so that ``numpy.flatnonzero(read)[i]`` is the place of fingerprint ``i``. No row stands for
    a SMILES that was not read: a row of zeros would be a fingerprint like any other. ``progress``,
    Ctrl-C, ``cache`` and ``cache_limit`` as in :func:`compare`; ``threads`` as in :func:`nearest`.
    """
    skip = skips_unreadable(on_error)
    kept, kept_limit = cache_arguments(cache, cache_limit)
    found, read = _core.fingerprints_run(
        compound_texts(smiles, "smiles", missing=skip), radius, bits, skip, max_atoms, kept, kept_limit, progress_told(progress), threads
    )
    return (found, read) if skip else found


def nearest(
    queries: npt.NDArray[np.uint64],
    references: npt.NDArray[np.uint64],
    *,
    threads: int | None = None,
    progress: ProgressArgument = None,
    client: Any = None,
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.int64]]:
    """For each query fingerprint, its nearest reference by Tanimoto similarity: ``(similarity,
    index)``, the highest similarity and the lowest index of the references that have it.

    Both are ``uint64`` arrays of one width as :func:`fingerprints` returns them, C-contiguous; any
    other array raises ``TypeError`` or ``ValueError`` rather than be converted. Two fingerprints with no
    bit set are alike (1). The search is exact, with the GIL released, on every core or on
    ``threads`` of them (a count from 1 up). It stops at Ctrl-C (``KeyboardInterrupt``) within a
    fraction of a second and tells ``progress(searched, queries)`` as :func:`compare` does.

    With ``client``, a Dask ``distributed.Client``, the references are cut into a block per worker
    of its cluster, each searched there by this same function, with the queries sent once to every
    worker; the answer is the one without a client, to the last bit and of equals the same index.
    Without Dask's distributed installed, a ``client`` raises ``ImportError``.
    """
    if client is not None:
        from ._dask_search import nearest_on_client

        return nearest_on_client(client, queries, references)
    return _core.nearest(queries, references, threads, progress_told(progress))
