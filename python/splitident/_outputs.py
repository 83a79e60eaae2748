"""What identity-cli writes for the same splits, which a result holds as the core wrote it."""

from __future__ import annotations

import json
from typing import Any

from ._svg_image import svg_image


class Outputs:
    """report() and to_dict() of a result that holds identity-cli's text (`_text`) and JSON (`_json`)."""

    _text: str
    _json: str

    def report(self) -> str:
        """The text ``identity-cli`` writes for the same splits (records numbered from 1)."""
        return self._text

    def to_dict(self) -> dict[str, Any]:
        """The fields of ``identity-cli --format=json`` for the same splits (records numbered from 1)."""
        fields: dict[str, Any] = json.loads(self._json)
        return fields


class Picture(Outputs):
    """svg() too, of a result that holds identity-cli's ``--plot`` picture (`_svg`), which a notebook shows."""

    _svg: str

    def svg(self) -> str:
        """The picture ``identity-cli --plot`` draws for the same splits, as SVG."""
        return self._svg

    def _repr_html_(self) -> str:
        return svg_image(self._svg, repr(self))
