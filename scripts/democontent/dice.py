"""The dice: a six-sided die with pips (its edges bevelled) and a twenty-sided one, each an
OBJ model with its texture. A die's face table says how its mesh turns to lie on each bottom
face; the number shown on top for bottom face i is i + 1, so each face of the model carries
the number whose turn brings it up."""
import itertools
import math

from .glyphs import centred_text_outlines
from .raster import Canvas, circle, oriented, shade, stroke_pieces

# The face tables the client turns the dice's meshes with, bottom face first (x, y, z Euler
# angles in degrees, applied z, then x, then y).
D6_FACES = [(0, 0, 0), (0, 0, -90), (90, 0, 0), (-90, 0, 0), (0, 0, 90), (180, 0, 0)]
D20_FACES = [(0, 0, 0), (-19.285, -69.23166, -142.3633), (-7.094482, 58.79513, 69.99126), (47.91512, -80.1535, -120.9524),
             (-7.79245, -3.803894, -70.29044), (49.06192, 27.15672, 119.7349), (-41.98254, -0.6263428, 0.8039511),
             (-19.50345, -51.58405, 142.6891), (60.66942, 85.88306, 47.05895), (-61.29645, -62.55057, 132.6274),
             (61.35284, -28.68597, -46.60406), (-60.8566, -169.0495, -134.0421), (19.12944, -16.53357, -37.77686),
             (41.98233, 179.3806, 179.4796), (-48.03006, 156.5199, -59.92911), (7.401305, 6.779834, 109.0037),
             (-48.21539, 46.92973, 59.02452), (7.239586, -48.75214, -109.6889), (19.11894, 80.31233, 37.32542),
             (0.2493559, -78.81769, -179.8375)]


# ---- Vectors and turns, as the client's engine computes them -----------------------------------

def _rx(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _rz(a):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def euler(x, y, z):
    return _mul(_ry(y), _mul(_rx(x), _rz(z)))


def up_normal(angles):
    """The face of the model that a face-table entry turns to the top: R^T (0, 1, 0)."""
    m = euler(*angles)
    return [m[1][0], m[1][1], m[1][2]]


def _sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def _add(a, b):
    return [a[i] + b[i] for i in range(3)]


def _scale(a, s):
    return [x * s for x in a]


def _dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _norm(a):
    length = math.sqrt(_dot(a, a))
    return [x / length for x in a]


# ---- OBJ -------------------------------------------------------------------------------------

class Model:
    """Triangles in the client's world (left-handed, y up), each with its three UVs; written as
    a right-handed OBJ (x mirrored, counter-clockwise seen from outside), as the client's reader
    expects."""

    def __init__(self):
        self.triangles = []

    def add(self, a, b, c, uvs, outward):
        # In the file's space x is mirrored; the outward normal is mirrored with it.
        fa, fb, fc = ([-p[0], p[1], p[2]] for p in (a, b, c))
        fn = [-outward[0], outward[1], outward[2]]
        if _dot(_cross(_sub(fb, fa), _sub(fc, fa)), fn) < 0:
            fb, fc = fc, fb
            uvs = (uvs[0], uvs[2], uvs[1])
        self.triangles.append(((fa, fb, fc), uvs))

    def add_polygon(self, points, uvs, outward):
        for k in range(1, len(points) - 1):
            self.add(points[0], points[k], points[k + 1], (uvs[0], uvs[k], uvs[k + 1]), outward)

    def obj(self, name):
        lines = ["# %s, made by scripts/make-demo-content" % name, "o %s" % name]
        faces = []
        for k, (points, uvs) in enumerate(self.triangles):
            for p in points:
                lines.append("v %.5f %.5f %.5f" % tuple(p))
            for u, v in uvs:
                lines.append("vt %.5f %.5f" % (u, v))
            i = 3 * k
            faces.append("f %d/%d %d/%d %d/%d" % (i + 1, i + 1, i + 2, i + 2, i + 3, i + 3))
        return "\n".join(lines + faces) + "\n"


def _uv(px, py, width, height):
    return (px / width, 1 - py / height)


# ---- The six-sided die ----------------------------------------------------------------------

D6_SIZE = 2.4
D6_CELL = 128
D6_TEX_W, D6_TEX_H = 3 * D6_CELL, 2 * D6_CELL + 32
IVORY = (246, 240, 224, 255)
PIP = (30, 30, 40, 255)
PIP_RED = (190, 30, 44, 255)
PIP_SPOTS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def d6_texture():
    c = Canvas(D6_TEX_W, D6_TEX_H, IVORY)
    for value in range(1, 7):
        col, row = (value - 1) % 3, (value - 1) // 3
        x0, y0 = col * D6_CELL, row * D6_CELL
        c.fill(lambda x, y, a=x0, b=y0: shade(IVORY, 1.0 - 0.05 * (abs(x - a - 64) + abs(y - b - 64)) / 64),
               [[(x0, y0), (x0 + D6_CELL, y0), (x0 + D6_CELL, y0 + D6_CELL), (x0, y0 + D6_CELL)]])
        for sx, sy in PIP_SPOTS[value]:
            cx, cy = x0 + 64 + sx * 32, y0 + 64 + sy * 32
            r = 19 if value == 1 else 12
            color = PIP_RED if value == 1 else PIP
            c.fill(shade(color, 1.3), [oriented(circle(cx, cy + 1, r + 1.5, 40))])
            c.fill(color, [oriented(circle(cx, cy, r, 40))])
    # The bevels read a plain band below the faces.
    c.fill(shade(IVORY, 0.93), [[(0, 2 * D6_CELL), (D6_TEX_W, 2 * D6_CELL), (D6_TEX_W, D6_TEX_H), (0, D6_TEX_H)]])
    return c


def d6_model():
    a = D6_SIZE / 2
    bevel = 0.16
    b = a - bevel
    # The value on top for each bottom face i is i + 1: the face that face-table entry turns up.
    values = {}
    for i, angles in enumerate(D6_FACES):
        n = up_normal(angles)
        values[tuple(round(x) for x in n)] = i + 1
    m = Model()
    plain = [_uv(20, 2 * D6_CELL + 16, D6_TEX_W, D6_TEX_H), _uv(60, 2 * D6_CELL + 16, D6_TEX_W, D6_TEX_H),
             _uv(40, 2 * D6_CELL + 24, D6_TEX_W, D6_TEX_H), _uv(80, 2 * D6_CELL + 24, D6_TEX_W, D6_TEX_H)]
    axes = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    for axis in axes:
        n = list(axis)
        k = [i for i in range(3) if n[i] != 0][0]
        u_axis = [0, 0, 0]
        v_axis = [0, 0, 0]
        others = [i for i in range(3) if i != k]
        u_axis[others[0]] = 1
        v_axis[others[1]] = 1
        centre = _scale(n, a)
        corners = [_add(centre, _add(_scale(u_axis, su * b), _scale(v_axis, sv * b))) for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        value = values[axis]
        col, row = (value - 1) % 3, (value - 1) // 3
        x0, y0 = col * D6_CELL + 6, row * D6_CELL + 6
        s = D6_CELL - 12
        uvs = [_uv(x0, y0 + s, D6_TEX_W, D6_TEX_H), _uv(x0 + s, y0 + s, D6_TEX_W, D6_TEX_H),
               _uv(x0 + s, y0, D6_TEX_W, D6_TEX_H), _uv(x0, y0, D6_TEX_W, D6_TEX_H)]
        m.add_polygon(corners, uvs, n)
    # Bevels along the twelve edges and the eight corners.
    for i, j in itertools.combinations(range(3), 2):
        k = 3 - i - j
        for si in (-1, 1):
            for sj in (-1, 1):
                def point(ei, ej, ek):
                    p = [0, 0, 0]
                    p[i], p[j], p[k] = ei, ej, ek
                    return p
                quad = [point(si * a, sj * b, -b), point(si * a, sj * b, b), point(si * b, sj * a, b), point(si * b, sj * a, -b)]
                n = _norm(point(si, sj, 0))
                m.add_polygon(quad, plain, n)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                tri = [[sx * a, sy * b, sz * b], [sx * b, sy * a, sz * b], [sx * b, sy * b, sz * a]]
                m.add(tri[0], tri[1], tri[2], plain[:3], _norm([sx, sy, sz]))
    return m


# ---- The twenty-sided die --------------------------------------------------------------------

D20_RADIUS = 1.55  # from the centre to a corner
D20_CELL_W, D20_CELL_H = 104, 92
D20_TEX_W, D20_TEX_H = 5 * D20_CELL_W + 8, 4 * D20_CELL_H + 8
RUBY = (150, 22, 40, 255)
NUMERAL = (250, 222, 140, 255)


def _icosahedron():
    """The corners and faces (corner triples) of a regular icosahedron with a face on top."""
    p = (1 + math.sqrt(5)) / 2
    corners = []
    for a, b in itertools.product((-1, 1), repeat=2):
        corners += [[0, a, b * p], [a, b * p, 0], [b * p, 0, a]]
    corners = [_norm(c) for c in corners]
    faces = []
    edge = min(math.dist(corners[0], corners[k]) for k in range(1, 12))
    for i, j, k in itertools.combinations(range(12), 3):
        if all(abs(math.dist(corners[x], corners[y]) - edge) < 1e-6 for x, y in ((i, j), (j, k), (i, k))):
            faces.append((i, j, k))
    return corners, faces


def _face_normal(corners, face):
    return _norm(_scale(_add(_add(corners[face[0]], corners[face[1]]), corners[face[2]]), 1 / 3))


def _turn_onto(v, target):
    """The turn (matrix) that takes direction v onto direction target."""
    axis = _cross(v, target)
    s = math.sqrt(_dot(axis, axis))
    c = _dot(v, target)
    if s < 1e-9:
        return [[1, 0, 0], [0, 1, 0], [0, 0, 1]] if c > 0 else [[1, 0, 0], [0, -1, 0], [0, 0, -1]]
    x, y, z = _scale(axis, 1 / s)
    t = 1 - c
    return [[t * x * x + c, t * x * y - s * z, t * x * z + s * y],
            [t * x * y + s * z, t * y * y + c, t * y * z - s * x],
            [t * x * z - s * y, t * y * z + s * x, t * z * z + c]]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def d20_layout():
    """The icosahedron turned to fit the face table best: its corners, and for each face its
    corners and the value it shows on top. The table's entries were measured on a model, so
    its up directions agree with a regular icosahedron to about a degree."""
    corners, faces = _icosahedron()
    ups = [up_normal(angles) for angles in D20_FACES]
    top = max(faces, key=lambda f: _face_normal(corners, f)[1])
    lift = _turn_onto(_face_normal(corners, top), [0, 1, 0])
    corners = [_apply(lift, c) for c in corners]
    best = None
    for step in range(1200):
        turn = _ry(step * 0.1)
        turned = [_apply(turn, c) for c in corners]
        normals = [_face_normal(turned, f) for f in faces]
        score = sum(max(_dot(n, u) for n in normals) for u in ups)
        if best is None or score > best[0]:
            best = (score, turned, normals)
    _, corners, normals = best
    values = {}
    for i, u in enumerate(ups):
        face = max(range(len(faces)), key=lambda f: _dot(normals[f], u))
        assert face not in values, "two face-table entries bring one face up"
        values[face] = i + 1
    return corners, faces, normals, values


def _d20_cell(value):
    k = value - 1
    return 4 + (k % 5) * D20_CELL_W, 4 + (k // 5) * D20_CELL_H


def _d20_triangle(value):
    """The cell's triangle in pixels: apex first, then the lower right and lower left corners."""
    x0, y0 = _d20_cell(value)
    side = D20_CELL_W - 8
    h = side * math.sqrt(3) / 2
    top = (x0 + D20_CELL_W / 2, y0 + (D20_CELL_H - h) / 2)
    return [top, (top[0] + side / 2, top[1] + h), (top[0] - side / 2, top[1] + h)]


def d20_texture():
    c = Canvas(D20_TEX_W, D20_TEX_H, RUBY)
    for value in range(1, 21):
        tri = _d20_triangle(value)
        c.fill(lambda x, y, t=tri: shade(RUBY, 1.12 - 0.25 * (y - t[0][1]) / (t[1][1] - t[0][1])), [oriented(tri)])
        c.fill(shade(RUBY, 0.7), stroke_pieces(tri, 2.0, closed=True))
        cx = sum(p[0] for p in tri) / 3
        cy = sum(p[1] for p in tri) / 3 + 3
        text = str(value)
        size = 27 if value < 10 else 24
        condense = 1.0 if value < 10 else 0.8
        c.fill(NUMERAL, centred_text_outlines(text, cx, cy, size, weight=0.17, spacing=0.1, condense=condense))
        if value in (6, 9):
            c.fill(NUMERAL, stroke_pieces([(cx - 7, cy + size / 2 + 5), (cx + 7, cy + size / 2 + 5)], 3))
    return c


def d20_model():
    corners, faces, normals, values = d20_layout()
    m = Model()
    for f, face in enumerate(faces):
        n = normals[f]
        pts = [_scale(corners[i], D20_RADIUS) for i in face]
        tri = _d20_triangle(values[f])
        uvs = [_uv(x, y, D20_TEX_W, D20_TEX_H) for x, y in tri]
        # Put the corners in the order of the picture's triangle as seen from outside:
        # apex, then the two others going round the same way as the picture (clockwise in
        # the picture's y-down pixels is counter-clockwise with v up).
        a, b, c = pts
        if _dot(_cross(_sub(b, a), _sub(c, a)), n) > 0:
            b, c = c, b
        m.add(a, b, c, uvs, n)
    return m
