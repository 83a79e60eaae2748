"""The nearest-neighbour search mapped over a Dask cluster: a block of the references per worker."""

from __future__ import annotations

from typing import Any

import numpy as np
import numpy.typing as npt

from . import _core
from ._fingerprints import nearest

MISSING = "client= maps the search over a Dask cluster, which needs Dask's distributed (Debian: python3-distributed)"


def _distributed() -> Any:
    """Dask's distributed, imported only once a client is given: without one nothing needs it."""
    try:
        import distributed
    except ImportError as error:
        raise ImportError(f"{MISSING}: install it, or call without client=") from error
    return distributed


def checked_client(client: Any) -> None:
    """Refuses a client that is not a distributed.Client, or any client without distributed."""
    if not isinstance(client, _distributed().Client):
        raise TypeError(f"client is a distributed.Client, not {type(client).__name__}")


def nearest_on_client(
    client: Any, queries: npt.NDArray[np.uint64], references: npt.NDArray[np.uint64]
) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.int64]]:
    """nearest(queries, references) with each block of the references searched on a worker."""
    checked_client(client)
    # Arrays nearest() refuses are refused here, before anything is sent.
    _core.nearest(queries[:0], references[:1], None, None)

    workers = max(1, len(client.scheduler_info()["workers"]))
    starts = np.linspace(0, len(references), min(workers, len(references)) + 1).astype(np.int64)
    # Without hash=False, data scattered again under the key of data a finished call is releasing
    # is lost with it, and a repeated call is cancelled. The blocks are scattered too, so that no
    # task carries its data in the graph.
    queries_there = client.scatter(queries, broadcast=True, hash=False)
    blocks = client.scatter([references[start:end] for start, end in zip(starts[:-1], starts[1:])], hash=False)
    # No bar on a worker: one per block would stand beside the caller's.
    found = client.gather(
        [client.submit(nearest, queries_there, block, progress=False, pure=False) for block in blocks]
    )
    best, index = found[0]
    for start, (similarity, at) in zip(starts[1:-1], found[1:]):
        # nearest() keeps the lowest index of equals: of equally near blocks the earlier one's.
        # Equal fractions of counts below 2**26 are one double and unequal ones two, so > is exact.
        nearer = similarity > best
        best, index = np.where(nearer, similarity, best), np.where(nearer, at + start, index)
    return best, index
