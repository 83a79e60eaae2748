"""An SVG picture as a notebook shows it."""

from __future__ import annotations

import base64
import html


def svg_image(picture: str, alt: str) -> str:
    """An image of the SVG: HTML export keeps it as it is, where an inline SVG is blanked by its
    sanitiser and an XML declaration in the notebook fails the export."""
    if picture.startswith("<?xml"):
        picture = picture[picture.index("?>") + 2 :].lstrip()
    data = base64.b64encode(picture.encode("utf-8", "surrogateescape")).decode("ascii")
    return f'<img alt="{html.escape(alt)}" src="data:image/svg+xml;base64,{data}"/>'
