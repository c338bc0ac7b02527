#!/usr/bin/env python3
"""Prints each benchmark of cv_bench runs as a ratio to its bare baseline of the same run.

    cv_bench --benchmark_out=run.json --benchmark_out_format=json && bench/ratios.py run.json [run2.json ...]

Reads Google Benchmark's JSON output (files, or standard input without one). A ratio is only
ever taken between figures of one run, and with --benchmark_repetitions between figures of
one repetition of that run; the ratios of every run and repetition given are then summed up
as their median and their spread (lowest to highest). A pair whose two halves did not both
run is left out, so a filtered run prints what it measured.
"""
import json
import statistics
import sys

OBJECT_KEYS = [10, 100, 1000, 10000, 40000]
PHASES = ["FixedUpdate", "Update", "LateUpdate", "OnGUI"]
SIZES = [500, 2000, 8000]
# Each benchmark beside its baseline; {n} runs over the arguments each was registered with.
PAIRS = [
    ("BM_TableBuild/{n}", "BM_TableTextParse/{n}", [500, 2000, 8000, 32000]),
    ("BM_SetupLoad/{n}", "BM_SetupReplyRead/{n}", [500, 32000]),
    ("BM_MoveReachesOtherModel/manual_time", "BM_BareEnetRoundTrip/manual_time", [None]),
    ("BM_EncodeMovePacket/{n}", "BM_BareCopyOfMoveBytes/{n}", [1, 20]),
    ("BM_DecodeMovePacket/{n}", "BM_BareCopyOfMoveBytes/{n}", [1, 20]),
    ("BM_DragFrame50", "BM_DragFrame50Baseline", [None]),
    ("BM_ElementDragFrame50", "BM_ElementDragFrame50Baseline", [None]),
    ("BM_RaiseUnheard", "BM_RaiseUnheardBaseline", [None]),
    ("BM_IdleFrameOnline", "BM_BareEnetPump", [None]),
    ("BM_ElementById/{n}", "BM_BareMapLookup/{n}", [500, 32000]),
    ("BM_WriteFlatReconstruction", "BM_DumpFlatReconstructionTree", [None]),
    ("BM_WriteAtlasInfo", "BM_DumpAtlasInfoTree", [None]),
    ("BM_PhysicsIdleStep", "BM_PhysicsIdleStepBaseline", [None]),
    ("BM_PhysicsOneMovedStep", "BM_PhysicsOneMovedStepBaseline", [None]),
    ("BM_ObjectKeysRecordRead/{n}", "BM_ObjectKeysAccept/record/{n}", OBJECT_KEYS),
    ("BM_ObjectKeysWebdBody/{n}", "BM_ObjectKeysAccept/webd/{n}", OBJECT_KEYS),
    ("BM_FlatCardMesh/{n}", "BM_FlatCardMeshBaseline/{n}", [4, 32, 128]),
    ("BM_CardElementBuild", "BM_CardElementBuildBaseline", [None]),
    ("BM_RestingCardsFrame/{n}", "BM_RestingCardsFrameBaseline/{n}", [1000]),
    # Linear growth: four times the objects should cost about four times the time.
    ("BM_ClearBehaviours/2000", "BM_ClearBehaviours/500", [None]),
    ("BM_ClearElementObjects/2000", "BM_ClearElementObjects/500", [None]),
    ("BM_SignalDispatch", "BM_SignalDispatchBaseline", [None]),
    # The large table (LargeTableBench.cpp).
    ("BM_LargeTableFrameNull/{n}", "BM_LargeTableIdleFrameNull/{n}", SIZES),
    ("BM_LargeTableRenderNull", "BM_LargeTableIdleFrameNull/2000", [None]),
    ("BM_LargeTablePhysicsStep", "BM_LargeTableIdleFrameNull/2000", [None]),
    ("BM_LargeTableFrameGl/real_time", "BM_LargeTableIdleFrameGl/real_time", [None]),
    ("BM_LargeTableRenderGl/real_time", "BM_BareGlDraw/real_time", [None]),
    ("BM_LargeTablePhysicsStep", "BM_LargeTableBareBulletStep", [None]),
    ("BM_LargeTablePhysicsOneMoved", "BM_LargeTableBareBulletOneMoved", [None]),
    ("BM_LargeTableSceneClear/{n}", "BM_LargeTableSceneBuild/{n}", SIZES),
    ("BM_LargeTableSceneClearOldestFirst/{n}", "BM_LargeTableSceneBuild/{n}", SIZES),
    ("BM_LargeTableSceneBuild/2000", "BM_TableBuild/2000", [None]),
    ("BM_LargeTablePick", "BM_BareRayCast", [None]),
    ("BM_LargeTablePhysicsPick", "BM_BareRayCast", [None]),
    ("BM_PhaseCalls/{n}", "BM_BarePhaseCalls/{n}", PHASES),
]


def growth(figure, big, small, less=None):
    """The cost per element at `big` as a ratio to the cost at `small`; `less` is taken off
    each figure first (the same loop without the table)."""
    def cost(n):
        if less is None:
            return lambda ns: ns(figure.format(n=n)) / n
        return lambda ns: (ns(figure.format(n=n)) - ns(less.format(n=n))) / n
    return lambda ns: cost(big)(ns) / cost(small)(ns)


# Figures made of several benchmarks of one run.
DERIVED = [
    ("frame per element, 8,000 / 500 (null back end, one density)",
     growth("BM_LargeTableFrameNull/{n}", 8000, 500, "BM_LargeTableIdleFrameNull/{n}")),
    ("frame per element, 2,000 / 500", growth("BM_LargeTableFrameNull/{n}", 2000, 500, "BM_LargeTableIdleFrameNull/{n}")),
    ("clear per element, 8,000 / 500 (newest first)", growth("BM_LargeTableSceneClear/{n}", 8000, 500)),
    ("clear per element, 8,000 / 500 (oldest first)", growth("BM_LargeTableSceneClearOldestFirst/{n}", 8000, 500)),
    ("build per element, 8,000 / 500", growth("BM_LargeTableSceneBuild/{n}", 8000, 500)),
    ("one moved card: what it adds to the step / what it adds to bare Bullet's",
     lambda ns: (ns("BM_LargeTablePhysicsOneMoved") - ns("BM_LargeTablePhysicsStep")) /
     (ns("BM_LargeTableBareBulletOneMoved") - ns("BM_LargeTableBareBulletStep"))),
    ("table build per element, 32,000 / 2,000", growth("BM_TableBuild/{n}", 32000, 2000)),
    ("load: a frame at the end of the load of 8,000 / a frame of the built 8,000",
     lambda ns: ns.counter("BM_LargeTableLoad/8000", "last frame ms") * 1e6 / ns("BM_LargeTableFrameNull/8000")),
    ("load: a frame at the end of the load of 500 / a frame of the built 500",
     lambda ns: ns.counter("BM_LargeTableLoad/500", "last frame ms") * 1e6 / ns("BM_LargeTableFrameNull/500")),
    ("load per element, 8,000 / 500", growth("BM_LargeTableLoad/{n}", 8000, 500)),
    ("move / bare round trip (two hops each)",
     lambda ns: ns("BM_MoveReachesOtherModel/manual_time") / ns("BM_BareEnetRoundTrip/manual_time")),
]
COUNTERS = ("allocs/iter", "bytes/element", "model bytes/element", "behaviour bytes", "behaviour records",
            "scene elements", "draws", "bodies", "colliders", "shapes", "shapeless", "not mirrored", "calls/iter",
            "frames", "last frame ms")
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def samples(document):
    """The figures of one run, one table of benchmarks per repetition."""
    by_repetition = {}
    for b in document["benchmarks"]:
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        by_repetition.setdefault(b.get("repetition_index", 0), {})[b["name"]] = b
    return list(by_repetition.values())


class timer:
    """The figures of one run (or repetition) by name: its time in nanoseconds, or a counter."""

    def __init__(self, runs):
        self.runs = runs

    def __call__(self, name):
        # CPU time, so that other work on a shared machine counts less; a benchmark timed by
        # hand (a round trip through the network) has only its measured time, and one timed by
        # the clock (software GL draws on threads of its own) its real time.
        b = self.runs[name]
        key = "real_time" if name.endswith(("/manual_time", "/real_time")) else "cpu_time"
        return b[key] * UNIT_NS[b["time_unit"]]

    def counter(self, name, key):
        return self.runs[name][key]


def summary(values):
    return f"{statistics.median(values):8.2f}  ({min(values):.2f} to {max(values):.2f}, {len(values)} runs)"


def main():
    paths = sys.argv[1:]
    documents = [json.load(open(p)) for p in paths] if paths else [json.load(sys.stdin)]
    tables = [runs for document in documents for runs in samples(document)]

    print(f"{'benchmark':46} {'baseline':40} {'median':>8}  spread")
    for bench, base, args in PAIRS:
        for n in args:
            a, b = bench.format(n=n), base.format(n=n)
            ratios = [timer(runs)(a) / timer(runs)(b) for runs in tables if a in runs and b in runs]
            if ratios:
                print(f"{a:46} {b:40} {summary(ratios)}")

    for label, figure in DERIVED:
        values = []
        for runs in tables:
            try:
                values.append(figure(timer(runs)))
            except (KeyError, ZeroDivisionError):
                pass
        if values:
            print(f"{label:87} {summary(values)}")

    for reader in ("BM_ObjectKeysRecordRead", "BM_ObjectKeysWebdBody"):
        names = {n: f"{reader}/{n}" for n in OBJECT_KEYS}
        values = {n: [] for n in OBJECT_KEYS}
        for runs in tables:
            if all(name in runs for name in names.values()):
                ns = timer(runs)
                for n, name in names.items():
                    values[n].append((ns(name) / n) / (ns(names[1000]) / 1000))
        if all(values.values()):
            print(f"{reader} per key, as a ratio to 1,000 keys: " +
                  ", ".join(f"{n}: {statistics.median(v):.2f}" for n, v in values.items()))

    names = sorted({name for runs in tables for name in runs})
    for name in names:
        counters = {}
        for runs in tables:
            for k in COUNTERS:
                if name in runs and k in runs[name]:
                    counters.setdefault(k, []).append(runs[name][k])
        if counters:
            print(f"{name:46} " + ", ".join(f"{k} {statistics.median(v):.1f}" for k, v in counters.items()))


if __name__ == "__main__":
    main()
