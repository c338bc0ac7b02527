"""The demo tables 2 (cards) and 3 (board): their content files, element descriptions,
setups and tables. Every element description is also written alone to elements/ID.json,
so that other tables (the benchmarks' large one) can take any kind from there."""
import json
import math
import multiprocessing
import zipfile

from . import cards, dice, pieces, scenery
from .manifests import (BAGS, BLUE, BOARDS, BUNDLED, CARDS, DECK, DICE, FLAT, GREEN, HEXAGONAL, HIDDEN_AREA, MUSICBOX,
                        PICTURE_COUNTER, PREFAB, RANDOM, RED, SKYBOX, SURFACE, TABLE, TEMPLATE, TILES, TOKEN_HORIZONTAL,
                        TOKENS, VERTICAL_TOKENS, YELLOW, AUDIO, COUNTER, atlas, box, camera, dump, reconstruction, rect,
                        resource, state)
from .raster import Canvas, encode_png, write_png

BUNDLE_URI = "/content/bundles/demo.unity3d"
SEAT_COLOURS = {BLUE: (58, 102, 214, 255), RED: (206, 52, 52, 255), YELLOW: (222, 178, 40, 255), GREEN: (46, 150, 76, 255)}


class Files:
    """Where the content goes, and its URIs relative to the host."""

    def __init__(self, demo):
        self.demo = demo
        self.content = demo / "content"

    def picture(self, relative, canvas):
        path = self.content / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        write_png(path, canvas)
        return "/content/" + relative


def whole(canvas):
    return rect(0, 0, canvas.width, canvas.height)


def asked_side(pixels):
    """The side of a picture that the client asks for no more than: it asks for the power of
    two nearest to an atlas's side, and webd serves the picture as it is, so a side past that
    power grows to the next one (the atlas's rectangles keep their place from its top left)."""
    asked = 2 ** round(math.log2(pixels))
    return pixels if pixels <= asked else 2 * asked


class Atlas:
    """A picture put together from smaller ones, row by row, with the rectangle of each."""

    def __init__(self, width, height, fill=(0, 0, 0, 255)):
        self.canvas = Canvas(asked_side(width), asked_side(height), fill)
        self.x = self.y = self.row = 0

    def add(self, picture, gap=4):
        if self.x + picture.width > self.canvas.width:
            self.x, self.y, self.row = 0, self.y + self.row + gap, 0
        assert self.y + picture.height <= self.canvas.height, "the atlas is full"
        self.canvas.paste(picture, self.x, self.y)
        r = rect(self.x, self.y, picture.width, picture.height)
        self.x += picture.width + gap
        self.row = max(self.row, picture.height)
        return r


def element(eid, name, kind, **fields):
    out = {"ElementId": eid, "PublicElementId": eid, "ElementName": name, "ElementType": kind}
    out.update(fields)
    return out


def bundled(rid, content):
    return resource(rid, rid, BUNDLE_URI, BUNDLED, content)


def _draw(job):
    """Draws one picture in a worker: (module name, function name, arguments)."""
    module, function, args = job
    return getattr({"cards": cards, "pieces": pieces, "scenery": scenery, "dice": dice}[module], function)(*args)


def draw_all(jobs):
    with multiprocessing.Pool(4) as pool:
        return dict(zip(jobs.keys(), pool.map(_draw, list(jobs.values()))))


# ---- The pictures ----------------------------------------------------------------------------

def pictures():
    jobs = {("card",) + tuple(str(v) for v in entry[1:3]): ("cards", "picture", (entry,)) for entry in cards.atlas_layout()}
    jobs.update({
        "board": ("pieces", "board", ()),
        "ivory": ("pieces", "token", (pieces.IVORY, 1, "crown")),
        "crimson": ("pieces", "token", (pieces.CRIMSON, 2, "star")),
        "coin": ("pieces", "token", (pieces.GOLD, 3, "coin")),
        "base-blue": ("pieces", "standee_base", (SEAT_COLOURS[BLUE], "knight")),
        "base-red": ("pieces", "standee_base", (SEAT_COLOURS[RED], "wizard")),
        "music-on": ("pieces", "music_box", ()),
        "music-off": ("pieces", "music_box_off", ()),
        "knight": ("pieces", "standee", ("knight", SEAT_COLOURS[BLUE])),
        "wizard": ("pieces", "standee", ("wizard", SEAT_COLOURS[RED])),
        "hex-back": ("pieces", "hex_back", ()),
        "square-back": ("pieces", "square_back", ()),
        "counter-blue": ("pieces", "counter_face", ((150, 180, 255, 255), "SCORE")),
        "counter-red": ("pieces", "counter_face", ((255, 150, 140, 255), "SCORE")),
        "discard": ("pieces", "discard_mat", ()),
        "felt": ("scenery", "felt", ()),
        "table-wood": ("scenery", "wood", (256, 128, 5)),
        "bag": ("scenery", "bag_texture", ()),
        "lounge-floor": ("scenery", "lounge_floor", ()),
        "lounge-window": ("scenery", "lounge_wall", (True,)),
        "lounge-pictures": ("scenery", "lounge_wall", (False,)),
        "garden-1": ("scenery", "garden_wall", (1,)),
        "garden-2": ("scenery", "garden_wall", (2,)),
        "garden-3": ("scenery", "garden_wall", (3,)),
        "garden-4": ("scenery", "garden_wall", (4,)),
        "garden-sky": ("scenery", "garden_sky", ()),
        "meadow": ("scenery", "meadow", ()),
        "stone-1": ("scenery", "flagstones", (1,)),
        "stone-2": ("scenery", "flagstones", (2,)),
        "d6": ("dice", "d6_texture", ()),
        "d20": ("dice", "d20_texture", ()),
    })
    for kind, seed in HEXES + [("mystery", 7)]:
        jobs["hex-" + kind] = ("pieces", "hex_tile", (kind, seed))
    for kind, seed in SQUARES:
        jobs["square-" + kind] = ("pieces", "square_tile", (kind, seed))
    for colour in (BLUE, YELLOW, RED, GREEN):
        jobs["area-%d-open" % colour] = ("pieces", "hidden_area", (SEAT_COLOURS[colour], False))
        jobs["area-%d-closed" % colour] = ("pieces", "hidden_area", (SEAT_COLOURS[colour], True))
    for suit, ink in cards.SUITS:
        jobs["slide-" + suit] = ("pieces", "suit_slide", (suit, ink))
    return draw_all(jobs)


HEXES = [("forest", 1), ("water", 2), ("mountain", 3), ("field", 4), ("desert", 5), ("village", 6)]
SQUARES = [("road", 1), ("river", 2), ("tower", 3), ("grove", 4)]


# ---- Shared descriptions -----------------------------------------------------------------------

class Content:
    """The content files and the element descriptions drawn from them."""

    def __init__(self, files, drawn):
        self.files, self.drawn = files, drawn
        self.manifests = {}
        self._pieces = None

    def pieces_atlas(self):
        """The pieces' shared picture, put together once for both tables."""
        if self._pieces is None:
            self._pieces = build_pieces_atlas(self)
        return self._pieces

    def add(self, manifest):
        assert manifest["ElementId"] not in self.manifests
        self.manifests[manifest["ElementId"]] = manifest
        return manifest

    def single(self, name, key):
        """A picture file of its own, as an atlas whose one sprite is the whole picture."""
        picture = self.drawn[key]
        uri = self.files.picture(name, picture)
        return atlas(picture.width, picture.height, resource("demo-" + key, key, uri), [whole(picture)])


def side(width, height, bands, colour, edge, share):
    return pieces.side_strip(width, height, bands, colour, edge, share)


def build_cards(content):
    """The deck's 54 cards, their atlas (faces, back and the side of a stack) and the deck."""
    atlas_canvas = cards.assemble([(entry[3], entry[4], content.drawn[("card",) + tuple(str(v) for v in entry[1:3])])
                                   for entry in cards.atlas_layout()])
    # The side of a stack: 40 white edges parted by grey lines, in the free corner.
    strip = side(8, 160, 40, (246, 244, 236, 255), (150, 150, 160, 255), 0.7)
    strip_rect = rect(cards.ATLAS_W - 24, cards.ATLAS_H - 184, strip.width, strip.height)
    atlas_canvas.paste(strip, strip_rect["X"], strip_rect["Y"])
    uri = content.files.picture("cards/deck.png", atlas_canvas)
    res = resource("demo-deck", "deck", uri)
    back = cards.sprite_of(13, 0)
    outline = reconstruction(cards.outline(), cards.W, cards.H, 40, 0.7)
    by_name = {}
    eid = 201
    for name, rank, suit, column, row in cards.atlas_layout():
        if suit == "back":
            continue
        manifest = element(eid, name, CARDS, Representation=FLAT, BoundingBox=box(6.3, 8.8, 0.03),
                           Atlases=[atlas(cards.ATLAS_W, cards.ATLAS_H, res, [cards.sprite_of(column, row), back, strip_rect])],
                           FlatReconstruction=outline)
        by_name[name] = content.add(manifest)
        eid += 1
    content.add(element(200, "Deck", DECK))
    return by_name


def build_pieces_atlas(content):
    """Tokens, coins, the standees' bases and the music box share one picture."""
    a = Atlas(512, 512)
    rects = {}
    for key in ("ivory", "crimson", "coin", "base-blue", "base-red", "music-on", "music-off"):
        rects[key] = a.add(content.drawn[key])
    for key, colour, edge in (("side-ivory", (226, 212, 178, 255), (186, 170, 136, 255)),
                              ("side-crimson", (150, 26, 38, 255), (110, 18, 28, 255)),
                              ("side-gold", (214, 162, 44, 255), (170, 120, 30, 255)),
                              ("side-dark", (60, 60, 66, 255), (40, 40, 44, 255))):
        rects[key] = a.add(side(8, 64, 4, colour, edge, 0.8))
    uri = content.files.picture("pieces/pieces.png", a.canvas)
    return resource("demo-pieces", "pieces", uri), rects, a.canvas


# ---- Table 2: cards ------------------------------------------------------------------------------

CARD_TABLE_BOX = box(110, 82, 1)


def card_table(content):
    deck_cards = build_cards(content)
    res, rects, canvas = content.pieces_atlas()
    W, H = canvas.width, canvas.height
    files = content.files

    # Hidden areas: one for each seat, its open and closed faces in one picture per colour.
    areas = {}
    for k, colour in enumerate((BLUE, YELLOW, RED, GREEN)):
        a = Atlas(pieces.AREA_W, 2 * pieces.AREA_H + 24)
        front = a.add(content.drawn["area-%d-open" % colour])
        closed = a.add(content.drawn["area-%d-closed" % colour])
        strip = a.add(side(8, 16, 1, (40, 40, 44, 255), (40, 40, 44, 255), 1.0))
        uri = files.picture("cards/area-%d.png" % colour, a.canvas)
        areas[colour] = content.add(element(
            260 + k, "Hidden area", HIDDEN_AREA, Representation=FLAT, BoundingBox=box(26, 9.75, 0.04),
            Atlases=[atlas(a.canvas.width, a.canvas.height, resource("demo-area-%d" % colour, "area", uri), [front, closed, strip])],
            FlatReconstruction=reconstruction(pieces.area_outline(), pieces.AREA_W, pieces.AREA_H)))

    # The discard place: a mat whose one magnetic circle takes the cards dropped on it.
    mat = content.drawn["discard"]
    a = Atlas(mat.width + 24, mat.height)
    mat_rect = a.add(mat)
    mat_side = a.add(side(12, 64, 1, (30, 60, 44, 255), (30, 60, 44, 255), 1.0))
    uri = files.picture("cards/discard.png", a.canvas)
    discard = content.add(element(
        264, "Discard", BOARDS, Representation=FLAT, BoundingBox=box(8.4, 11.2, 0.1),
        Atlases=[atlas(a.canvas.width, a.canvas.height, resource("demo-discard", "discard", uri), [mat_rect, mat_side])],
        FlatReconstruction=reconstruction(pieces.discard_outline(), pieces.DISCARD_W, pieces.DISCARD_H),
        FrontMagneticMap={"Circles": [{"MagneticPoint": {"X": 0, "Y": 0.6}, "Radius": 4.2}], "ElementTypes": [CARDS]}))

    # The trump: a picture counter of the four suits, one picture each.
    slides = []
    for k, (suit, _) in enumerate(cards.SUITS):
        picture = content.drawn["slide-" + suit]
        a = Atlas(picture.width + 20, picture.height)
        face = a.add(picture)
        strip = a.add(side(8, 32, 1, (46, 66, 110, 255), (46, 66, 110, 255), 1.0))
        uri = files.picture("cards/trump-%s.png" % suit.lower(), a.canvas)
        slides.append(atlas(a.canvas.width, a.canvas.height, resource("demo-trump-" + suit.lower(), "trump", uri), [face, strip]))
    trump = content.add(element(
        265, "Trump", PICTURE_COUNTER, Representation=FLAT, BoundingBox=box(6, 6, 0.3), Atlases=slides,
        FlatReconstruction=reconstruction(pieces.round_outline(pieces.SLIDE_PX), pieces.SLIDE_PX, pieces.SLIDE_PX),
        PictureCounterInfo={"Slides": [{"Name": suit, "Value": k, "Order": k} for k, (suit, _) in enumerate(cards.SUITS)]}))

    # The music box: its lid with the record on the front, "OFF" on the back; its tune in the bundle.
    music = content.add(element(
        266, "Music box", MUSICBOX, Representation=FLAT, BoundingBox=box(5, 5, 0.5),
        Atlases=[atlas(W, H, res, [rects["music-on"], rects["music-off"], rects["side-dark"]])],
        FlatReconstruction=reconstruction(pieces.round_outline(pieces.TOKEN_PX), pieces.TOKEN_PX, pieces.TOKEN_PX),
        Sounds=[{"Resource": bundled("music", AUDIO), "EventName": "Track1"}]))

    # The table itself, from the bundle, and the lounge round it.
    table = content.add(element(270, "Card table", TABLE, Representation=TEMPLATE, BoundingBox=CARD_TABLE_BOX,
                                Prefab=bundled("DemoTable", PREFAB), TableInfo={"TableclothScaleMode": 0}))
    sky = []
    for key, name in (("lounge-window", "front"), ("lounge-window", "back"), ("lounge-pictures", "right"),
                      ("lounge-pictures", "left"), (None, "up"), ("lounge-floor", "down")):
        if key is None:
            content.drawn["lounge-ceiling"] = Canvas(64, 64, (226, 220, 204, 255))
            key = "lounge-ceiling"
        sky.append(content.single("sky/lounge-%s.png" % name, key))
    skybox = content.add(element(271, "Lounge", SKYBOX, Atlases=sky))

    # The setup: the table, the deck face down, a card on the discard place, five cards face up
    # in front of the deck, the trump, the music box and the four seats' hidden areas.
    ids = Ids()
    elements = [ids.put(table, state(Scale={"X": 1, "Y": 1, "Z": 1})), ids.put(skybox, state())]
    shown = {"10 of Spades": (-14, -12), "Jack of Spades": (-7, -12), "Queen of Spades": (0, -12),
             "King of Spades": (7, -12), "Ace of Spades": (14, -12)}
    for name, (x, z) in shown.items():
        elements.append(ids.put(deck_cards[name], state((x, 0.1, z))))
    elements.append(ids.put(discard, state((12, 0.05, 4))))
    elements.append(ids.put(deck_cards["Ace of Hearts"], state((12, 0.15, 4.6))))
    deck_gid = 100
    members = []
    for name, manifest in deck_cards.items():
        if name in shown or name == "Ace of Hearts":
            continue
        entry = ids.put(manifest, state((-6, 0.1, 4), BottomFace=1, DeckId=deck_gid))
        members.append(entry["GameSetupElementId"])
        elements.append(entry)
    elements.append({"GameSetupElementId": deck_gid, "ElementId": 200, "Properties": state((-6, 0.1, 4), BottomFace=1, Elements=members)})
    elements.append(ids.put(trump, state((-26, 0.15, 4))))
    elements.append(ids.put(music, state((28, 0.25, 4), BottomFace=1)))
    seats = []
    views = {BLUE: (0, (0, 0, -28), (0, 0, -14)), YELLOW: (90, (-41, 0, 0), (-14, 0, 0)),
             RED: (180, (0, 0, 28), (0, 0, 14)), GREEN: (270, (41, 0, 0), (14, 0, 0))}
    for position, colour in enumerate((BLUE, YELLOW, RED, GREEN), start=1):
        turn, place, look = views[colour]
        elements.append(ids.put(areas[colour], state(place, (0, turn, 0), BottomFace=1, SeatColor=colour)))
        seats.append({"Position": position, "Color": colour, "Elements": [],
                      "DefaultCamera": camera(48, 0.6, turn, look)})
    setup = {
        "SetupId": 2, "SetupPublicId": 2, "SetupName": "Card table", "GameName": "Corvana demo",
        "PlayersMin": 2, "PlayersMax": 4, "BundleUrl": BUNDLE_URI,
        "SetupSettings": {"AllowHand": True, "AllowDecks": True},
        "Manifest": sorted(content.manifests.values(), key=lambda m: m["ElementId"]),
        "Elements": elements, "Seats": seats,
        "TurnbasedInfo": {"Mode": 2, "Steps": [{"Name": "Play", "TurnControlType": 2, "TurnByTurnControl": {"TurnsDirection": 1}}],
                          "InitialStep": 0},
    }
    return setup, online_table(2, BLUE)


class Ids:
    """The setup element ids of one setup, counting from 1."""

    def __init__(self):
        self.next = 1

    def put(self, manifest, properties):
        entry = {"GameSetupElementId": self.next, "ElementId": manifest["ElementId"], "Properties": properties}
        self.next += 1
        return entry


def online_table(tid, first, **extra):
    table = {"GameTableId": tid, "GamePartyId": tid, "Status": 15, "SetupId": tid, "Players": [],
             "TurnbasedStateInfo": {"CurrentStepIdx": 0, "CurrentPlayerColor": first},
             "TableSettings": {"AllowInvitePlayers": True, "AllowManagePlayers": True, "AllowManageParty": True,
                               "AllowManageTurnbased": True}}
    table.update(extra)
    return table


# ---- Table 3: the board --------------------------------------------------------------------------

BOARD_UNITS = 40.0
BOARD_THICK = 0.6


def square_centre(column, row):
    """A square's centre in the board's own plane (x across, y along; row 0 is rank 1)."""
    frame = BOARD_UNITS * pieces.BOARD_FRAME / pieces.BOARD_PX
    step = (BOARD_UNITS - 2 * frame) / 8
    return -BOARD_UNITS / 2 + frame + step * (column + 0.5), -BOARD_UNITS / 2 + frame + step * (row + 0.5)


def board_table(content):
    res, rects, canvas = content.pieces_atlas()
    W, H = canvas.width, canvas.height
    files = content.files

    board_picture = content.drawn["board"]
    a = Atlas(board_picture.width + 24, board_picture.height)
    face = a.add(board_picture)
    strip = a.add(side(16, 128, 1, (96, 60, 32, 255), (96, 60, 32, 255), 1.0))
    uri = files.picture("board/board.png", a.canvas)
    circles = []
    for row in range(8):
        for column in range(8):
            x, y = square_centre(column, row)
            circles.append({"MagneticPoint": {"X": round(x, 4), "Y": round(y, 4)}, "Radius": 2.0})
    size = pieces.BOARD_PX - 1
    board = content.add(element(
        300, "Chequered board", BOARDS, Representation=FLAT, BoundingBox=box(BOARD_UNITS, BOARD_UNITS, BOARD_THICK),
        Atlases=[atlas(a.canvas.width, a.canvas.height, resource("demo-board", "board", uri), [face, strip])],
        FlatReconstruction=reconstruction([(0, 0), (size, 0), (size, size), (0, size)], pieces.BOARD_PX, pieces.BOARD_PX),
        FrontMagneticMap={"Circles": circles, "ElementTypes": [TOKENS, VERTICAL_TOKENS]}))

    def token(eid, name, key, side_key, diameter, thick):
        return content.add(element(
            eid, name, TOKENS, Representation=FLAT, TokenType=TOKEN_HORIZONTAL, BoundingBox=box(diameter, diameter, thick),
            Atlases=[atlas(W, H, res, [rects[key], rects[key], rects[side_key]])],
            FlatReconstruction=reconstruction(pieces.round_outline(pieces.TOKEN_PX), pieces.TOKEN_PX, pieces.TOKEN_PX, 4, 0.8)))

    ivory = token(301, "Ivory piece", "ivory", "side-ivory", 3.6, 0.7)
    crimson = token(302, "Crimson piece", "crimson", "side-crimson", 3.6, 0.7)
    coin = token(303, "Gold coin", "coin", "side-gold", 2.6, 0.3)

    # The standees: a round base, and the upright figure on its own picture.
    standee_canvas = Atlas(2 * pieces.STANDEE_W + 24, pieces.STANDEE_H + 40)
    uprights = {}
    for key in ("knight", "wizard"):
        uprights[key] = standee_canvas.add(content.drawn[key])
    upright_side = standee_canvas.add(side(8, 32, 1, (230, 226, 214, 255), (230, 226, 214, 255), 1.0))
    uri = files.picture("board/standees.png", standee_canvas.canvas)
    standee_res = resource("demo-standees", "standees", uri)
    standees = {}
    for eid, key, base, name in ((304, "knight", "base-blue", "Knight"), (305, "wizard", "base-red", "Wizard")):
        standees[key] = content.add(element(
            eid, name, VERTICAL_TOKENS, Representation=FLAT, BoundingBox=box(3.2, 3.2, 0.4), BoundingBox2=box(3.4, 5.1, 0.06),
            Atlases=[atlas(W, H, res, [rects[base], rects[base], rects["side-dark"]]),
                     atlas(standee_canvas.canvas.width, standee_canvas.canvas.height, standee_res,
                           [uprights[key], uprights[key], upright_side])],
            FlatReconstruction=reconstruction(pieces.round_outline(pieces.TOKEN_PX), pieces.TOKEN_PX, pieces.TOKEN_PX),
            FlatReconstruction2=reconstruction(pieces.standee_outline(), pieces.STANDEE_W, pieces.STANDEE_H)))

    # Tiles: hexagons (which turn by 60 degrees) and squares, their backs plain.
    a = Atlas(1024, 512)
    hex_rects = {kind: a.add(content.drawn["hex-" + kind]) for kind, _ in HEXES}
    hex_rects["mystery"] = a.add(content.drawn["hex-mystery"])
    hex_back = a.add(content.drawn["hex-back"])
    square_rects = {kind: a.add(content.drawn["square-" + kind]) for kind, _ in SQUARES}
    square_back = a.add(content.drawn["square-back"])
    tile_side = a.add(side(8, 32, 2, (222, 210, 184, 255), (150, 134, 108, 255), 0.8))
    uri = files.picture("board/tiles.png", a.canvas)
    tile_res = resource("demo-tiles", "tiles", uri)
    tw, th = a.canvas.width, a.canvas.height
    hex_outline = reconstruction(pieces.hex_outline(), pieces.HEX_W, pieces.HEX_H, 2, 0.8)
    hexes = {}
    for k, (kind, _) in enumerate(HEXES):
        hexes[kind] = content.add(element(
            306 + k, kind.capitalize(), TILES, Representation=FLAT, ElementForm=HEXAGONAL, BoundingBox=box(8, 6.93, 0.3),
            Atlases=[atlas(tw, th, tile_res, [hex_rects[kind], hex_back, tile_side])], FlatReconstruction=hex_outline))
    squares = {}
    for k, (kind, _) in enumerate(SQUARES):
        squares[kind] = content.add(element(
            312 + k, kind.capitalize(), TILES, Representation=FLAT, BoundingBox=box(6, 6, 0.3),
            Atlases=[atlas(tw, th, tile_res, [square_rects[kind], square_back, tile_side])],
            FlatReconstruction=reconstruction(pieces.square_outline(), pieces.SQUARE_PX, pieces.SQUARE_PX, 2, 0.8)))
    mystery = content.add(element(
        316, "Mystery terrain", RANDOM, Representation=FLAT, ElementForm=HEXAGONAL, BoundingBox=box(8, 6.93, 0.3),
        Atlases=[atlas(tw, th, tile_res, [hex_rects["mystery"], hex_back, tile_side])], FlatReconstruction=hex_outline,
        RandomElementInfo={"ElementsType": TILES, "ElementIds": [m["ElementId"] for m in hexes.values()], "GroupId": 1,
                           "GroupName": "Terrain"}))

    # Dice, from the bundle.
    d6 = content.add(element(320, "Die", DICE, Representation=TEMPLATE, DiceType=6, BoundingBox=box(2.4, 2.4, 2.4),
                             Prefab=bundled("DemoD6", PREFAB)))
    d20 = content.add(element(321, "Twenty-sided die", DICE, Representation=TEMPLATE, DiceType=20,
                              BoundingBox=box(3.1, 3.1, 3.1), Prefab=bundled("DemoD20", PREFAB)))

    # Counters: the seats' scores.
    a = Atlas(pieces.COUNTER_W, 2 * pieces.COUNTER_H + 40)
    counter_rects = {key: a.add(content.drawn[key]) for key in ("counter-blue", "counter-red")}
    counter_side = a.add(side(8, 32, 1, (84, 52, 28, 255), (84, 52, 28, 255), 1.0))
    uri = files.picture("board/counters.png", a.canvas)
    counter_res = resource("demo-counters", "counters", uri)
    counters = {}
    for eid, key in ((322, "counter-blue"), (323, "counter-red")):
        counters[key] = content.add(element(
            eid, "Score", COUNTER, Representation=FLAT, BoundingBox=box(6, 4, 0.5), CounterFontSize=2.2,
            Atlases=[atlas(a.canvas.width, a.canvas.height, counter_res, [counter_rects[key], counter_rects[key], counter_side])],
            FlatReconstruction=reconstruction(pieces.counter_outline(), pieces.COUNTER_W, pieces.COUNTER_H)))

    bag = content.add(element(324, "Bag of coins", BAGS, Representation=TEMPLATE, BoundingBox=box(4.4, 4.4, 4.1),
                              Prefab=bundled("DemoBag", PREFAB)))

    # The garden: a surface of flagstones in a meadow, with its haze, and the sky round it.
    tiles = [content.single("board/meadow.png", "meadow")]
    stones = [content.single("board/stone-%d.png" % k, "stone-%d" % k) for k in (1, 2)]
    tiles += [stones[k % 2] for k in range(9)]
    surface = content.add(element(330, "Garden", SURFACE, BoundingBox=box(120, 90, 1), Atlases=tiles,
                                  SurfaceInfo={"FogColor": "#C2D4DC"}))
    sky = [content.single("sky/garden-%s.png" % name, key) for key, name in
           (("garden-1", "front"), ("garden-2", "back"), ("garden-3", "right"), ("garden-4", "left"),
            ("garden-sky", "up"), ("meadow", "down"))]
    skybox = content.add(element(331, "Garden sky", SKYBOX, Atlases=sky))

    # The setup.
    ids = Ids()
    elements = [ids.put(surface, state()), ids.put(skybox, state())]
    elements.append(ids.put(board, state((0, BOARD_THICK / 2, 0))))
    on_board = BOARD_THICK + 0.35 + 0.02
    for column in range(8):
        for row, piece in ((0, ivory), (7, crimson)):
            x, z = square_centre(column, row)
            elements.append(ids.put(piece, state((x, on_board, z))))
    for key, (column, row) in (("knight", (3, 1)), ("wizard", (4, 6))):
        x, z = square_centre(column, row)
        turn = 0 if key == "knight" else 180
        elements.append(ids.put(standees[key], state((x, BOARD_THICK + 0.2 + 0.02, z), (0, turn, 0))))
    r = 4.0
    centre = (-40, 2)
    offsets = [(0, 2 * r * math.sin(math.radians(60))), (1.5 * r, r * math.sin(math.radians(60))),
               (1.5 * r, -r * math.sin(math.radians(60))), (0, -2 * r * math.sin(math.radians(60))),
               (-1.5 * r, -r * math.sin(math.radians(60))), (-1.5 * r, r * math.sin(math.radians(60)))]
    random_entry = ids.put(mystery, state((centre[0], 0.17, centre[1])))
    elements.append(random_entry)
    for (kind, _), (dx, dz) in zip(HEXES, offsets):
        elements.append(ids.put(hexes[kind], state((centre[0] + dx, 0.17, centre[1] + dz))))
    for k, (kind, _) in enumerate(SQUARES):
        # In a column beside the board, clear of the phone HUD's panels and of the action panel
        # along the bottom.
        elements.append(ids.put(squares[kind], state((24, 0.17, -13 + 6.6 * k))))
    elements.append(ids.put(d6, state((29, 1.22, -12))))
    elements.append(ids.put(d20, state((29, 1.4, -5))))
    elements.append(ids.put(counters["counter-blue"], state((-27, 0.27, -17), CounterValue=0)))
    elements.append(ids.put(counters["counter-red"], state((-27, 0.27, 17), (0, 180, 0), CounterValue=0)))
    bag_gid = ids.next
    ids.next += 1
    coins = []
    for k in range(6):
        entry = ids.put(coin, state((31, 0.2, 14), DeckId=bag_gid))
        coins.append(entry["GameSetupElementId"])
        elements.append(entry)
    elements.append({"GameSetupElementId": bag_gid, "ElementId": bag["ElementId"], "Properties": state((31, 0.02, 14), Elements=coins)})
    # Below 55 degrees the standees stand up.
    seats = [{"Position": 1, "Color": BLUE, "Elements": [], "DefaultCamera": camera(48, 0.6, 0, (0, 0, -6))},
             {"Position": 2, "Color": RED, "Elements": [], "DefaultCamera": camera(48, 0.6, 180, (0, 0, 6))}]
    setup = {
        "SetupId": 3, "SetupPublicId": 3, "SetupName": "Board table", "GameName": "Corvana demo",
        "PlayersMin": 1, "PlayersMax": 2, "BundleUrl": BUNDLE_URI,
        "SetupSettings": {"AllowHand": True, "AllowDecks": True},
        "Manifest": sorted((m for m in content.manifests.values() if m["ElementId"] >= 300), key=lambda m: m["ElementId"]),
        "ElementsBehaviour": [{"PublicElementId": m["ElementId"], "Behaviour": {"AllowMagnetism": True}}
                              for m in (ivory, crimson, standees["knight"], standees["wizard"])],
        "Elements": elements, "Seats": seats,
        "TurnbasedInfo": {"Mode": 2, "Steps": [{"Name": "Play", "TurnControlType": 2, "TurnByTurnControl": {"TurnsDirection": 1}}],
                          "InitialStep": 0},
    }
    # Online, the party was dealt when it began: the mystery terrain is the village there.
    dealt = [dict(e, ElementId=hexes["village"]["ElementId"]) if e is random_entry else e for e in elements]
    return setup, online_table(3, BLUE, Elements=dealt)


# ---- The bundle ------------------------------------------------------------------------------------

def write_bundle(content):
    d = content.drawn
    entries = []

    def add(name, data):
        entries.append((name, data if isinstance(data, bytes) else data.encode()))

    add("meshes/table-top.obj", scenery.table_top().obj("table-top"))
    add("meshes/table-frame.obj", scenery.table_frame().obj("table-frame"))
    add("textures/felt.png", encode_png(d["felt"]))
    add("textures/table-wood.png", encode_png(d["table-wood"]))
    add("DemoTable.template", scenery.template("DemoTable", [
        scenery.mesh_child("mesh-top", "table-top", "felt"), scenery.mesh_child("frame", "table-frame", "table-wood")]))
    add("meshes/bag-closed.obj", scenery.bag(False).obj("bag-closed"))
    add("meshes/bag-open.obj", scenery.bag(True).obj("bag-open"))
    add("textures/bag-cloth.png", encode_png(d["bag"]))
    open_bag = scenery.mesh_child("Hover", "bag-open", "bag-cloth")
    open_bag["Active"] = False
    add("DemoBag.template", scenery.template("DemoBag", [scenery.mesh_child("Default", "bag-closed", "bag-cloth"), open_bag],
                                             box_collider=((4.2, 3.9, 4.2), (0, 1.95, 0))))
    add("meshes/d6-model.obj", dice.d6_model().obj("d6"))
    add("textures/d6-faces.png", encode_png(d["d6"]))
    add("DemoD6.template", scenery.template("DemoD6", [scenery.mesh_child("d6", "d6-model", "d6-faces")]))
    add("meshes/d20-model.obj", dice.d20_model().obj("d20"))
    add("textures/d20-faces.png", encode_png(d["d20"]))
    add("DemoD20.template", scenery.template("DemoD20", [scenery.mesh_child("d20", "d20-model", "d20-faces")]))
    add("music.wav", scenery.tune())
    path = content.files.content / "bundles" / "demo.unity3d"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as bundle:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            bundle.writestr(info, data, compresslevel=9)


def table_one_counter(demo, content):
    """Table 1's counter takes the board table's look (it had none, and so no view). Only its
    line of the hand-written setup changes."""
    look = dict(content.manifests[322])
    look.update(ElementId=50, PublicElementId=50, ElementName="Score")
    path = demo / "setups" / "1.json"
    lines = path.read_text().split("\n")
    for k, line in enumerate(lines):
        if line.startswith('    {"ElementId": 50,'):
            lines[k] = "    " + json.dumps(look, separators=(", ", ": "))
    path.write_text("\n".join(lines))


def write_all(demo):
    files = Files(demo)
    content = Content(files, pictures())
    setup2, table2 = card_table(content)
    setup3, table3 = board_table(content)
    table_one_counter(demo, content)
    write_bundle(content)
    for name, value in (("setups/2.json", setup2), ("tables/2.json", table2), ("setups/3.json", setup3), ("tables/3.json", table3)):
        (demo / name).write_text(dump(value))
    for eid, manifest in content.manifests.items():
        (demo / "elements" / ("%d.json" % eid)).write_text(dump({"Manifest": [manifest]}))
