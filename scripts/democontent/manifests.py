"""The element descriptions of the demo tables, in the records the client reads (keys in
Pascal case, enumerations as numbers, element states as JSON text)."""
import json

# Element kinds, representations, resource kinds.
CARDS, TILES, TOKENS, VERTICAL_TOKENS, BOARDS, BAGS, DICE, RANDOM = 1, 2, 3, 4, 12, 14, 22, 30
TABLE, SKYBOX, MUSICBOX, COUNTER, SURFACE, HIDDEN_AREA, DECK, PICTURE_COUNTER = 40, 45, 46, 47, 48, 49, 50, 55
FLAT, TEMPLATE, MODEL = 10, 20, 50
BUNDLED, SEPARATED = 10, 20
TEXTURE, AUDIO, PREFAB = 10, 30, 40
HEXAGONAL = 1
TOKEN_HORIZONTAL = 1

BLUE, RED, YELLOW, GREEN = 1, 2, 3, 4


def resource(rid, name, uri, kind=SEPARATED, content=TEXTURE):
    return {"Id": rid, "Name": name, "Type": kind, "Content": content, "Uri": uri}


def atlas(width, height, res, sprites):
    return {"Width": width, "Height": height, "Resource": res, "Sprites": sprites}


def rect(x, y, w, h):
    return {"X": x, "Y": y, "Width": w, "Height": h}


def reconstruction(points, width, height, segments=1, white=0.0):
    """The outline of a flat element in the pixels of its front picture, with the picture
    coordinate of each point, 0 to 1 across the picture from its top left corner: the mesh
    builder turns the outline half round (pixel column 0 on the element's +x side, row 0 on
    its -z side) and reads the texture upward from the picture's bottom row, so the picture
    reads as drawn when the element lies face up."""
    def uv(x, y):
        return (x + 0.5) / width, (y + 0.5) / height
    out = {
        "FrontVertices": [{"X": round(x, 3), "Y": round(y, 3)} for x, y in points],
        "FrontUVs": [{"X": round(uv(x, y)[0], 5), "Y": round(uv(x, y)[1], 5)} for x, y in points],
        "TotalElements": segments,
    }
    if white:
        out["WhiteShare"] = white
    return out


def box(x, y, z):
    return {"X": x, "Y": y, "Z": z}


def vec(x=0.0, y=0.0, z=0.0):
    out = {}
    for key, value in (("X", x), ("Y", y), ("Z", z)):
        if value:
            out[key] = round(value, 3)
    return out


def state(position=None, rotation=None, **extra):
    """An element state as the JSON text the descriptions carry."""
    s = {}
    if position is not None:
        s["Position"] = vec(*position)
    if rotation is not None:
        s["Rotation"] = vec(*rotation)
    s.update(extra)
    return json.dumps(s, separators=(",", ":"))


def camera(angle, zoom, rotation=0.0, position=(0.0, 0.0, 0.0)):
    """A camera view as the seats and the setup keep it: JSON text of one view."""
    return json.dumps({"Position": vec(*position), "Angle": angle, "Zoom": zoom, "Rotation": rotation},
                      separators=(",", ":"))


def dump(value):
    """JSON with one array entry a line at the top two levels, so that a diff names the
    element that changed."""
    if isinstance(value, dict):
        lines = []
        for key, item in value.items():
            if isinstance(item, list) and item and isinstance(item[0], dict):
                inner = ",\n".join("  " + json.dumps(entry, separators=(", ", ": ")) for entry in item)
                lines.append(" %s: [\n%s\n ]" % (json.dumps(key), inner))
            else:
                lines.append(" %s: %s" % (json.dumps(key), json.dumps(item, separators=(", ", ": "))))
        return "{\n" + ",\n".join(lines) + "\n}\n"
    return json.dumps(value) + "\n"
