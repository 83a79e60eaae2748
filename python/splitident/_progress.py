"""What a long call tells of its progress: the caller's callback, nothing, or by default a tqdm bar
where someone watches (a terminal, a notebook)."""

from __future__ import annotations

import sys
import time
from collections.abc import Callable
from typing import Any, Literal, Union

#: Called about ten times a second during a long call with the work done so far (compounds keyed,
#: then queries searched) and all there is to do (0 while the splits are read), and once at the end.
Progress = Callable[[int, int], object]
#: A callback, False for no progress at all, or None for the default bar.
ProgressArgument = Union[Progress, Literal[False], None]

#: A call shorter than this shows no bar: a bar that flashes by tells nothing.
BAR_AFTER_SECONDS = 1.0


def _watched() -> bool:
    """Whether someone sees standard error as the call runs: a terminal, or a notebook's kernel."""
    ipython = sys.modules.get("IPython")
    shell = ipython.get_ipython() if ipython is not None else None
    if shell is not None and getattr(shell, "kernel", None) is not None:
        return True
    isatty = getattr(sys.stderr, "isatty", None)
    return bool(isatty and isatty())


class _DelayedBar:
    """A tqdm bar that appears once the call has run BAR_AFTER_SECONDS, and closes at its end."""

    def __init__(self, bar_type: Callable[..., Any]) -> None:
        self._bar_type = bar_type
        self._started = time.monotonic()
        self._bar: Any = None

    def __call__(self, done: int, total: int) -> None:
        if self._bar is None:
            if time.monotonic() - self._started < BAR_AFTER_SECONDS:
                return
            self._bar = self._bar_type(total=total, leave=False)
        self._bar.total = total
        self._bar.n = done
        self._bar.refresh()
        if total and done >= total:
            self._bar.close()

    def __del__(self) -> None:  # an interrupted call leaves no bar standing
        if self._bar is not None:
            self._bar.close()


def progress_told(progress: ProgressArgument) -> Progress | None:
    """The callback the core calls for `progress`: a callable as it is; False none; None a bar
    when tqdm can be imported and someone watches, else none."""
    if progress is False:
        return None
    if progress is not None:
        if not callable(progress):
            raise TypeError(f"progress= takes a callable progress(done, total), False or None, not {progress!r}")
        return progress
    if not _watched():
        return None
    try:
        from tqdm.auto import tqdm
    except ImportError:
        return None
    return _DelayedBar(tqdm)
