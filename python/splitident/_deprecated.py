"""Old names of renamed methods, kept for one release with a warning."""

from __future__ import annotations

import warnings
from collections.abc import Callable
from typing import Any

_RENAMED = "{old} is now {new}: the old name goes in the next release"


def warn_renamed(old: str, new: str) -> None:
    # stacklevel 3: the warning names the user's line, not the alias's.
    warnings.warn(_RENAMED.format(old=old, new=new), DeprecationWarning, stacklevel=3)


def renamed(old: str, new: str) -> Callable[..., Any]:
    """A method called `old` that warns and calls the method `new` with the same arguments."""

    def alias(self: Any, *args: Any, **kwargs: Any) -> Any:
        warn_renamed(f"{old}()", f"{new}()")
        return getattr(self, new)(*args, **kwargs)

    alias.__name__ = old
    alias.__doc__ = f"Deprecated: the old name of :meth:`{new}`."
    return alias
