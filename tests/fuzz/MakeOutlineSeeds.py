#!/usr/bin/env python3
"""Makes the hostile seeds of tests/fuzz/corpus/FlatElementMesh: card descriptions whose outline
of 1,024 points is a spiral strip or a zigzag strip, the shapes of tests/support/HostileOutlines.h,
on which a walk around the corners finds ears only near the ends.

    tests/fuzz/MakeOutlineSeeds.py tests/fuzz/corpus/FlatElementMesh
"""
import json
import math
import pathlib
import sys

POINTS = 1024


def spiral(points):
    half = points // 2
    outline = [None] * (2 * half)
    for i in range(half):
        t = 0.1 + 8 * 2 * 3.14159265 * i / half
        r = 1 + t
        outline[i] = (r * math.cos(t), r * math.sin(t))
        outline[2 * half - 1 - i] = ((r - 0.05) * math.cos(t), (r - 0.05) * math.sin(t))
    return outline


def zigzag(points):
    half = points // 2
    outline = [None] * (2 * half)
    for i in range(half):
        y = 10.0 if i % 2 else 0.0
        outline[i] = (float(i), y + 0.1)
        outline[2 * half - 1 - i] = (float(i), y - 0.1)
    return outline


def card(outline):
    xs = [x for x, _ in outline]
    ys = [y for _, y in outline]
    left, bottom = min(xs), min(ys)
    width, height = max(xs) - left, max(ys) - bottom
    return {
        "ElementId": 7, "ElementName": "Hostile", "ElementType": 1, "Representation": 10,
        "Atlases": [{"Width": 1024, "Height": 1024, "Resource": {"Id": "cards"},
                     "Sprites": [{"X": 0, "Y": 0, "Width": 512, "Height": 512},
                                 {"X": 512, "Y": 0, "Width": 512, "Height": 512},
                                 {"X": 0, "Y": 512, "Width": 64, "Height": 512}]}],
        "FlatReconstruction": {
            "FrontVertices": [{"X": round(x, 4), "Y": round(y, 4)} for x, y in outline],
            "FrontUVs": [{"X": round((x - left) / width, 4), "Y": round((y - bottom) / height, 4)} for x, y in outline],
        },
        "BoundingBox": {"X": 6, "Y": 9, "Z": 0.03},
    }


def main():
    folder = pathlib.Path(sys.argv[1])
    for name, shape in (("hostile-spiral-strip.json", spiral), ("hostile-zigzag-strip.json", zigzag)):
        (folder / name).write_text(json.dumps(card(shape(POINTS)), separators=(",", ":")))


if __name__ == "__main__":
    main()
