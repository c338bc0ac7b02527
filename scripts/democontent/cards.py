"""The playing cards: 52 faces, two jokers and one shared back, drawn into one atlas. Each
face has its rank and suit in two corners (the lower one turned), the pips of its rank or a
court figure of our own drawing."""
import math

from .glyphs import centred_text_outlines, text_outlines, text_width
from .raster import (Canvas, bezier, circle, ellipse, oriented, rounded_rect, shade, star, stroke_pieces,
                     transform)

W, H = 142, 198          # one card face in pixels (6.3 by 8.8 units)
CELL_W, CELL_H = 146, 204  # its cell in the atlas, with a margin of the face's own edge colour
ATLAS_W, ATLAS_H = 2048, 1024
CORNER = 9               # the rounding of the card's corners, in pixels

PAPER = (251, 249, 242, 255)
RED = (196, 28, 44, 255)
BLACK = (28, 28, 38, 255)
GOLD = (226, 178, 52, 255)
SKIN = (243, 205, 170, 255)

SUITS = [("Spades", BLACK), ("Hearts", RED), ("Clubs", BLACK), ("Diamonds", RED)]
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
RANK_NAMES = {"A": "Ace", "J": "Jack", "Q": "Queen", "K": "King"}


# ---- Suit symbols, centred on (0, 0), about one unit high ------------------------------------

def _heart(flip=False):
    points = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        points.append((x / 33, (y + 2.5) / 31 * (-1 if flip else 1)))
    return [oriented(points)]


def _diamond():
    top, right, bottom, left = (0, -0.52), (0.4, 0), (0, 0.52), (-0.4, 0)
    points = [top]
    for a, b in ((top, right), (right, bottom), (bottom, left), (left, top)):
        # Sides that bow in a little.
        c1 = (a[0] + (b[0] - a[0]) * 0.35, a[1] + (b[1] - a[1]) * 0.35)
        c2 = (a[0] + (b[0] - a[0]) * 0.65, a[1] + (b[1] - a[1]) * 0.65)
        c1 = (c1[0] * 0.9, c1[1] * 0.9)
        c2 = (c2[0] * 0.9, c2[1] * 0.9)
        points += bezier(a, c1, c2, b, 10)
    return [oriented(points[:-1])]


def _stem():
    return oriented([(-0.04, 0.1)] + bezier((-0.04, 0.1), (-0.05, 0.35), (-0.15, 0.48), (-0.24, 0.52), 8)
                    + [(0.24, 0.52)] + bezier((0.24, 0.52), (0.15, 0.48), (0.05, 0.35), (0.04, 0.1), 8))


def _spade():
    body = transform(_heart(flip=True)[0], scale=0.92, dy=-0.07)
    return [oriented(body), _stem()]


def _club():
    r = 0.215
    return [oriented(circle(0, -0.25, r, 36)), oriented(circle(-0.245, 0.06, r, 36)), oriented(circle(0.245, 0.06, r, 36)),
            oriented(circle(0, 0.02, 0.12, 20)), _stem()]


SHAPES = {"Spades": _spade, "Hearts": _heart, "Clubs": _club, "Diamonds": _diamond}


def suit_outlines(suit, cx, cy, size, upside_down=False):
    shapes = SHAPES[suit]()
    return [transform(s, scale=size, dx=cx, dy=cy, rotate_deg=180 if upside_down else 0) for s in shapes]


# ---- Faces ---------------------------------------------------------------------------------

def _turned(outlines):
    """Outlines turned by 180 degrees about the card's centre (the lower half of a card)."""
    return [[(W - x, H - y) for x, y in o] for o in outlines]


def _corner_index(c, rank, suit, color):
    size = 21 if rank != "10" else 20
    condense = 1.0 if rank != "10" else 0.78
    width = text_width(rank, size, 0.16, 0.08, condense)
    x = 15 - width / 2 + 2
    index = text_outlines(rank, x, 9, size, weight=0.16, spacing=0.08, condense=condense)
    index += suit_outlines(suit, 17, 44, 15)
    c.fill(color, index)
    c.fill(color, _turned(index))


PIP_AREA = (0.285, 0.715, 0.17, 0.83)
PIP_LAYOUTS = {
    2: [(1, 0), (1, 1)],
    3: [(1, 0), (1, 0.5), (1, 1)],
    4: [(0, 0), (2, 0), (0, 1), (2, 1)],
    5: [(0, 0), (2, 0), (1, 0.5), (0, 1), (2, 1)],
    6: [(0, 0), (2, 0), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    7: [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    8: [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (1, 0.75), (0, 1), (2, 1)],
    9: [(0, 0), (2, 0), (0, 1 / 3), (2, 1 / 3), (1, 0.5), (0, 2 / 3), (2, 2 / 3), (0, 1), (2, 1)],
    10: [(0, 0), (2, 0), (1, 1 / 6), (0, 1 / 3), (2, 1 / 3), (0, 2 / 3), (2, 2 / 3), (1, 5 / 6), (0, 1), (2, 1)],
}


def _pips(c, count, suit, color):
    x0, x1, y0, y1 = PIP_AREA
    size = 27 if count < 9 else 25
    outlines = []
    for column, row in PIP_LAYOUTS[count]:
        x = (x0 + (x1 - x0) * column / 2) * W
        y = (y0 + (y1 - y0) * row) * H
        outlines += suit_outlines(suit, x, y, size, upside_down=row > 0.5)
    c.fill(color, outlines)


def _ace(c, suit, color):
    if suit == "Spades":
        # The ace of spades wears a ring of its own.
        c.fill(color, [oriented(circle(W / 2, H / 2, 40, 64)), oriented(circle(W / 2, H / 2, 37, 64), False)])
        c.fill(GOLD, [oriented(circle(W / 2, H / 2, 36, 64)), oriented(circle(W / 2, H / 2, 33, 64), False)])
        c.fill(color, suit_outlines(suit, W / 2, H / 2 + 1, 56))
    else:
        c.fill(color, suit_outlines(suit, W / 2, H / 2, 62))


def _court_colours(suit):
    if suit in ("Hearts", "Diamonds"):
        return {"robe": (176, 32, 46, 255), "robe2": (40, 66, 140, 255), "trim": GOLD, "hair": (120, 70, 36, 255)}
    return {"robe": (38, 64, 140, 255), "robe2": (176, 32, 46, 255), "trim": GOLD, "hair": (64, 44, 32, 255)}


def _figure(c, rank, suit, color, box):
    """One half of a court figure in the box (x0, y0, x1, y1): its crown or hat at the top,
    its shoulders at the box's lower edge, where the turned half meets it."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    P = lambda u, v: (x0 + u * w, y0 + v * h)
    col = _court_colours(suit)
    outline = shade(color, 0.7) if color == RED else (20, 20, 26, 255)

    def fill(paint, outlines):
        c.fill(paint, outlines)

    def poly(points):
        return oriented([P(u, v) for u, v in points])

    # Robe and shoulders, with a collar of gold.
    robe = poly([(0.06, 1.0), (0.1, 0.8)] + [(0.5 + 0.42 * math.cos(math.radians(a)), 0.78 + 0.16 * math.sin(math.radians(a)))
                                             for a in range(190, 351, 10)] + [(0.9, 0.8), (0.94, 1.0)])
    fill(col["robe"], [robe])
    fill(col["robe2"], [poly([(0.36, 1.0), (0.42, 0.74), (0.58, 0.74), (0.64, 1.0)])])
    fill(col["trim"], [poly([(0.28, 0.7), (0.72, 0.7), (0.66, 0.8), (0.34, 0.8)])])
    fill(outline, stroke_pieces([P(0.1, 0.8), P(0.34, 0.8), P(0.66, 0.8), P(0.9, 0.8)], 1.0))
    # Neck and head.
    fill(SKIN, [poly([(0.43, 0.6), (0.57, 0.6), (0.57, 0.72), (0.43, 0.72)])])
    head_c, head_r = P(0.5, 0.45), 0.16 * w
    if rank == "Q":
        # Long hair falls behind the queen's face.
        fill(col["hair"], [oriented(ellipse(head_c[0], head_c[1] + 0.05 * h, head_r * 1.35, head_r * 1.45, 40))])
    fill(SKIN, [oriented(ellipse(head_c[0], head_c[1], head_r, head_r * 1.12, 40))])
    if rank == "K":
        # A white beard and moustache.
        beard = poly([(0.36, 0.47), (0.64, 0.47), (0.62, 0.6), (0.5, 0.7), (0.38, 0.6)])
        fill((236, 236, 230, 255), [beard])
        fill((210, 210, 204, 255), stroke_pieces([P(0.42, 0.5), P(0.5, 0.48), P(0.58, 0.5)], 2.2))
    if rank == "J":
        fill(col["hair"], [poly([(0.33, 0.43), (0.36, 0.32), (0.5, 0.29), (0.64, 0.32), (0.67, 0.43), (0.62, 0.37),
                                 (0.5, 0.35), (0.38, 0.37)])])
    # Eyes and mouth.
    for u in (0.44, 0.56):
        fill((40, 30, 30, 255), [oriented(circle(*P(u, 0.43), max(1.2, 0.018 * w), 10))])
    if rank != "K":
        fill((180, 60, 60, 255), stroke_pieces([P(0.46, 0.535), P(0.5, 0.545), P(0.54, 0.535)], 1.4))
    # Headwear.
    if rank == "K":
        crown = poly([(0.33, 0.33), (0.31, 0.12), (0.39, 0.22), (0.445, 0.06), (0.5, 0.2), (0.555, 0.06), (0.61, 0.22),
                      (0.69, 0.12), (0.67, 0.33)])
        fill(col["trim"], [crown])
        fill(outline, stroke_pieces([P(0.33, 0.33), P(0.67, 0.33)], 1.0))
        for u, v in ((0.445, 0.06), (0.555, 0.06), (0.31, 0.12), (0.69, 0.12)):
            fill(col["robe2"], [oriented(circle(*P(u, v), 0.022 * w, 10))])
        fill(col["robe"], [oriented(circle(*P(0.5, 0.27), 0.03 * w, 12))])
    elif rank == "Q":
        tiara = poly([(0.36, 0.31), (0.38, 0.19), (0.44, 0.25), (0.5, 0.14), (0.56, 0.25), (0.62, 0.19), (0.64, 0.31)])
        fill(col["trim"], [tiara])
        fill((250, 250, 250, 255), [oriented(circle(*P(0.5, 0.14), 0.026 * w, 12))])
        fill(col["robe2"], [oriented(circle(*P(0.5, 0.26), 0.022 * w, 10))])
    else:
        cap = poly([(0.3, 0.36), (0.3, 0.28)] + [(0.5 + 0.22 * math.cos(math.radians(a)), 0.27 + 0.13 * math.sin(math.radians(a)))
                                                 for a in range(180, 361, 15)] + [(0.72, 0.3), (0.7, 0.36)])
        fill(col["robe2"], [cap])
        fill(col["trim"], stroke_pieces([P(0.3, 0.33), P(0.7, 0.33)], 2.0))
        # A feather curling up from the cap.
        feather = [P(0.66, 0.26)] + [P(u, v) for u, v in bezier((0.66, 0.26), (0.78, 0.2), (0.86, 0.1), (0.8, 0.02), 10)]
        fill((246, 246, 240, 255), stroke_pieces(feather, 0.05 * w))
        fill(outline, stroke_pieces(feather, 0.012 * w))
    # What each holds, at the side of the figure.
    if rank == "K":
        blade = poly([(0.15, 0.12), (0.19, 0.08), (0.23, 0.12), (0.23, 0.92), (0.15, 0.92)])
        fill((214, 218, 226, 255), [blade])
        fill(outline, stroke_pieces([P(0.19, 0.12), P(0.19, 0.9)], 0.8))
        fill(col["trim"], [poly([(0.09, 0.92), (0.29, 0.92), (0.29, 0.96), (0.09, 0.96)])])
    elif rank == "Q":
        stem = [P(0.2, 0.95), P(0.2, 0.5)]
        fill((50, 130, 60, 255), stroke_pieces(stem, 0.02 * w))
        fill((50, 130, 60, 255), [oriented(ellipse(*P(0.25, 0.68), 0.05 * w, 0.02 * h, 16))])
        for a in range(0, 360, 60):
            fill(col["robe"], [oriented(circle(P(0.2, 0.46)[0] + 0.045 * w * math.cos(math.radians(a)),
                                              P(0.2, 0.46)[1] + 0.045 * w * math.sin(math.radians(a)), 0.04 * w, 14))])
        fill(col["trim"], [oriented(circle(*P(0.2, 0.46), 0.035 * w, 12))])
    else:
        fill((120, 84, 50, 255), stroke_pieces([P(0.82, 0.98), P(0.82, 0.22)], 0.025 * w))
        fill((214, 218, 226, 255), [poly([(0.82, 0.08), (0.88, 0.2), (0.82, 0.28), (0.76, 0.2)])])
    # The suit, small, on the shoulder that holds nothing.
    fill(color, suit_outlines(suit, *P(0.2 if rank == "J" else 0.78, 0.88), 0.1 * w))


def _court(c, rank, suit, color):
    x0, y0, x1, y1 = 27, 23, W - 27, H - 23
    frame = rounded_rect(x0, y0, x1, y1, 4)
    c.fill((250, 240, 214, 255), [frame])
    half = Canvas(W, H)
    _figure(half, rank, suit, color, (x0 + 2, y0 + 2, x1 - 2, (y0 + y1) / 2))
    c.blit(half, 0, 0)
    c.blit(half, 0, 0, flip=True)
    c.fill(color, stroke_pieces(frame, 1.4, closed=True))
    c.fill(color, stroke_pieces([(x0 + 4, (y0 + y1) / 2), (x1 - 4, (y0 + y1) / 2)], 0.8))


def _border(c, color):
    c.fill(shade(color, 1.75), stroke_pieces(rounded_rect(5, 5, W - 5, H - 5, 6), 1.0, closed=True))


def face(rank, suit):
    color = dict(SUITS)[suit]
    c = Canvas(W, H, PAPER)
    _border(c, color)
    if rank == "A":
        _ace(c, suit, color)
    elif rank in ("J", "Q", "K"):
        _court(c, rank, suit, color)
    else:
        _pips(c, int(rank), suit, color)
    _corner_index(c, rank, suit, color)
    return c


def joker(red):
    ink = RED if red else BLACK
    c = Canvas(W, H, PAPER)
    _border(c, ink)
    # "JOKER" down both corners.
    letters = []
    for k, ch in enumerate("JOKER"):
        letters += centred_text_outlines(ch, 15, 18 + k * 17, 13, weight=0.17)
    c.fill(ink, letters)
    c.fill(ink, _turned(letters))
    hat = [(0.5, 0.48), (0.2, 0.4), (0.06, 0.14), (0.3, 0.3), (0.5, 0.04), (0.7, 0.3), (0.94, 0.14), (0.8, 0.4)]
    x0, y0, w, h = 30, 30, W - 60, H - 60
    P = lambda u, v: (x0 + u * w, y0 + v * h)
    colours = [(200, 40, 50, 255), (40, 130, 70, 255), (236, 184, 40, 255)] if red else [(40, 40, 50, 255), (120, 120, 130, 255), (40, 40, 50, 255)]
    # The ruff, the face, then the three-pointed hat with its bells.
    ruff = []
    for k in range(14):
        a = math.radians(180 * k / 13)
        ruff.append(P(0.5 + 0.34 * math.cos(a), 0.74 + 0.08 * math.sin(a) * (1.4 if k % 2 else 0.6)))
    c.fill(colours[2] if red else (230, 230, 226, 255), [oriented([P(0.12, 0.72)] + ruff + [P(0.88, 0.72)])])
    c.fill(colours[0] if red else (60, 60, 70, 255), [oriented([P(0.16, 1.0), P(0.2, 0.84), P(0.8, 0.84), P(0.84, 1.0)])])
    c.fill(SKIN, [oriented(ellipse(*P(0.5, 0.58), 0.2 * w, 0.15 * h, 40))])
    c.fill(colours[0], [oriented([P(u, v) for u, v in hat[:4]] + [P(0.5, 0.42)])])
    c.fill(colours[1], [oriented([P(0.5, 0.42), P(0.3, 0.3), P(0.5, 0.04), P(0.7, 0.3)])])
    c.fill(colours[0], [oriented([P(0.5, 0.42), P(0.7, 0.3), P(0.94, 0.14), P(0.8, 0.4), P(0.5, 0.48)])])
    c.fill(colours[2], [oriented([P(0.24, 0.42), P(0.76, 0.42), P(0.74, 0.48), P(0.26, 0.48)])])
    for u, v in ((0.06, 0.14), (0.5, 0.04), (0.94, 0.14)):
        c.fill(colours[2] if red else (200, 200, 196, 255), [oriented(circle(*P(u, v), 0.045 * w, 16))])
    # A wide grin and bright eyes.
    for u in (0.42, 0.58):
        c.fill((30, 30, 40, 255), [oriented(circle(*P(u, 0.56), 2.2, 12))])
    smile = [P(0.5 + 0.1 * math.cos(math.radians(a)), 0.6 + 0.05 * math.sin(math.radians(a))) for a in range(20, 161, 10)]
    c.fill((170, 40, 50, 255), stroke_pieces(smile, 2.0))
    c.fill((230, 120, 120, 120), [oriented(circle(*P(0.35, 0.62), 4, 12)), oriented(circle(*P(0.65, 0.62), 4, 12))])
    # A star in the hand's place: the joker plays any card.
    c.fill(ink, [oriented(star(*P(0.5, 0.93), 9, 4, 5))])
    return c


def back():
    c = Canvas(W, H, PAPER)
    blue, light = (34, 58, 120, 255), (70, 102, 176, 255)
    x0, y0, x1, y1 = 7, 7, W - 7, H - 7
    c.fill(blue, [rounded_rect(x0, y0, x1, y1, 6)])
    # A lattice of thin diagonal lines inside the blue field.
    lines = []
    for k in range(-20, 30):
        d = k * 12
        lines += stroke_pieces([(x0 + d, y0), (x0 + d + (y1 - y0), y1)], 1.1)
        lines += stroke_pieces([(x1 - d, y0), (x1 - d - (y1 - y0), y1)], 1.1)
    c.fill(light, lines, clip=(x0 + 4, y0 + 4, x1 - 4, y1 - 4))
    c.fill((244, 240, 228, 255), stroke_pieces(rounded_rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, 4), 1.2, closed=True))
    # The medallion: a ring and a star of eight points.
    cx, cy = W / 2, H / 2
    c.fill(blue, [oriented(circle(cx, cy, 31, 64))])
    c.fill(GOLD, [oriented(circle(cx, cy, 29, 64)), oriented(circle(cx, cy, 26, 64), False)])
    c.fill(GOLD, [oriented(star(cx, cy, 22, 9, 8, -90))])
    c.fill((250, 232, 170, 255), [oriented(star(cx, cy, 11, 5, 8, -67.5))])
    return c


def atlas_layout():
    """(name, rank, suit, column, row) of every picture of the atlas: the suits in rows, the
    back and the jokers in the last column."""
    layout = []
    for row, (suit, _) in enumerate(SUITS):
        for column, rank in enumerate(RANKS):
            layout.append(("%s of %s" % (RANK_NAMES.get(rank, rank), suit), rank, suit, column, row))
    layout.append(("Back", None, "back", 13, 0))
    layout.append(("Red joker", None, "red", 13, 1))
    layout.append(("Black joker", None, "black", 13, 2))
    return layout


def picture(entry):
    name, rank, suit, column, row = entry
    if suit == "back":
        return back()
    if suit in ("red", "black"):
        return joker(suit == "red")
    return face(rank, suit)


def sprite_of(column, row):
    """The sprite rectangle of a cell: the face in the middle of its cell."""
    return {"X": column * CELL_W + (CELL_W - W) // 2, "Y": row * CELL_H + (CELL_H - H) // 2, "Width": W, "Height": H}


def assemble(pictures):
    atlas = Canvas(ATLAS_W, ATLAS_H, (0, 0, 0, 255))
    for column, row, picture in pictures:
        # The cell's margin takes the edge colour of the face, so that mip-maps do not bleed
        # the neighbour's colour into it.
        cell = Canvas(CELL_W, CELL_H, picture.get(0, H // 2))
        cell.paste(picture, (CELL_W - W) // 2, (CELL_H - H) // 2)
        atlas.paste(cell, column * CELL_W, row * CELL_H)
    return atlas


def outline():
    """The card's rounded outline in the face's pixels (the centres of its edge pixels)."""
    r = CORNER
    points = []
    for cx, cy, a0 in ((W - 1 - r, r, -90), (W - 1 - r, H - 1 - r, 0), (r, H - 1 - r, 90), (r, r, 180)):
        for i in range(5):
            a = math.radians(a0 + 90 * i / 4)
            points.append((round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3)))
    return points
