"""The drawing core of the demo content: an RGBA canvas, filled outlines with exact
horizontal coverage (anti-aliased edges without supersampling a whole picture), strokes,
gradients, value noise and a PNG writer that picks the smallest of its row filters.

Everything is deterministic: the same script run gives the same bytes, so the committed
pictures change only when their drawing does. Python's standard library only."""
import math
import struct
import zlib

SUB_ROWS = 4  # vertical samples per pixel row; horizontal coverage is exact


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    """Colour a moved towards colour b by t (tuples of 3 or 4 ints)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def hex_color(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def shade(color, f):
    """A colour darkened (f < 1) or lightened towards white (f > 1)."""
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 255
    if f <= 1:
        return (int(r * f), int(g * f), int(b * f), a)
    t = min(f - 1, 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


# ---- Outlines ------------------------------------------------------------------------------

def signed_area(points):
    area = 0.0
    for i in range(len(points)):
        x0, y0 = points[i - 1]
        x1, y1 = points[i]
        area += x0 * y1 - x1 * y0
    return area / 2


def oriented(points, positive=True):
    """The outline with a positive (or negative) signed area, so that overlapping pieces add up
    under the non-zero rule (a union) and reversed ones cut holes."""
    if (signed_area(points) > 0) != positive:
        return list(reversed(points))
    return list(points)


def circle(cx, cy, r, n=None, start=0.0):
    n = n or max(12, int(r * 1.2) + 12)
    return [(cx + r * math.cos(start + 2 * math.pi * i / n), cy + r * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def ellipse(cx, cy, rx, ry, n=None):
    n = n or max(16, int(max(rx, ry) * 1.2) + 12)
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rounded_rect(x0, y0, x1, y1, r, per_corner=None):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    if r <= 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    per_corner = per_corner or max(4, int(r * 0.8) + 3)
    points = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(per_corner + 1):
            a = math.radians(a0 + 90 * i / per_corner)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def regular_polygon(cx, cy, r, n, start_deg=-90):
    return [(cx + r * math.cos(math.radians(start_deg + 360 * i / n)), cy + r * math.sin(math.radians(start_deg + 360 * i / n)))
            for i in range(n)]


def star(cx, cy, r_out, r_in, n, start_deg=-90):
    points = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + 180 * i / n)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def bezier(p0, p1, p2, p3, n=16):
    """Points of a cubic curve, its start left out (so that joined curves share their ends)."""
    out = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


def arc(cx, cy, rx, ry, a0, a1, n=None):
    """Points along an elliptic arc from angle a0 to a1 (degrees, y downward), both ends kept."""
    n = n or max(6, int(abs(a1 - a0) / 8) + 2)
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def transform(points, scale=1.0, dx=0.0, dy=0.0, rotate_deg=0.0, sx=None, sy=None):
    sx = scale if sx is None else sx
    sy = scale if sy is None else sy
    c, s = math.cos(math.radians(rotate_deg)), math.sin(math.radians(rotate_deg))
    return [((x * sx) * c - (y * sy) * s + dx, (x * sx) * s + (y * sy) * c + dy) for x, y in points]


def stroke_pieces(path, width, closed=False):
    """A polyline of that width with round joins and caps, as outlines that the non-zero
    rule unites."""
    h = width / 2
    pieces = []
    points = list(path) + ([path[0]] if closed else [])
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length < 1e-9:
            continue
        nx, ny = -dy / length * h, dx / length * h
        pieces.append(oriented([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    for x, y in points:
        pieces.append(oriented(circle(x, y, h, n=max(10, int(h * 2) + 8))))
    return pieces


# ---- Canvas --------------------------------------------------------------------------------

class Canvas:
    """RGBA pixels, top row first, straight (not premultiplied) alpha."""

    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(color) * (width * height))

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])

    def put(self, x, y, color):
        i = (y * self.width + x) * 4
        self.pixels[i:i + 4] = bytes(color)

    def blend(self, x, y, color, coverage):
        """Paints colour over pixel (x, y) with the colour's alpha times coverage."""
        a = color[3] / 255.0 * coverage
        if a <= 0:
            return
        i = (y * self.width + x) * 4
        p = self.pixels
        if a >= 0.999:
            p[i], p[i + 1], p[i + 2], p[i + 3] = color[0], color[1], color[2], 255
            return
        da = p[i + 3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        k = da * (1 - a)
        p[i] = int((color[0] * a + p[i] * k) / out_a + 0.5)
        p[i + 1] = int((color[1] * a + p[i + 1] * k) / out_a + 0.5)
        p[i + 2] = int((color[2] * a + p[i + 2] * k) / out_a + 0.5)
        p[i + 3] = int(out_a * 255 + 0.5)

    def fill(self, paint, outlines, rule="nonzero", clip=None):
        """Fills the outlines (a list of point lists) with a colour or with paint(x, y), a
        colour per pixel centre. The non-zero rule unites outlines of one orientation."""
        edges = []
        ymin, ymax = float("inf"), float("-inf")
        for outline in outlines:
            n = len(outline)
            for i in range(n):
                x0, y0 = outline[i - 1]
                x1, y1 = outline[i]
                if y0 == y1:
                    continue
                edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
                ymin, ymax = min(ymin, y0, y1), max(ymax, y0, y1)
        if not edges:
            return
        cx0, cy0, cx1, cy1 = clip or (0, 0, self.width, self.height)
        row0 = max(int(math.floor(ymin)), cy0)
        row1 = min(int(math.ceil(ymax)), cy1)
        by_row = {}
        for e in edges:
            lo, hi = min(e[1], e[3]), max(e[1], e[3])
            for r in range(max(int(math.floor(lo)), row0), min(int(math.ceil(hi)), row1)):
                by_row.setdefault(r, []).append(e)
        callable_paint = callable(paint)
        for row in range(row0, row1):
            active = by_row.get(row)
            if not active:
                continue
            cover = {}
            diff = {}
            for s in range(SUB_ROWS):
                sy = row + (s + 0.5) / SUB_ROWS
                xs = []
                for x0, y0, x1, y1, w in active:
                    if (y0 <= sy < y1) or (y1 <= sy < y0):
                        xs.append((x0 + (sy - y0) * (x1 - x0) / (y1 - y0), w))
                if len(xs) < 2:
                    continue
                xs.sort()
                winding = 0
                for k in range(len(xs) - 1):
                    winding += xs[k][1]
                    inside = winding != 0 if rule == "nonzero" else winding % 2 != 0
                    if not inside:
                        continue
                    xa, xb = max(xs[k][0], cx0), min(xs[k + 1][0], cx1)
                    if xb <= xa:
                        continue
                    ia, ib = int(math.floor(xa)), int(math.floor(xb))
                    w = 1.0 / SUB_ROWS
                    if ia == ib:
                        cover[ia] = cover.get(ia, 0) + (xb - xa) * w
                        continue
                    cover[ia] = cover.get(ia, 0) + (ia + 1 - xa) * w
                    if ib < cx1:
                        cover[ib] = cover.get(ib, 0) + (xb - ib) * w
                    if ib > ia + 1:
                        diff[ia + 1] = diff.get(ia + 1, 0) + w
                        diff[ib] = diff.get(ib, 0) - w
            if not cover and not diff:
                continue
            keys = sorted(set(cover) | set(diff))
            running = 0.0
            prev = None
            for key in keys:
                if prev is not None and running > 1e-6:
                    for x in range(prev + 1, key):
                        if cx0 <= x < cx1:
                            self.blend(x, row, paint(x + 0.5, row + 0.5) if callable_paint else paint, min(running, 1))
                running += diff.get(key, 0)
                c = running + cover.get(key, 0)
                if c > 1e-6 and cx0 <= key < cx1:
                    self.blend(key, row, paint(key + 0.5, row + 0.5) if callable_paint else paint, min(c, 1))
                prev = key

    def stroke(self, paint, path, width, closed=False):
        self.fill(paint, stroke_pieces(path, width, closed))

    def blit(self, src, dx, dy, flip=False, opacity=1.0):
        """Paints another canvas over this one at (dx, dy), turned by 180 degrees with flip."""
        for y in range(src.height):
            ty = dy + y
            if not 0 <= ty < self.height:
                continue
            sy = src.height - 1 - y if flip else y
            for x in range(src.width):
                tx = dx + x
                if not 0 <= tx < self.width:
                    continue
                sx = src.width - 1 - x if flip else x
                i = (sy * src.width + sx) * 4
                a = src.pixels[i + 3]
                if a:
                    self.blend(tx, ty, tuple(src.pixels[i:i + 4]), opacity)

    def paste(self, src, dx, dy):
        """Copies another canvas's pixels as they are (no blending) to (dx, dy)."""
        for y in range(src.height):
            row = src.pixels[y * src.width * 4:(y + 1) * src.width * 4]
            i = ((dy + y) * self.width + dx) * 4
            self.pixels[i:i + len(row)] = row

    def map(self, f):
        """Replaces every pixel by f(x, y, (r, g, b, a))."""
        p = self.pixels
        for y in range(self.height):
            for x in range(self.width):
                i = (y * self.width + x) * 4
                p[i:i + 4] = bytes(f(x, y, (p[i], p[i + 1], p[i + 2], p[i + 3])))

    def copy(self):
        out = Canvas(self.width, self.height)
        out.pixels = bytearray(self.pixels)
        return out


# ---- Noise ---------------------------------------------------------------------------------

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed=0, period=None):
    """Smooth noise in 0..1 with features one unit apart; tiles every `period` units."""
    ix, iy = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - ix, y - iy
    ux, uy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(a, b):
        if period:
            a, b = a % period, b % period
        return _hash(a, b, seed)

    top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * ux
    bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * ux
    return top + (bottom - top) * uy


def fractal_noise(x, y, seed=0, octaves=3, period=None):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        f = 2 ** o
        total += value_noise(x * f, y * f, seed + o, period * f if period else None) * amplitude
        norm += amplitude
        amplitude *= 0.5
    return total / norm


# ---- PNG -----------------------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def _filter_rows(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        candidates = []
        candidates.append((0, bytes(row)))
        sub = bytearray(stride)
        up = bytearray(stride)
        avg = bytearray(stride)
        pae = bytearray(stride)
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            above = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            v = row[i]
            sub[i] = (v - left) & 0xFF
            up[i] = (v - above) & 0xFF
            avg[i] = (v - ((left + above) >> 1)) & 0xFF
            pae[i] = (v - _paeth(left, above, corner)) & 0xFF
        candidates += [(1, bytes(sub)), (2, bytes(up)), (3, bytes(avg)), (4, bytes(pae))]
        # The usual heuristic: the filter whose bytes, read as signed, sum smallest.
        best = min(candidates, key=lambda c: sum(b if b < 128 else 256 - b for b in c[1]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def encode_png(canvas, keep_alpha=None):
    """The canvas as PNG bytes: RGB when every pixel is opaque (or keep_alpha is False), a
    palette when it has at most 256 colours and that is smaller."""
    p = canvas.pixels
    opaque = all(p[i] == 255 for i in range(3, len(p), 4)) if keep_alpha is None else not keep_alpha
    w, h = canvas.width, canvas.height
    if opaque:
        raw = bytearray(w * h * 3)
        raw[0::3], raw[1::3], raw[2::3] = p[0::4], p[1::4], p[2::4]
        bpp, color_type = 3, 2
    else:
        raw, bpp, color_type = p, 4, 6
    header = struct.pack(">IIBBBBB", w, h, 8, color_type, 0, 0, 0)
    best = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(_filter_rows(raw, w, h, bpp), 9)) + _chunk(b"IEND", b"")
    palette_png = _encode_palette(canvas, opaque)
    return palette_png if palette_png and len(palette_png) < len(best) else best


def _encode_palette(canvas, opaque):
    p = canvas.pixels
    colors = {}
    step = 3 if opaque else 4
    indices = bytearray(canvas.width * canvas.height)
    for k in range(canvas.width * canvas.height):
        key = bytes(p[k * 4:k * 4 + step])
        index = colors.get(key)
        if index is None:
            if len(colors) == 256:
                return None
            index = colors[key] = len(colors)
        indices[k] = index
    w, h = canvas.width, canvas.height
    palette = b"".join(key[:3] for key in colors)
    chunks = _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)) + _chunk(b"PLTE", palette)
    if not opaque:
        chunks += _chunk(b"tRNS", bytes(key[3] for key in colors))
    # Indices are no gradient: the rows go unfiltered.
    raw = b"".join(b"\0" + bytes(indices[y * w:(y + 1) * w]) for y in range(h))
    return b"\x89PNG\r\n\x1a\n" + chunks + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")


def write_png(path, canvas, keep_alpha=None):
    path.write_bytes(encode_png(canvas, keep_alpha))
