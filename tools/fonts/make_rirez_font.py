#!/usr/bin/python3
"""Builds the editor's GUI font "Rirez" from DejaVu Sans Condensed.

The family is renamed (the Bitstream Vera licence of DejaVu asks that a
modified font carry a name of its own; its copyright and licence texts are
kept), and the code points the panel uses as symbols get glyphs drawn here:

  U+00A3..U+00A7  the five envelope presets, as the shape of each envelope
  U+00B5          the harmonics envelope turned upside down (U+00A7 inverted)
  U+00B6          the sub oscillator's waves: a sine period, then a square

Greek capital Pi and the infinity sign (value texts of the panel) are kept
from DejaVu with everything else.

Usage: make_rirez_font.py SOURCE.ttf OUTPUT.ttf
"""

import math
import os
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Rirez"

# Symbol box in font units: from the baseline to the cap height (1493 in
# DejaVu), so symbols sit where capitals do and centre like text.
ADVANCE = 1500
LEFT, RIGHT = 140, 1360
# The two waves of the sub oscillator's symbol need more room.
WIDE_ADVANCE = 2200
WIDE_RIGHT = 2060
BOTTOM, TOP = 0, 1493
# About one pixel at the 14-pixel panel size (2048 units per em).
STROKE = 170


def to_font(point, right=RIGHT):
    x, y = point
    return (LEFT + x * (right - LEFT), BOTTOM + y * (TOP - BOTTOM))


def exponential(x0, x1, y0, y1, steepness, steps=16):
    """Points of a falling exponential from (x0, y0) towards y1 at x1."""
    points = []
    end = math.exp(-steepness)
    for i in range(steps + 1):
        t = i / steps
        fall = (1.0 - math.exp(-steepness * t)) / (1.0 - end)
        points.append((x0 + t * (x1 - x0), y0 + fall * (y1 - y0)))
    return points


def sine_period(x0, x1, steps=24):
    return [(x0 + (x1 - x0) * i / steps, 0.5 + 0.5 * math.sin(2.0 * math.pi * i / steps)) for i in range(steps + 1)]


# Each symbol is a list of polylines in the unit box (x right, y up).
SYMBOLS = {
    # Attack 0, short decay, no sustain: a pluck.
    0x00A3: [[(0.0, 0.0), (0.0, 1.0)] + exponential(0.0, 0.55, 1.0, 0.0, 2.5) + [(1.0, 0.0)]],
    # Attack 0, long decay, no sustain.
    0x00A4: [[(0.0, 0.0), (0.0, 1.0)] + exponential(0.0, 1.0, 1.0, 0.0, 3.0)],
    # Slow attack, then decay to silence.
    0x00A5: [[(0.0, 0.0), (0.45, 1.0)] + exponential(0.45, 1.0, 1.0, 0.0, 3.0)],
    # Instant attack, high sustain, short release: an organ.
    0x00A6: [[(0.0, 0.0), (0.04, 1.0)] + exponential(0.04, 0.3, 1.0, 0.65, 2.0) + [(0.8, 0.65), (0.95, 0.0)]],
    # Slow attack, sustain, slow release: a pad.
    0x00A7: [[(0.0, 0.0), (0.35, 1.0)] + exponential(0.35, 0.5, 1.0, 0.7, 3.0) + [(0.7, 0.7), (1.0, 0.0)]],
}
SYMBOLS[0x00B5] = [[(x, 1.0 - y) for x, y in line] for line in SYMBOLS[0x00A7]]
SYMBOLS[0x00B6] = [
    sine_period(0.0, 0.48) + [(0.48, 0.5)],
    [(0.52, 0.5), (0.52, 1.0), (0.76, 1.0), (0.76, 0.0), (1.0, 0.0), (1.0, 0.5)],
]

GLYPH_NAMES = {
    0x00A3: "rirez.envelopePluck",
    0x00A4: "rirez.envelopeLongDecay",
    0x00A5: "rirez.envelopeSwell",
    0x00A6: "rirez.envelopeOrgan",
    0x00A7: "rirez.envelopePad",
    0x00B5: "rirez.envelopeInverted",
    0x00B6: "rirez.subWaves",
}


def signed_area(polygon):
    return 0.5 * sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]))


def add_polygon(pen, polygon):
    # TrueType fills clockwise outer contours; overlapping contours of one
    # direction simply unite under the non-zero rule.
    if signed_area(polygon) > 0:
        polygon = list(reversed(polygon))
    pen.moveTo(tuple(round(v) for v in polygon[0]))
    for point in polygon[1:]:
        pen.lineTo(tuple(round(v) for v in point))
    pen.closePath()


def stroke_polyline(pen, line, right):
    half = STROKE / 2.0
    points = [to_font(p, right) for p in line]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-6:
            continue
        nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
        add_polygon(pen, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])
    # Octagonal joints close the gaps between segments at every corner.
    for x, y in points:
        add_polygon(pen, [(x + half * math.cos(math.pi * (k + 0.5) / 4.0), y + half * math.sin(math.pi * (k + 0.5) / 4.0))
                          for k in range(8)])


def draw_symbol(font, lines, right):
    pen = TTGlyphPen(font.getGlyphSet())
    for line in lines:
        stroke_polyline(pen, line, right)
    return pen.glyph()


def rename(font):
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, FAMILY + " Regular"), (4, FAMILY), (6, FAMILY)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    font["OS/2"].usWidthClass = 5


def main(source, output):
    font = TTFont(source)
    font.recalcTimestamp = False
    # DejaVu's stored glyph boxes are what its side bearings were made
    # against; recomputing them would move every glyph by a unit here and there.
    font.recalcBBoxes = False
    rename(font)
    # Per-size width caches would be wrong for the new glyphs; nothing needs them.
    for table in ("hdmx", "LTSH", "VDMX"):
        if table in font:
            del font[table]

    glyph_order = font.getGlyphOrder()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for code, name in sorted(GLYPH_NAMES.items()):
        wide = code == 0x00B6
        glyph = draw_symbol(font, SYMBOLS[code], WIDE_RIGHT if wide else RIGHT)
        glyph_order.append(name)
        glyf.glyphs[name] = glyph
        glyph.recalcBounds(glyf)
        hmtx.metrics[name] = (WIDE_ADVANCE if wide else ADVANCE, glyph.xMin)
    font.setGlyphOrder(glyph_order)
    glyf.setGlyphOrder(glyph_order)
    maxp = font["maxp"]
    for name in GLYPH_NAMES.values():
        glyph = glyf.glyphs[name]
        maxp.numGlyphs = len(glyph_order)
        maxp.maxPoints = max(maxp.maxPoints, len(glyph.coordinates))
        maxp.maxContours = max(maxp.maxContours, glyph.numberOfContours)

    cmap = font["cmap"]
    cmap.tables = [table for table in cmap.tables if table.isUnicode()]
    for table in cmap.tables:
        for code, name in GLYPH_NAMES.items():
            table.cmap[code] = name

    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".tmp"
    font.save(temporary)
    os.replace(temporary, output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
