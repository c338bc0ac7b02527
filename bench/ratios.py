#!/usr/bin/env python3
"""Prints each benchmark of one cv_bench run as a ratio to its bare baseline of the same run.

    cv_bench --benchmark_format=json > run.json && bench/ratios.py run.json

Reads Google Benchmark's JSON output (a file, or standard input without one). A pair whose
two halves did not both run is left out, so a filtered run prints what it measured.
"""
import json
import sys

OBJECT_KEYS = [10, 100, 1000, 10000, 40000]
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
    ("BM_IdleFrame", "BM_IdleFrameBaseline", [None]),
    ("BM_IdleFrameOnline", "BM_IdleFrameOnlineBaseline", [None]),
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
]
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def main():
    source = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    # With --benchmark_repetitions the median of each benchmark stands for it.
    runs = {}
    for b in json.load(source)["benchmarks"]:
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                runs[b["run_name"]] = b
        else:
            runs.setdefault(b["name"], b)

    def ns(name):
        # CPU time, so that other work on a shared machine counts less; a benchmark timed by
        # hand (a round trip through the network) has only its measured time.
        b = runs[name]
        key = "real_time" if name.endswith("/manual_time") else "cpu_time"
        return b[key] * UNIT_NS[b["time_unit"]]

    print(f"{'benchmark':44} {'baseline':40} {'ratio':>8}")
    for bench, base, args in PAIRS:
        for n in args:
            a, b = bench.format(n=n), base.format(n=n)
            if a in runs and b in runs:
                print(f"{a:44} {b:40} {ns(a) / ns(b):8.2f}")

    builds = {n: f"BM_TableBuild/{n}" for n in (500, 2000, 8000, 32000)}
    if all(name in runs for name in builds.values()):
        per = {n: ns(name) / runs[name].get("elements", n) for n, name in builds.items()}
        print("table build per element, as a ratio to 2,000 elements: " +
              ", ".join(f"{n}: {per[n] / per[2000]:.2f}" for n in per))

    for reader in ("BM_ObjectKeysRecordRead", "BM_ObjectKeysWebdBody"):
        names = {n: f"{reader}/{n}" for n in OBJECT_KEYS}
        if all(name in runs for name in names.values()):
            per = {n: ns(name) / n for n, name in names.items()}
            print(f"{reader} per key, as a ratio to 1,000 keys: " +
                  ", ".join(f"{n}: {per[n] / per[1000]:.2f}" for n in per))

    # Both measured in the run, nothing added: the move goes two hops (to roomd and on), as
    # the round trip does (there and back).
    move, trip = "BM_MoveReachesOtherModel/manual_time", "BM_BareEnetRoundTrip/manual_time"
    if move in runs and trip in runs:
        print(f"move {ns(move) / 1e3:.1f} us, bare round trip {ns(trip) / 1e3:.1f} us: move / round trip = "
              f"{ns(move) / ns(trip):.2f}")

    for name, b in runs.items():
        counters = {k: v for k, v in b.items() if k in ("allocs/iter", "bytes/element", "model bytes/element", "behaviour bytes",
                                                      "behaviour records")}
        if counters:
            print(f"{name:44} " + ", ".join(f"{k} {v:.1f}" for k, v in counters.items()))


if __name__ == "__main__":
    main()
