#!/usr/bin/env python3
"""Makes the seed bundles of tests/fuzz/corpus/ContentBundle with the build's mkbundle.

    tests/fuzz/MakeBundleSeeds.py build/mkbundle tests/fuzz/corpus/ContentBundle

Valid bundles: the repository's manifest and dialog bundles, and a small bundle of every
kind of entry whose manifest lists them. Broken ones are made from the small bundle: cut in
half, a damaged central directory (a wrong record signature; a name length beyond the end),
and an entry whose declared size is far beyond the limit or just within it.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]

SMALL = {
    "metadata.json": b'{"bundles/small": {"Content": ["Hello.txt", "Red.png", "Board.template"],'
                     b' "Settings": {"LoadOnStart": true}}}',
    "texts/Hello.txt": b"hello",
    "Red.png": (REPOSITORY / "tests/fixtures/content/red-3x2.png").read_bytes(),
    "Click.wav": b"RIFF....WAVE",
    "Board.template": b'{"Name": "Board", "Children": [{"Name": "Top", "Scale": [2, 2, 2]}]}',
    "manifest-bundled": b'[{"ElementId": 5012, "ElementName": "Harbour board"}]',
    "Broken.png": b"not an image",
    # A short name of an earlier entry's: the first entry of a name wins.
    "Red": b"shadowed",
}


def make(mkbundle, folder, entries, out):
    for name, data in entries.items():
        path = pathlib.Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    subprocess.run([mkbundle, str(folder), str(out)], check=True)
    return pathlib.Path(out).read_bytes()


def central_directory(data):
    end = data.rindex(b"PK\x05\x06")
    size, offset = struct.unpack_from("<II", data, end + 12)
    return offset, size


def patched(data, changes):
    out = bytearray(data)
    for at, value in changes:
        out[at:at + len(value)] = value
    return bytes(out)


def main():
    mkbundle, corpus = sys.argv[1], pathlib.Path(sys.argv[2])
    corpus.mkdir(parents=True, exist_ok=True)
    for name in ("manifest", "dialog"):
        subprocess.run([mkbundle, str(REPOSITORY / "assets/bundles" / name), str(corpus / f"{name}.unity3d")], check=True)
    with tempfile.TemporaryDirectory() as folder:
        small = make(mkbundle, folder, SMALL, corpus / "small.unity3d")
    (corpus / "broken-truncated.unity3d").write_bytes(small[:len(small) // 2])

    cd, _ = central_directory(small)
    second = small.index(b"PK\x01\x02", cd + 4)
    (corpus / "broken-central-directory-signature.unity3d").write_bytes(patched(small, [(second, b"PK\x01\x03")]))
    (corpus / "broken-central-directory-name-length.unity3d").write_bytes(patched(small, [(cd + 28, struct.pack("<H", 0xFFFF))]))

    # The first entry's uncompressed size, in its central record and its local header alike.
    local, = struct.unpack_from("<I", small, cd + 42)
    for name, size in (("broken-huge-declared-size", 0xFFFFFFF0), ("broken-large-declared-size", 48 << 20)):
        value = struct.pack("<I", size)
        (corpus / f"{name}.unity3d").write_bytes(patched(small, [(cd + 24, value), (local + 22, value)]))


if __name__ == "__main__":
    main()
