"""The flat pieces of the demo tables: the chequered board, tokens, standees, hexagonal and
square tiles, the counters' faces, the hidden areas, the discard mat and the music box."""
import math

from .glyphs import centred_text_outlines
from .raster import (Canvas, circle, clamp, ellipse, fractal_noise, mix, oriented, regular_polygon, rounded_rect,
                     shade, star, stroke_pieces, value_noise)

IVORY = (238, 226, 196, 255)
CRIMSON = (168, 30, 42, 255)
GOLD = (222, 172, 48, 255)
WOOD_DARK = (92, 58, 32, 255)
WOOD_LIGHT = (170, 122, 72, 255)


def wood(seed, base=WOOD_LIGHT, dark=WOOD_DARK, scale=1.0):
    """Paint of wood: grain lines along x with a little noise."""
    def paint(x, y):
        n = fractal_noise(x * 0.02 * scale, y * 0.12 * scale, seed, 3)
        grain = 0.5 + 0.5 * math.sin((y * 0.35 * scale + n * 9) * 1.7)
        t = clamp(0.25 + 0.55 * grain * grain + (n - 0.5) * 0.3)
        return mix(base, dark, t)
    return paint


def side_strip(width, height, bands, color, edge, white_share):
    """The picture of a stack's side: `bands` edges of `color` parted by thin lines."""
    c = Canvas(width, height, edge)
    step = height / bands
    for k in range(bands):
        y0 = k * step + step * (1 - white_share) / 2
        c.fill(color, [[(0, y0), (width, y0), (width, y0 + step * white_share), (0, y0 + step * white_share)]])
    return c


# ---- Board ---------------------------------------------------------------------------------

BOARD_PX = 512
BOARD_FRAME = 32  # pixels of frame round the 8 x 8 squares


def board():
    c = Canvas(BOARD_PX, BOARD_PX)
    c.fill(wood(3, (122, 78, 42, 255), (70, 42, 22, 255)), [[(0, 0), (BOARD_PX, 0), (BOARD_PX, BOARD_PX), (0, BOARD_PX)]])
    inner = BOARD_PX - 2 * BOARD_FRAME
    sq = inner / 8
    light, dark = (234, 214, 174, 255), (120, 74, 44, 255)
    for row in range(8):
        for col in range(8):
            x0, y0 = BOARD_FRAME + col * sq, BOARD_FRAME + row * sq
            base = dark if (row + col) % 2 else light
            seed = row * 8 + col
            c.fill(lambda x, y, b=base, s=seed: shade(b, 0.94 + 0.1 * fractal_noise(x * 0.05, y * 0.05, s, 2)),
                   [[(x0, y0), (x0 + sq, y0), (x0 + sq, y0 + sq), (x0, y0 + sq)]])
    # A thin inlay round the squares, and the files and ranks in the frame.
    c.fill(GOLD, stroke_pieces([(BOARD_FRAME - 3, BOARD_FRAME - 3), (BOARD_PX - BOARD_FRAME + 3, BOARD_FRAME - 3),
                                (BOARD_PX - BOARD_FRAME + 3, BOARD_PX - BOARD_FRAME + 3),
                                (BOARD_FRAME - 3, BOARD_PX - BOARD_FRAME + 3)], 2.0, closed=True))
    labels = []
    for k in range(8):
        labels += centred_text_outlines(str(k + 1), BOARD_FRAME / 2, BOARD_FRAME + (7 - k + 0.5) * sq, 14, weight=0.16)
    c.fill((236, 214, 160, 255), labels)
    return c


# ---- Tokens, coins and standee bases (one atlas) ----------------------------------------------

TOKEN_PX = 128


def token(color, seed, emblem):
    c = Canvas(TOKEN_PX, TOKEN_PX, shade(color, 0.8))
    m = TOKEN_PX / 2
    c.fill(lambda x, y: shade(color, 0.9 + 0.14 * (1 - math.hypot(x - m, y - m) / m) + 0.05 * value_noise(x * 0.1, y * 0.1, seed)),
           [oriented(circle(m, m, m, 72))])
    for r, f in ((m - 5, 0.78), (m - 12, 1.12), (m - 20, 0.82)):
        c.fill(shade(color, f), stroke_pieces(circle(m, m, r, 72), 2.2, closed=True))
    if emblem == "crown":
        c.fill(shade(color, 0.72), [oriented([(36, 80), (30, 48), (46, 62), (64, 38), (82, 62), (98, 48), (92, 80)])])
    elif emblem == "star":
        c.fill(shade(color, 0.72), [oriented(star(m, m, 30, 13, 5))])
    elif emblem == "coin":
        c.fill(shade(color, 0.7), centred_text_outlines("1", m, m, 52, weight=0.2))
    return c


def standee_base(color, figure):
    """A standee's round base, which shows the figure's picture when the standee lies flat."""
    c = Canvas(TOKEN_PX, TOKEN_PX, shade(color, 0.6))
    m = TOKEN_PX / 2
    portrait = standee(figure, color)
    # The figure's upper part, scaled into the circle.
    scale = STANDEE_W / (TOKEN_PX - 20)
    top = 8
    for y in range(TOKEN_PX):
        for x in range(TOKEN_PX):
            if math.hypot(x + 0.5 - m, y + 0.5 - m) > m - 8:
                continue
            sx = min(STANDEE_W - 1, max(0, int((x - 10) * scale)))
            sy = min(STANDEE_H - 1, max(0, int(top + y * scale)))
            c.put(x, y, portrait.get(sx, sy))
    c.fill(color, stroke_pieces(circle(m, m, m - 8, 72), 6, closed=True))
    c.fill(shade(color, 0.6), stroke_pieces(circle(m, m, m - 1.5, 72), 3, closed=True))
    return c


def music_box():
    """A music box's lid: a record with its label, a note on it."""
    c = Canvas(TOKEN_PX, TOKEN_PX, (30, 30, 34, 255))
    m = TOKEN_PX / 2
    c.fill((24, 24, 28, 255), [oriented(circle(m, m, m, 80))])
    for r in range(24, 62, 5):
        c.fill((54, 54, 62, 255), stroke_pieces(circle(m, m, r, 80), 0.9, closed=True))
    c.fill((200, 60, 70, 255), [oriented(circle(m, m, 21, 48))])
    note = [oriented(ellipse(56, 74, 7, 5.5, 24)), oriented([(61, 74), (61, 46), (64, 46), (64, 74)]),
            oriented([(61, 46), (74, 52), (74, 57), (64, 52)])]
    c.fill((250, 240, 220, 255), note)
    return c


def music_box_off():
    c = music_box()
    c.map(lambda x, y, p: (p[0] // 2 + 40, p[1] // 2 + 40, p[2] // 2 + 44, 255))
    c.fill((250, 240, 220, 255), centred_text_outlines("OFF", 64, 100, 14, weight=0.16))
    return c


# ---- Standees (the upright pictures) ------------------------------------------------------------

STANDEE_W, STANDEE_H = 128, 192


def standee_outline():
    """An arched card: straight sides, a round top."""
    w, h, r = STANDEE_W - 1, STANDEE_H - 1, (STANDEE_W - 1) / 2
    points = [(0, h), (w, h)]
    for k in range(0, 13):
        a = math.radians(0 - 180 * k / 12)
        points.append((r + r * math.cos(a), r + r * math.sin(a)))
    return [(round(x, 3), round(y, 3)) for x, y in points]


def standee(figure, color):
    c = Canvas(STANDEE_W, STANDEE_H, (236, 228, 210, 255))
    w, h = STANDEE_W, STANDEE_H
    sky = lambda x, y: mix((150, 190, 226, 255), (232, 226, 206, 255), y / h)
    c.fill(sky, [[(0, 0), (w, 0), (w, h), (0, h)]])
    c.fill((96, 140, 70, 255), [oriented([(0, h * 0.8), (w * 0.3, h * 0.74), (w * 0.7, h * 0.78), (w, h * 0.72), (w, h), (0, h)])])
    cx = w / 2
    skin = (242, 204, 168, 255)
    if figure == "knight":
        # A knight in armour with a shield of the seat's colour.
        c.fill((160, 166, 178, 255), [oriented([(cx - 26, 170), (cx - 22, 96), (cx + 22, 96), (cx + 26, 170)])])
        c.fill((120, 126, 140, 255), [oriented([(cx - 12, 170), (cx - 10, 130), (cx + 10, 130), (cx + 12, 170)])])
        c.fill((180, 186, 198, 255), [oriented(circle(cx, 74, 22, 40))])
        c.fill((60, 64, 72, 255), [oriented([(cx - 15, 70), (cx + 15, 70), (cx + 15, 76), (cx - 15, 76)])])
        c.fill(color, [oriented([(cx + 4, 44), (cx + 8, 30), (cx + 12, 52)])])
        shield = oriented([(cx - 40, 104), (cx - 8, 104), (cx - 8, 134), (cx - 24, 150), (cx - 40, 134)])
        c.fill(color, [shield])
        c.fill(GOLD, stroke_pieces(shield, 2.4, closed=True))
        c.fill((214, 218, 226, 255), [oriented([(cx + 28, 60), (cx + 33, 60), (cx + 33, 150), (cx + 28, 150)])])
        c.fill(GOLD, [oriented([(cx + 20, 138), (cx + 41, 138), (cx + 41, 143), (cx + 20, 143)])])
    else:
        # A wizard in a robe of the seat's colour, hat and staff.
        c.fill(color, [oriented([(cx - 30, 172), (cx - 14, 96), (cx + 14, 96), (cx + 30, 172)])])
        c.fill(shade(color, 0.75), [oriented([(cx - 4, 172), (cx - 3, 100), (cx + 3, 100), (cx + 4, 172)])])
        c.fill((232, 232, 228, 255), [oriented([(cx - 14, 84), (cx + 14, 84), (cx + 6, 124), (cx, 130), (cx - 6, 124)])])
        c.fill(skin, [oriented(circle(cx, 78, 14, 32))])
        c.fill(shade(color, 0.85), [oriented([(cx - 28, 68), (cx + 28, 68), (cx + 4, 16), (cx - 2, 14)])])
        c.fill(GOLD, [oriented(star(cx + 2, 50, 6, 2.5, 5))])
        c.fill((110, 76, 44, 255), [oriented([(cx + 34, 50), (cx + 39, 50), (cx + 40, 172), (cx + 35, 172)])])
        c.fill((150, 220, 255, 255), [oriented(circle(cx + 37, 44, 7, 20))])
        for u in (-5, 5):
            c.fill((40, 30, 30, 255), [oriented(circle(cx + u, 76, 1.8, 10))])
    c.fill(shade(color, 0.6), stroke_pieces(standee_outline(), 4, closed=True))
    return c


# ---- Tiles --------------------------------------------------------------------------------

HEX_W, HEX_H = 160, 139  # a hexagon with its points left and right


def hex_outline():
    r = (HEX_W - 1) / 2
    cy = (HEX_H - 1) / 2
    return [(round(r + r * math.cos(math.radians(60 * k)), 3), round(cy + cy * math.sin(math.radians(60 * k)) / math.sin(math.radians(60)), 3))
            for k in range(6)]


def _hex_clip(c, paint):
    c.fill(paint, [oriented(hex_outline())])


def hex_tile(kind, seed):
    c = Canvas(HEX_W, HEX_H, (60, 60, 60, 255))
    w, h = HEX_W, HEX_H
    if kind == "forest":
        _hex_clip(c, lambda x, y: shade((86, 142, 64, 255), 0.85 + 0.25 * fractal_noise(x * 0.06, y * 0.06, seed)))
        trees = [(40, 48), (78, 36), (116, 52), (56, 86), (98, 84), (76, 112), (126, 96), (34, 96)]
        for k, (x, y) in enumerate(trees):
            c.fill((100, 70, 40, 255), [oriented([(x - 3, y + 8), (x + 3, y + 8), (x + 3, y + 18), (x - 3, y + 18)])])
            c.fill((38, 96, 52, 255), [oriented([(x - 15, y + 10), (x, y - 20), (x + 15, y + 10)])])
            c.fill((56, 124, 66, 255), [oriented([(x - 11, y - 2), (x, y - 24), (x + 11, y - 2)])])
    elif kind == "water":
        _hex_clip(c, lambda x, y: mix((52, 112, 178, 255), (92, 158, 214, 255), fractal_noise(x * 0.04, y * 0.09, seed)))
        for k in range(6):
            y = 26 + k * 18
            wave = [(x, y + 3 * math.sin(x * 0.2 + k)) for x in range(20, 141, 6)]
            c.fill((196, 226, 246, 170), stroke_pieces(wave, 1.8))
    elif kind == "mountain":
        _hex_clip(c, lambda x, y: shade((150, 138, 118, 255), 0.85 + 0.25 * fractal_noise(x * 0.05, y * 0.05, seed)))
        for x, y, s in ((56, 96, 1.0), (104, 104, 0.85), (80, 70, 1.15)):
            c.fill((110, 100, 92, 255), [oriented([(x - 34 * s, y + 16), (x, y - 40 * s), (x + 34 * s, y + 16)])])
            c.fill((84, 76, 70, 255), [oriented([(x, y - 40 * s), (x + 34 * s, y + 16), (x + 6, y + 16)])])
            c.fill((246, 246, 250, 255), [oriented([(x - 11 * s, y - 27 * s), (x, y - 40 * s), (x + 11 * s, y - 27 * s),
                                                     (x + 4, y - 24 * s), (x - 3, y - 29 * s)])])
    elif kind == "field":
        _hex_clip(c, (214, 182, 82, 255))
        rows = []
        for k in range(-8, 12):
            rows += stroke_pieces([(k * 14, 0), (k * 14 + 80, h)], 2.5)
        c.fill((184, 150, 60, 255), rows, clip=(0, 0, w, h))
    elif kind == "desert":
        _hex_clip(c, lambda x, y: mix((232, 204, 150, 255), (214, 176, 116, 255), 0.5 + 0.5 * math.sin(y * 0.14 + 3 * fractal_noise(x * 0.03, y * 0.03, seed))))
        cactus = [oriented([(92, 110), (92, 56), (100, 56), (100, 110)]), oriented([(80, 84), (80, 68), (86, 68), (86, 84)]),
                  oriented([(80, 84), (92, 84), (92, 90), (80, 90)]), oriented([(106, 78), (106, 64), (112, 64), (112, 78)]),
                  oriented([(100, 78), (112, 78), (112, 84), (100, 84)])]
        c.fill((60, 140, 80, 255), cactus)
    elif kind == "village":
        _hex_clip(c, lambda x, y: shade((118, 170, 84, 255), 0.9 + 0.2 * fractal_noise(x * 0.05, y * 0.05, seed)))
        c.fill((180, 160, 120, 255), stroke_pieces([(20, 100), (60, 80), (100, 84), (140, 60)], 8))
        for x, y in ((50, 58), (92, 50), (110, 96), (62, 104)):
            c.fill((226, 216, 190, 255), [oriented([(x - 12, y + 12), (x - 12, y - 2), (x + 12, y - 2), (x + 12, y + 12)])])
            c.fill((176, 62, 48, 255), [oriented([(x - 16, y), (x, y - 16), (x + 16, y)])])
            c.fill((90, 60, 40, 255), [oriented([(x - 3, y + 12), (x - 3, y + 4), (x + 3, y + 4), (x + 3, y + 12)])])
    elif kind == "mystery":
        _hex_clip(c, lambda x, y: mix((70, 52, 120, 255), (120, 92, 170, 255), fractal_noise(x * 0.05, y * 0.05, seed)))
        c.fill((246, 226, 150, 255), [oriented(star(w / 2, h / 2, 44, 18, 8, -90))])
        c.fill((70, 52, 120, 255), [oriented(circle(w / 2, h / 2, 16, 32))])
    # An edge that sets tiles apart when they lie side by side.
    c.fill((40, 34, 28, 150), stroke_pieces(hex_outline(), 3.0, closed=True))
    return c


def hex_back():
    c = Canvas(HEX_W, HEX_H, (60, 60, 60, 255))
    _hex_clip(c, (96, 84, 68, 255))
    c.fill((132, 116, 92, 255), [oriented(regular_polygon(HEX_W / 2, HEX_H / 2, 44, 6, 0)),
                                 oriented(regular_polygon(HEX_W / 2, HEX_H / 2, 36, 6, 0), False)])
    c.fill((40, 34, 28, 150), stroke_pieces(hex_outline(), 3.0, closed=True))
    return c


SQUARE_PX = 128


def square_outline():
    from .raster import rounded_rect as rr
    return [(round(x, 3), round(y, 3)) for x, y in rr(0, 0, SQUARE_PX - 1, SQUARE_PX - 1, 6, 3)]


def square_tile(kind, seed):
    c = Canvas(SQUARE_PX, SQUARE_PX, (200, 200, 200, 255))
    s = SQUARE_PX
    grass = lambda x, y: shade((116, 168, 80, 255), 0.9 + 0.2 * fractal_noise(x * 0.05, y * 0.05, seed))
    c.fill(grass, [[(0, 0), (s, 0), (s, s), (0, s)]])
    if kind == "road":
        c.fill((196, 172, 128, 255), [oriented([(s * 0.38, 0), (s * 0.62, 0), (s * 0.62, s), (s * 0.38, s)]),
                                      oriented([(0, s * 0.38), (s * 0.38, s * 0.38), (s * 0.38, s * 0.62), (0, s * 0.62)])])
        c.fill((160, 136, 96, 255), stroke_pieces([(s * 0.5, 6), (s * 0.5, s - 6)], 1.5))
    elif kind == "river":
        bank = [(x, s * 0.5 + 16 * math.sin(x / s * math.pi * 2)) for x in range(0, s + 1, 4)]
        c.fill((120, 150, 90, 255), stroke_pieces(bank, 34))
        c.fill((70, 130, 196, 255), stroke_pieces(bank, 24))
        c.fill((180, 216, 240, 200), stroke_pieces([(x, y - 3) for x, y in bank[4:14]], 2))
    elif kind == "tower":
        c.fill((150, 146, 140, 255), [oriented(circle(s / 2, s / 2, 34, 48))])
        c.fill((120, 116, 110, 255), stroke_pieces(circle(s / 2, s / 2, 34, 48), 5, closed=True))
        c.fill((176, 62, 48, 255), [oriented(regular_polygon(s / 2, s / 2, 24, 8, 22.5))])
        c.fill((220, 200, 120, 255), [oriented(circle(s / 2, s / 2, 5, 16))])
    elif kind == "grove":
        for x, y, r in ((40, 40, 20), (88, 44, 18), (60, 84, 22), (98, 92, 16)):
            c.fill((34, 92, 48, 255), [oriented(circle(x + 3, y + 3, r, 32))])
            c.fill((56, 128, 62, 255), [oriented(circle(x, y, r, 32))])
            c.fill((84, 156, 80, 255), [oriented(circle(x - r * 0.3, y - r * 0.3, r * 0.45, 20))])
    c.fill((40, 34, 28, 130), stroke_pieces(square_outline(), 3, closed=True))
    return c


def square_back():
    c = Canvas(SQUARE_PX, SQUARE_PX, (96, 84, 68, 255))
    c.fill((132, 116, 92, 255), stroke_pieces(rounded_rect(16, 16, SQUARE_PX - 16, SQUARE_PX - 16, 8), 5, closed=True))
    return c


# ---- Counters, picture-counter slides, hidden areas, the discard mat ------------------------

COUNTER_W, COUNTER_H = 192, 128


def counter_face(color, label):
    c = Canvas(COUNTER_W, COUNTER_H, (40, 36, 34, 255))
    w, h = COUNTER_W, COUNTER_H
    c.fill(wood(11, (120, 80, 46, 255), (66, 40, 22, 255), 1.6), [rounded_rect(0, 0, w - 1, h - 1, 18)])
    # The window the number shows in (the number stands on the counter's middle line and
    # rises from it), and the seat's colour below it.
    c.fill((26, 28, 34, 255), [rounded_rect(40, 10, w - 40, 78, 10)])
    c.fill((60, 64, 76, 255), stroke_pieces(rounded_rect(40, 10, w - 40, 78, 10), 2.5, closed=True))
    c.fill(color, centred_text_outlines(label, w / 2, 100, 17, weight=0.18))
    return c


def counter_outline():
    from .raster import rounded_rect as rr
    return [(round(x, 3), round(y, 3)) for x, y in rr(0, 0, COUNTER_W - 1, COUNTER_H - 1, 18, 4)]


SLIDE_PX = 160


def suit_slide(suit, color):
    from .cards import suit_outlines
    c = Canvas(SLIDE_PX, SLIDE_PX, (250, 246, 236, 255))
    m = SLIDE_PX / 2
    c.fill((46, 66, 110, 255), [oriented(circle(m, m, m - 1, 72))])
    c.fill((250, 246, 236, 255), [oriented(circle(m, m, m - 10, 72))])
    c.fill(GOLD, stroke_pieces(circle(m, m, m - 14, 72), 2.0, closed=True))
    c.fill(color, suit_outlines(suit, m, m + 2, 78))
    return c


def round_outline(size, n=32):
    r = (size - 1) / 2
    return [(round(r + r * math.cos(2 * math.pi * k / n), 3), round(r + r * math.sin(2 * math.pi * k / n), 3)) for k in range(n)]


AREA_W, AREA_H = 384, 144


def area_outline():
    from .raster import rounded_rect as rr
    return [(round(x, 3), round(y, 3)) for x, y in rr(0, 0, AREA_W - 1, AREA_H - 1, 16, 4)]


def hidden_area(color, closed):
    """A seat's mat: open it shows an eye, closed a shut eye and a lock."""
    c = Canvas(AREA_W, AREA_H, shade(color, 0.5))
    w, h = AREA_W, AREA_H
    cloth = lambda x, y: shade(color, (0.42 if closed else 0.62) + 0.06 * fractal_noise(x * 0.03, y * 0.03, 5))
    c.fill(cloth, [rounded_rect(0, 0, w - 1, h - 1, 16)])
    c.fill(shade(color, 1.5), stroke_pieces(rounded_rect(8, 8, w - 9, h - 9, 10), 2.5, closed=True))
    cx, cy = w - 40, h / 2
    eye = [(cx + 22 * math.cos(math.radians(a)), cy + 12 * math.sin(math.radians(a))) for a in range(0, 361, 15)]
    ink = shade(color, 1.6)
    if closed:
        c.fill(ink, stroke_pieces([(cx - 22, cy), (cx - 10, cy + 8), (cx + 10, cy + 8), (cx + 22, cy)], 3))
        for u in (-14, 0, 14):
            c.fill(ink, stroke_pieces([(cx + u, cy + 8 + (0 if u == 0 else -1)), (cx + u * 1.2, cy + 15)], 2.4))
        lock_x = 40
        c.fill(ink, stroke_pieces([(lock_x - 9, cy - 2), (lock_x - 9, cy - 12)] + [(lock_x + 9 * math.cos(math.radians(a)), cy - 12 - 9 * math.sin(math.radians(a))) for a in range(180, -1, -20)] + [(lock_x + 9, cy - 2)], 3.5))
        c.fill(ink, [rounded_rect(lock_x - 14, cy - 4, lock_x + 14, cy + 18, 4)])
    else:
        c.fill(ink, stroke_pieces(eye, 3, closed=True))
        c.fill(ink, [oriented(circle(cx, cy, 7, 24))])
    return c


DISCARD_W, DISCARD_H = 192, 256


def discard_mat():
    c = Canvas(DISCARD_W, DISCARD_H, (30, 60, 44, 255))
    w, h = DISCARD_W, DISCARD_H
    c.fill(lambda x, y: shade((40, 84, 60, 255), 0.9 + 0.12 * fractal_noise(x * 0.04, y * 0.04, 8)), [rounded_rect(0, 0, w - 1, h - 1, 14)])
    r = rounded_rect(22, 22, w - 22, h - 46, 10)
    c.fill((170, 206, 180, 255), stroke_pieces(r, 2.4, closed=True))
    c.fill((200, 226, 206, 255), centred_text_outlines("DISCARD", w / 2, h - 24, 17, weight=0.16, spacing=0.12))
    return c


def discard_outline():
    from .raster import rounded_rect as rr
    return [(round(x, 3), round(y, 3)) for x, y in rr(0, 0, DISCARD_W - 1, DISCARD_H - 1, 14, 4)]
