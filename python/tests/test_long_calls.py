"""The long calls' search phase: Ctrl-C, progress, the default progress bar and threads=."""

import _thread
import os
import signal
import subprocess
import sys
import threading
import time
import types

import numpy as np
import pytest

import splitident
from splitident import _core, _progress
from test_compounds import many_smiles

needs_molecules = pytest.mark.skipif(not _core.molecules_available(), reason="this build has no RDKit")


def random_fingerprints(count, seed, bits=1024, density=0.05):
    bools = np.random.default_rng(seed).random((count, bits)) < density
    return np.packbits(bools, axis=1, bitorder="little").view(np.uint64).copy()


# 100,000 records of 2,000 distinct compounds: the keying is short, and the search on one thread
# lasts over a second.
SEARCHED_SMILES = many_smiles(2000) * 50
SEARCHED_SETS = np.frombuffer(b"+*" * 50_000, np.uint8)


def interrupted_in_search(call, searching):
    """Raises Ctrl-C in `call(progress)` once `searching(done, total)` says it searches; (seconds
    from the interrupt to the end, the last progress told)."""
    started = threading.Event()
    told = []

    def progress(done, total):
        told.append((done, total))
        if searching(done, total):
            started.set()

    interrupted = []

    def interrupt():  # as Ctrl-C does, from another thread
        started.wait()
        interrupted.append(time.monotonic())
        _thread.interrupt_main()

    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        threading.Thread(target=interrupt).start()
        with pytest.raises(KeyboardInterrupt):
            call(progress)
    finally:
        signal.signal(signal.SIGINT, previous)
    return time.monotonic() - interrupted[0], told[-1]


def test_ctrl_c_stops_nearest_in_its_search():
    queries, references = random_fingerprints(20_000, 1), random_fingerprints(100_000, 2)
    took, (done, total) = interrupted_in_search(
        lambda progress: splitident.nearest(queries, references, threads=1, progress=progress),
        lambda done, total: done > 0,
    )
    assert done < total
    assert took < 2.0
    # The interpreter goes on: the next call runs whole.
    similarity, _ = splitident.nearest(queries[:3], references[:5])
    assert similarity.shape == (3,)


@needs_molecules
def test_ctrl_c_stops_similarity_in_its_search():
    distinct = len(set(SEARCHED_SMILES))
    took, (done, total) = interrupted_in_search(
        lambda progress: splitident.similarity(SEARCHED_SMILES, SEARCHED_SETS, threads=1, progress=progress),
        lambda done, total: done > distinct,  # every compound fingerprinted: the search has begun
    )
    assert distinct < done < total
    assert took < 2.0
    assert splitident.similarity(["CCO", "CCN"], ["train", "test"]).summary


@needs_molecules
def test_similarity_progress_counts_the_compounds_then_the_held_out_records():
    told = []
    smiles = many_smiles(60) * 3
    sets = ["train", "test", ""] * 60  # records in no set are neither fingerprinted nor searched
    splitident.similarity(smiles, sets, progress=lambda done, total: told.append((done, total)))
    # 40 distinct compounds in sets, 60 held-out records
    assert told[-1] == (40 + 60, 40 + 60)


def test_nearest_progress_reaches_every_query():
    told = []
    queries = random_fingerprints(300, 3)
    queries[5] = 0  # no bit set: counted too
    splitident.nearest(queries, random_fingerprints(50, 4), progress=lambda done, total: told.append((done, total)))
    assert told[-1] == (300, 300)


class FakeBar:
    """What a progress bar is told, in place of tqdm's."""

    made = []

    def __init__(self, total, leave):
        self.total, self.n, self.closed = total, 0, False
        FakeBar.made.append(self)

    def refresh(self):
        pass

    def close(self):
        self.closed = True


class Stderr:
    def __init__(self, tty):
        self.tty = tty

    def isatty(self):
        return self.tty

    def write(self, text):
        return len(text)

    def flush(self):
        pass


# (where the call runs, whether tqdm is importable, progress=, seconds before a bar, a bar shown)
BAR_CASES = [
    ("terminal", True, None, 0, True),
    ("notebook", True, None, 0, True),
    ("terminal", True, False, 0, False),
    ("terminal", False, None, 0, False),
    ("pipe", True, None, 0, False),
    ("terminal", True, None, 60, False),  # a call shorter than the delay
]


@pytest.mark.parametrize("where, tqdm, progress, delay, shown", BAR_CASES)
def test_the_default_progress_bar(monkeypatch, where, tqdm, progress, delay, shown):
    FakeBar.made = []
    auto = types.ModuleType("tqdm.auto")
    auto.tqdm = FakeBar
    monkeypatch.setitem(sys.modules, "tqdm", types.ModuleType("tqdm"))
    monkeypatch.setitem(sys.modules, "tqdm.auto", auto if tqdm else None)  # None: the import fails
    monkeypatch.setattr(sys, "stderr", Stderr(where == "terminal"))
    kernel = types.SimpleNamespace(kernel=object())
    ipython = types.ModuleType("IPython")
    ipython.get_ipython = lambda: kernel if where == "notebook" else None
    monkeypatch.setitem(sys.modules, "IPython", ipython)
    monkeypatch.setattr(_progress, "BAR_AFTER_SECONDS", delay)
    splitident.nearest(random_fingerprints(200, 5), random_fingerprints(40, 6), progress=progress)
    assert [(bar.n, bar.total, bar.closed) for bar in FakeBar.made] == ([(200, 200, True)] if shown else [])


def test_a_progress_that_is_no_callable_is_refused():
    with pytest.raises(TypeError, match="progress="):
        splitident.nearest(random_fingerprints(2, 7), random_fingerprints(2, 8), progress=True)


def test_threads_give_the_answers_of_one_per_core():
    queries, references = random_fingerprints(700, 9), random_fingerprints(900, 10)
    expected = splitident.nearest(queries, references)
    for threads in [1, 3, np.int64(2)]:
        found = splitident.nearest(queries, references, threads=threads)
        assert all(np.array_equal(a, b) for a, b in zip(found, expected))


@needs_molecules
def test_similarity_and_fingerprints_on_one_thread_find_the_same():
    smiles, sets = many_smiles(400), ["train", "test"] * 200
    assert splitident.similarity(smiles, sets, threads=1) == splitident.similarity(smiles, sets)
    assert np.array_equal(splitident.fingerprints(smiles, threads=1), splitident.fingerprints(smiles))


REFUSED_THREADS = [(0, ValueError), (-2, ValueError), (2**70, ValueError), (True, TypeError), (1.5, TypeError), ("2", TypeError)]
THREADED_CALLS = {
    "nearest": lambda threads: splitident.nearest(random_fingerprints(2, 1), random_fingerprints(2, 2), threads=threads),
    "similarity": lambda threads: splitident.similarity(["CCO", "CCN"], ["train", "test"], threads=threads),
    "fingerprints": lambda threads: splitident.fingerprints(["CCO"], threads=threads),
}


@pytest.mark.parametrize("call", THREADED_CALLS)
@pytest.mark.parametrize("threads, error", REFUSED_THREADS)
def test_threads_out_of_range_are_refused_by_keyword(call, threads, error):
    with pytest.raises(error, match="threads= takes a count of threads from 1 up"):
        THREADED_CALLS[call](threads)


def _nearest_with_limit(value):
    """nearest() in a Python of its own started with IDENTITY_THREADS=value."""
    script = (
        "import numpy as np, splitident\n"
        "q = np.arange(64, dtype=np.uint64).reshape(4, 16)\n"
        "print(splitident.nearest(q, q[::-1].copy())[1].tolist())"
    )
    env = {**os.environ, "IDENTITY_THREADS": value}
    return subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, check=False)


@pytest.mark.parametrize("value, works", [("1", True), ("3", True), ("", True), ("0", False), ("many", False)])
def test_identity_threads_caps_the_threads_or_fails_the_import(value, works):
    run = _nearest_with_limit(value)
    if works:
        assert (run.returncode, run.stderr, run.stdout) == (0, "", "[3, 2, 1, 0]\n")
    else:
        assert run.stderr.strip().splitlines()[-1] == (
            f"ImportError: IDENTITY_THREADS={value} is no count of threads: give one from 1 up, or leave it unset "
            "for one per core"
        ), run.stderr
