"""What stands round the pieces: the card table's own table (a felt top in a wooden rim, on
legs), the two skyboxes (a lounge and a garden), the board table's surface of stone slabs in
a meadow, the bag and the music box's tune."""
import io
import math
import wave

from .dice import Model
from .raster import (Canvas, circle, clamp, fractal_noise, mix, oriented, rounded_rect, shade, star, stroke_pieces,
                     value_noise)

# ---- Textures --------------------------------------------------------------------------------


def felt(size=256):
    c = Canvas(size, size)
    base = (28, 104, 64, 255)
    c.fill(lambda x, y: shade(base, 0.88 + 0.16 * fractal_noise(x / 16, y / 16, 21, 3, size // 16)
                              + 0.05 * value_noise(x / 2, y / 2, 22, size // 2)), [[(0, 0), (size, 0), (size, size), (0, size)]])
    return c


def wood(width, height, seed, base=(150, 96, 52, 255), dark=(84, 50, 26, 255), rings=0.11):
    c = Canvas(width, height)

    def paint(x, y):
        n = fractal_noise(x / 40, y / 6, seed, 3, None)
        grain = 0.5 + 0.5 * math.sin(y * rings * 6 + n * 7)
        return mix(base, dark, clamp(0.2 + 0.6 * grain ** 3 + (n - 0.5) * 0.35))

    c.fill(paint, [[(0, 0), (width, 0), (width, height), (0, height)]])
    return c


# ---- The card table --------------------------------------------------------------------------

TABLE_X, TABLE_Z = 50.0, 36.0   # half the felt's size
RIM = 5.0                        # the rim's width
RIM_TOP = 0.6
LEG_BOTTOM = -50.0               # the floor of the lounge


def _box(m, x0, x1, y0, y1, z0, z1, uv_scale, skip=()):
    """A box's faces (those not skipped), textured by world position."""
    faces = {
        "top": ([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], (0, 1, 0), lambda p: (p[0], p[2])),
        "bottom": ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), lambda p: (p[0], p[2])),
        "front": ([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], (0, 0, -1), lambda p: (p[0], p[1])),
        "back": ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), lambda p: (p[0], p[1])),
        "left": ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0), lambda p: (p[2], p[1])),
        "right": ([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], (1, 0, 0), lambda p: (p[2], p[1])),
    }
    for name, (points, normal, uv) in faces.items():
        if name in skip:
            continue
        m.add_polygon([list(p) for p in points], [tuple(v / uv_scale for v in uv(p)) for p in points], list(normal))


def table_top():
    """The felt: one quad at height 0, its cloth repeated every 12 units."""
    m = Model()
    _box(m, -TABLE_X, TABLE_X, -0.6, 0.0, -TABLE_Z, TABLE_Z, 12.0, skip=("bottom",))
    return m


def table_frame():
    """The rim round the felt, sloping in to it, and four legs down to the floor."""
    m = Model()
    x0, x1, z0, z1 = -TABLE_X - RIM, TABLE_X + RIM, -TABLE_Z - RIM, TABLE_Z + RIM
    # Top of the rim: four strips, each a trapezoid from its outer edge to 1 unit inside.
    inner = [(-TABLE_X, -TABLE_Z), (TABLE_X, -TABLE_Z), (TABLE_X, TABLE_Z), (-TABLE_X, TABLE_Z)]
    outer = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    ledge = [(-TABLE_X - 1.2, -TABLE_Z - 1.2), (TABLE_X + 1.2, -TABLE_Z - 1.2), (TABLE_X + 1.2, TABLE_Z + 1.2), (-TABLE_X - 1.2, TABLE_Z + 1.2)]
    for k in range(4):
        a, b = k, (k + 1) % 4
        along = abs(outer[b][0] - outer[a][0]) > 1e-6
        uv = (lambda p: (p[0] / 20, p[2] / 4)) if along else (lambda p: (p[2] / 20, p[0] / 4))
        top = [[outer[a][0], RIM_TOP, outer[a][1]], [outer[b][0], RIM_TOP, outer[b][1]],
               [ledge[b][0], RIM_TOP, ledge[b][1]], [ledge[a][0], RIM_TOP, ledge[a][1]]]
        m.add_polygon(top, [uv(p) for p in top], [0, 1, 0])
        # The slope from the ledge down to the felt.
        if along:
            slope_normal = [0, 0.8, -math.copysign(0.6, outer[a][1])]
        else:
            slope_normal = [-math.copysign(0.6, outer[a][0]), 0.8, 0]
        slope = [[ledge[a][0], RIM_TOP, ledge[a][1]], [ledge[b][0], RIM_TOP, ledge[b][1]],
                 [inner[b][0], 0.0, inner[b][1]], [inner[a][0], 0.0, inner[a][1]]]
        m.add_polygon(slope, [uv(p) for p in slope], slope_normal)
        # The outer side, down to the apron.
        side = [[outer[a][0], RIM_TOP, outer[a][1]], [outer[b][0], RIM_TOP, outer[b][1]],
                [outer[b][0], -3.0, outer[b][1]], [outer[a][0], -3.0, outer[a][1]]]
        out_normal = [0, 0, math.copysign(1, outer[a][1])] if along else [math.copysign(1, outer[a][0]), 0, 0]
        m.add_polygon(side, [(uv(p)[0], p[1] / 4) for p in side], out_normal)
    # Underneath, and the legs.
    _box(m, x0, x1, -3.2, -3.0, z0, z1, 20.0, skip=("top",))
    for sx in (-1, 1):
        for sz in (-1, 1):
            cx, cz = sx * (TABLE_X - 2), sz * (TABLE_Z - 2)
            _box(m, cx - 2.2, cx + 2.2, LEG_BOTTOM, -3.2, cz - 2.2, cz + 2.2, 8.0, skip=("top",))
    return m


def template(name, children, box_collider=None):
    """An object template as the client reads it (data only: meshes, renderers, colliders)."""
    import json
    root = {"Name": name, "Components": [], "Children": children}
    if box_collider:
        size, centre = box_collider
        root["Components"].append({"Kind": "BoxCollider", "Properties": {"Size": "%g, %g, %g" % size, "Center": "%g, %g, %g" % centre}})
    return json.dumps(root, indent=1) + "\n"


def mesh_child(name, mesh, texture, shader="Diffuse", color="#FFFFFF", position=None):
    child = {"Name": name, "Components": [
        {"Kind": "MeshFilter", "Properties": {"Mesh": mesh}},
        {"Kind": "MeshRenderer", "Properties": {"Shader": shader, "Color": color, "MainTexture": texture}}]}
    if position:
        child["Position"] = list(position)
    return child


# ---- The bag -----------------------------------------------------------------------------------

def _lathe(m, profile, segments, v_of):
    """A surface of revolution: the profile's (radius, height) points turned about y."""
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        for (r0, y0), (r1, y1) in zip(profile, profile[1:]):
            p = [[r0 * math.cos(a0), y0, r0 * math.sin(a0)], [r0 * math.cos(a1), y0, r0 * math.sin(a1)],
                 [r1 * math.cos(a1), y1, r1 * math.sin(a1)], [r1 * math.cos(a0), y1, r1 * math.sin(a0)]]
            uvs = [(2 * k / segments, v_of(y0)), (2 * (k + 1) / segments, v_of(y0)), (2 * (k + 1) / segments, v_of(y1)),
                   (2 * k / segments, v_of(y1))]
            am = (a0 + a1) / 2
            dr, dy = r1 - r0, y1 - y0
            length = math.hypot(dr, dy) or 1
            normal = [dy / length * math.cos(am), -dr / length, dy / length * math.sin(am)]
            if r0 < 1e-6 and r1 < 1e-6:
                continue
            if r0 < 1e-6:
                m.add(p[0], p[2], p[3], (uvs[0], uvs[2], uvs[3]), normal)
            elif r1 < 1e-6:
                m.add(p[0], p[1], p[2], (uvs[0], uvs[1], uvs[2]), normal)
            else:
                m.add_polygon(p, uvs, normal)


def bag(open_):
    m = Model()
    belly = [(0.0, 0.0), (1.1, 0.06), (1.8, 0.35), (2.15, 0.9), (2.2, 1.5), (2.0, 2.2), (1.5, 2.8)]
    if open_:
        profile = belly + [(1.3, 3.2), (1.6, 3.6), (1.75, 3.75)]
    else:
        profile = belly + [(0.75, 3.25), (0.62, 3.4), (0.95, 3.75), (1.2, 4.05)]
    _lathe(m, profile, 28, lambda y: y / 4.1)
    if open_:
        # The dark inside of the open neck.
        m.add_polygon([[1.3 * math.cos(2 * math.pi * k / 28), 3.15, 1.3 * math.sin(2 * math.pi * k / 28)] for k in range(28)],
                      [(0.02, 0.98)] * 28, [0, 1, 0])
    return m


def bag_texture():
    c = Canvas(128, 128)
    base = (176, 140, 92, 255)

    def weave(x, y):
        t = 0.5 + 0.25 * math.sin(x * 1.6) * math.sin(y * 1.6) + 0.25 * fractal_noise(x / 10, y / 10, 31, 2, 128 // 10)
        return shade(base, 0.82 + 0.28 * t)
    c.fill(weave, [[(0, 0), (128, 0), (128, 128), (0, 128)]])
    # The drawstring round the neck, and a dark patch for the open bag's inside.
    c.fill((120, 44, 40, 255), [[(0, 128 - 0.79 * 128 - 4), (128, 128 - 0.79 * 128 - 4), (128, 128 - 0.79 * 128 + 4), (0, 128 - 0.79 * 128 + 4)]])
    c.fill((40, 28, 20, 255), [[(0, 0), (8, 0), (8, 8), (0, 8)]])
    return c


# ---- Skyboxes ----------------------------------------------------------------------------------

WALL_W, WALL_H = 512, 256   # 600 by 300 units, from 50 below the table to 250 above it


def lounge_floor():
    """The lounge's floor under the table: planks, and a rug where the table stands."""
    size = 512
    c = Canvas(size, size, (62, 38, 20, 255))
    plank = 13
    for k in range(size // plank + 1):
        y0 = k * plank
        offset = (k * 97) % 160
        x = -offset
        while x < size:
            length = 90 + (k * 31 + x * 7) % 80
            tint = 0.85 + 0.2 * value_noise(k * 3.1, x * 0.05, 41)
            base = shade((164, 112, 66, 255), tint)
            c.fill(lambda px, py, b=base, s=k: shade(b, 0.92 + 0.14 * fractal_noise(px / 30, py / 3, s, 2)),
                   [[(x + 1, y0 + 1), (x + length - 1, y0 + 1), (x + length - 1, y0 + plank - 1), (x + 1, y0 + plank - 1)]])
            x += length
    # The rug: 250 by 200 units round the table's place.
    m = size / 2
    rx, ry = 250 / 600 * size / 2, 200 / 600 * size / 2
    c.fill((110, 30, 36, 255), [rounded_rect(m - rx, m - ry, m + rx, m + ry, 4)])
    c.fill((196, 150, 70, 255), stroke_pieces(rounded_rect(m - rx + 7, m - ry + 7, m + rx - 7, m + ry - 7, 3), 3, closed=True))
    c.fill((40, 50, 90, 255), stroke_pieces(rounded_rect(m - rx + 14, m - ry + 14, m + rx - 14, m + ry - 14, 3), 5, closed=True))
    for k in range(-5, 6):
        c.fill((196, 150, 70, 255), [oriented(star(m + k * 18, m - ry + 24, 4, 2, 4)), oriented(star(m + k * 18, m + ry - 24, 4, 2, 4))])
    return c


def lounge_wall(window):
    c = Canvas(WALL_W, WALL_H)
    w, h = WALL_W, WALL_H
    # From the bottom: the floor's line is at 50 of the 300 units, panelling to 95.
    floor_y = h - 50 / 300 * h
    panel_y = h - 110 / 300 * h
    c.fill(lambda x, y: mix((96, 120, 110, 255), (70, 92, 86, 255), y / h) if int(x / 16) % 2 else mix((104, 128, 118, 255), (76, 98, 92, 255), y / h),
           [[(0, 0), (w, 0), (w, panel_y), (0, panel_y)]])
    c.fill(lambda x, y: shade((120, 78, 44, 255), 0.85 + 0.2 * fractal_noise(x / 40, y / 4, 7, 2)),
           [[(0, panel_y), (w, panel_y), (w, h), (0, h)]])
    for k in range(8):
        x0 = k * w / 8 + 6
        c.fill((100, 62, 34, 255), stroke_pieces(rounded_rect(x0, panel_y + 8, x0 + w / 8 - 12, floor_y - 8, 2), 2.5, closed=True))
    c.fill((80, 50, 28, 255), [[(0, panel_y - 3), (w, panel_y - 3), (w, panel_y + 3), (0, panel_y + 3)]])
    c.fill((60, 40, 24, 255), [[(0, floor_y), (w, floor_y), (w, h), (0, h)]])
    if window:
        # A tall window onto an evening sky.
        x0, x1, y0, y1 = w / 2 - 60, w / 2 + 60, 40, panel_y - 20
        c.fill(lambda x, y: mix((38, 52, 96, 255), (236, 150, 96, 255), clamp((y - y0) / (y1 - y0)) ** 1.5), [[(x0, y0), (x1, y0), (x1, y1), (x0, y1)]])
        c.fill((250, 236, 190, 255), [oriented(circle(w / 2 + 24, y0 + 40, 9, 24))])
        c.fill((230, 220, 200, 255), stroke_pieces([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 6, closed=True))
        c.fill((230, 220, 200, 255), stroke_pieces([(w / 2, y0), (w / 2, y1)], 4) + stroke_pieces([(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], 4))
    else:
        # Two framed pictures of hills.
        for cx in (w / 4, 3 * w / 4):
            x0, x1, y0, y1 = cx - 50, cx + 50, 50, 120
            c.fill(lambda x, y: mix((150, 190, 220, 255), (240, 230, 200, 255), (y - y0) / (y1 - y0)), [[(x0, y0), (x1, y0), (x1, y1), (x0, y1)]])
            c.fill((90, 140, 80, 255), [oriented([(x0, y1), (x0, y0 + 45), (cx - 20, y0 + 32), (cx + 10, y0 + 44), (x1, y0 + 36), (x1, y1)])])
            c.fill((176, 138, 60, 255), stroke_pieces([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 5, closed=True))
    return c


def garden_wall(seed):
    c = Canvas(WALL_W, WALL_H)
    w, h = WALL_W, WALL_H
    horizon = h - 58 / 300 * h
    c.fill(lambda x, y: mix((92, 146, 210, 255), (206, 222, 232, 255), clamp(y / horizon) ** 1.4), [[(0, 0), (w, 0), (w, h), (0, h)]])
    # Clouds, far hills, near hills with trees, the meadow.
    for k in range(5):
        cx, cy = (k * 131 + seed * 57) % w, 40 + (k * 37) % 60
        c.fill((246, 248, 250, 210), [oriented(circle(cx + dx, cy + dy, r, 24)) for dx, dy, r in ((0, 0, 16), (18, 4, 12), (-16, 5, 11), (8, -8, 11))])
    far = [(x, horizon - 26 - 16 * fractal_noise(x / 70, seed, seed + 1, 3)) for x in range(0, w + 1, 8)]
    c.fill((150, 176, 190, 255), [oriented([(0, h)] + far + [(w, h)])])
    near = [(x, horizon - 6 - 14 * fractal_noise(x / 40, seed + 3, seed + 2, 3)) for x in range(0, w + 1, 8)]
    c.fill((112, 158, 92, 255), [oriented([(0, h)] + near + [(w, h)])])
    for k in range(14):
        x = (k * 73 + seed * 29) % w
        y = horizon - 6 - 14 * fractal_noise(x / 40, seed + 3, seed + 2, 3)
        c.fill((60, 110, 64, 255), [oriented(circle(x, y - 8, 8, 16)), oriented([(x - 1.5, y), (x + 1.5, y), (x + 1.5, y - 4), (x - 1.5, y - 4)])])
    c.fill(lambda x, y: shade((110, 162, 86, 255), 0.9 + 0.12 * fractal_noise(x / 20, y / 8, seed, 2)), [[(0, horizon), (w, horizon), (w, h), (0, h)]])
    return c


def plain(color, size=64):
    return Canvas(size, size, color)


def garden_sky():
    c = Canvas(128, 128)
    c.fill(lambda x, y: mix((80, 136, 206, 255), (120, 170, 222, 255), math.hypot(x - 64, y - 64) / 90), [[(0, 0), (128, 0), (128, 128), (0, 128)]])
    return c


# ---- The board table's surface ------------------------------------------------------------------

def meadow(size=256):
    c = Canvas(size, size)
    c.fill(lambda x, y: shade((98, 150, 74, 255), 0.84 + 0.24 * fractal_noise(x / 24, y / 24, 51, 3, size // 24)),
           [[(0, 0), (size, 0), (size, size), (0, size)]])
    for k in range(40):
        x, y = (k * 71) % size, (k * 113 + 17) % size
        color = [(250, 250, 240, 255), (250, 216, 80, 255), (200, 120, 200, 255)][k % 3]
        c.fill(color, [oriented(circle(x, y, 1.6, 8))])
    return c


def flagstones(seed, width=256, height=192):
    c = Canvas(width, height, (108, 104, 96, 255))
    rows = 4
    for r in range(rows):
        y0, y1 = r * height / rows, (r + 1) * height / rows
        x = -((r * 37 + seed * 11) % 40)
        k = 0
        while x < width:
            length = 48 + ((r * 13 + k * 29 + seed * 7) % 40)
            tone = 0.86 + 0.22 * value_noise(r * 2.3 + seed, k * 1.7, 61)
            base = shade((178, 170, 150, 255), tone)
            c.fill(lambda px, py, b=base, s=seed * 100 + r * 10 + k: shade(b, 0.9 + 0.14 * fractal_noise(px / 14, py / 14, s, 2)),
                   [rounded_rect(max(x, 0) + 2, y0 + 2, min(x + length, width) - 2, y1 - 2, 3)])
            x += length
            k += 1
    return c


# ---- The music box's tune ------------------------------------------------------------------------

def tune(rate=11025):
    """A little waltz of our own on a plucked, bell-like tone: eight bars that loop, 8-bit
    mono (a music box's tinny voice, and few bytes)."""
    beat = 0.36
    # (semitones above A4, beats); a phrase of twelve bars in three-four.
    melody = [(3, 1), (7, 1), (10, 1), (15, 2), (14, 1), (12, 1), (10, 1), (7, 1), (8, 3),
              (12, 1), (10, 1), (7, 1), (8, 1), (10, 1), (14, 1), (15, 3)]
    total = sum(b for _, b in melody) * beat
    samples = [0.0] * int(total * rate)
    t = 0.0
    for semis, beats in melody:
        f = 440.0 * 2 ** (semis / 12)
        start = int(t * rate)
        length = int(min(2.2, beats * beat + 1.2) * rate)
        for n in range(length):
            if start + n >= len(samples):
                # The tail of the last notes rings into the loop's start.
                n_at = (start + n) % len(samples)
            else:
                n_at = start + n
            s = n / rate
            env = math.exp(-s * 3.2) * min(1.0, s * 400)
            samples[n_at] += env * (math.sin(2 * math.pi * f * s) + 0.35 * math.sin(4 * math.pi * f * s) * math.exp(-s * 4)
                                         + 0.12 * math.sin(6 * math.pi * f * s) * math.exp(-s * 8))
        t += beats * beat
    peak = max(abs(x) for x in samples) or 1
    data = bytes(int(128 + x / peak * 100) for x in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(data)
    return out.getvalue()
