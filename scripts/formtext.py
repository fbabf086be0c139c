"""Captions of the form drawings measured with the real metrics of Liberation Sans, and laid out
inside their boxes. Units: thousandths of an inch; a caption's font size is its pixel size."""
import math
import struct
from xml.sax.saxutils import escape

FONT_DIR = '/usr/share/fonts/truetype/liberation/'
SMALLEST = 70  # about 5 points: the least size a caption may have
PAD = 16  # from a box's line to its caption
GAP = 14  # between a caption and the line where the data prints


class Face:
    """The advance widths and vertical metrics of a TrueType face (tables cmap, hmtx, hhea)."""

    def __init__(self, path):
        with open(path, 'rb') as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack('>H', data[4:6])[0]):
            tag, _, offset, _ = struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode('latin-1')] = offset
        head, hhea, hmtx = tables['head'], tables['hhea'], tables['hmtx']
        self.em = struct.unpack('>H', data[head + 18:head + 20])[0]
        ascender, descender = struct.unpack('>hh', data[hhea + 4:hhea + 8])
        self.ascender, self.descender = ascender, -descender
        metrics = struct.unpack('>H', data[hhea + 34:hhea + 36])[0]
        self.advances = [struct.unpack('>H', data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(metrics)]
        self.glyphs = self._cmap(data, tables['cmap'])

    @staticmethod
    def _cmap(data, cmap):
        # The Windows Unicode subtable of format 4 covers every character our captions use.
        for i in range(struct.unpack('>H', data[cmap + 2:cmap + 4])[0]):
            platform, encoding, offset = struct.unpack('>HHI', data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            at = cmap + offset
            if (platform, encoding) != (3, 1) or struct.unpack('>H', data[at:at + 2])[0] != 4:
                continue
            segments = struct.unpack('>H', data[at + 6:at + 8])[0] // 2
            ends = struct.unpack(f'>{segments}H', data[at + 14:at + 14 + 2 * segments])
            s = at + 16 + 2 * segments
            starts = struct.unpack(f'>{segments}H', data[s:s + 2 * segments])
            deltas = struct.unpack(f'>{segments}h', data[s + 2 * segments:s + 4 * segments])
            ranges_at = s + 4 * segments
            ranges = struct.unpack(f'>{segments}H', data[ranges_at:ranges_at + 2 * segments])
            glyphs = {}
            for k in range(segments):
                for c in range(starts[k], ends[k] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        p = ranges_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                        g = struct.unpack('>H', data[p:p + 2])[0]
                        g = (g + deltas[k]) & 0xFFFF if g else 0
                    glyphs[c] = g
            return glyphs
        raise ValueError('no Unicode character map')

    def width(self, text, size):
        units = 0
        for ch in text:
            g = self.glyphs.get(ord(ch))
            if g is None:
                raise ValueError(f'{ch!r} is not in the font')
            units += self.advances[min(g, len(self.advances) - 1)]
        return units * size / self.em

    # Rounded up, as the font engine rounds a line's metrics to whole pixels.
    def ascent(self, size):
        return math.ceil(self.ascender * size / self.em) + 1

    def descent(self, size):
        return math.ceil(self.descender * size / self.em) + 1


FACES = {False: Face(FONT_DIR + 'LiberationSans-Regular.ttf'),
         True: Face(FONT_DIR + 'LiberationSans-Bold.ttf')}


def width(text, size, bold=False):
    # A little over the sum of the advances: the program's shaping may differ by a hair.
    return FACES[bold].width(text, size) * 1.01 + 2


def ascent(size, bold=False):
    return FACES[bold].ascent(size)


def descent(size, bold=False):
    return FACES[bold].descent(size)


def pitch(size):
    return math.ceil(size * 1.15)


def text(x, y, s, size, bold=False, middle=False):
    weight = ' font-weight="bold"' if bold else ''
    anchor = ' text-anchor="middle"' if middle else ''
    return (f'<text x="{x:.0f}" y="{y:.0f}" font-size="{size}"{weight}{anchor}>'
            f'{escape(s)}</text>\n')


def wrap(words, size, room, indent=0):
    """The words in lines no wider than `room`, the first `indent` narrower; None when a word
    alone is too wide."""
    lines, line = [], ''
    for w in words.split():
        candidate = f'{line} {w}' if line else w
        limit = room - (indent if not lines else 0)
        if width(candidate, size) <= limit:
            line = candidate
            continue
        if not line or width(w, size) > room:
            return None
        lines.append(line)
        line = w
    if line:
        lines.append(line)
    return lines


def lines_height(n, size):
    return ascent(size) + (n - 1) * pitch(size) + descent(size)


def fit(x, top, right, bottom, layers, number='', sizes=(80, 75, SMALLEST)):
    """The size and the lines of a caption inside the room (x, top)-(right, bottom), a bold box
    number first: the largest size at which every layer (one language each, drawn over the same
    box) fits, with the first of its wordings that fits. Layers are lists of wordings."""
    for i in range(max(len(w) for w in layers)):
        for size in sizes:
            indent = width(number + ' ', size, True) if number else 0
            chosen = [wrap(w[min(i, len(w) - 1)], size, right - x, indent) for w in layers]
            if all(c is not None and lines_height(len(c), size) <= bottom - top for c in chosen):
                return size, indent, chosen
    raise ValueError(f'{layers!r} does not fit {right - x:.0f} x {bottom - top:.0f}')


def draw(x, top, size, indent, lines):
    y = top + ascent(size)
    return ''.join(text(x + (indent if i == 0 else 0), y + i * pitch(size), line, size)
                   for i, line in enumerate(lines))


def draw_number(x, top, size, number):
    return text(x, top + ascent(size), number, size, True)


def caption(x, top, right, bottom, wordings, number='', sizes=(80, 75, SMALLEST)):
    """<text> elements for a caption of one layer, with its box number."""
    if isinstance(wordings, str):
        wordings = [wordings]
    size, indent, (lines,) = fit(x, top, right, bottom, [wordings], number, sizes)
    return (draw_number(x, top, size, number) if number else '') + draw(x, top, size, indent, lines)


def rect(x, y, w, h, id_=None, stroke=8, fill='none'):
    ident = f'id="{id_}" ' if id_ else ''
    return (f'<rect {ident}x="{x:.0f}" y="{y:.0f}" width="{w:.0f}" height="{h:.0f}" '
            f'fill="{fill}" stroke="black" stroke-width="{stroke}"/>\n')


def svg(width_, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width_ / 1000}in" '
            f'height="{height / 1000}in" viewBox="0 0 {width_} {height}" '
            'font-family="Liberation Sans">\n' + body + '</svg>\n')
