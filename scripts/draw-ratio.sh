#!/usr/bin/env bash
# The arena frame's draw cost beside the game as it was drawn before its own look (lit shapes, no shadows,
# patterns or effects: the tree of BEFORE, default 4b92b8b^). Builds the release DrawFrameBench here and in a
# temporary copy of that tree (given this tree's bench loop, less the shadow switch it did not have), then
# runs the two in turn under Xvfb at 1280x720 and prints each run and the medians: wall time per frame and
# the processor time of every thread per frame (cpu_ms), and the ratios to the old frame.
#   scripts/draw-ratio.sh [runs, default 5] [BEFORE]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
before="${2:-4b92b8b^}"
old="$(mktemp -d)"
trap 'rm -rf "$old"' EXIT
cmake --preset release >/dev/null
cmake --build build/release --target DrawFrameBench >/dev/null
git archive "$before" | tar -x -C "$old"
sed '/setShadows/d; s/->ArgName("shadows")->Arg(1)->Arg(0)//' bench/DrawFrameBench.cpp >"$old/bench/DrawFrameBench.cpp"
(cd "$old" && cmake --preset release >/dev/null && cmake --build build/release --target DrawFrameBench >/dev/null)
for i in $(seq "$runs"); do
  for which in old new; do
    binary="build/release/bench/DrawFrameBench"
    [ "$which" = old ] && binary="$old/build/release/bench/DrawFrameBench"
    xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --benchmark_filter=drawFrame \
      --benchmark_out="$old/$which-$i.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done
python3 - "$old" "$runs" <<'PY'
import json, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
figures = {}
for i in range(1, runs + 1):
    for which in ("old", "new"):
        for b in json.load(open(f"{folder}/{which}-{i}.json"))["benchmarks"]:
            name = "before" if which == "old" else b["name"].replace("drawFrame/", "")
            figures.setdefault(name, []).append((b["real_time"], b["cpu_ms"]))
            print(f"run {i} {name:10} {b['real_time']:6.2f} ms  cpu_ms {b['cpu_ms']:6.2f}")
base_wall = statistics.median(w for w, _ in figures["before"])
base_cpu = statistics.median(c for _, c in figures["before"])
for name, values in figures.items():
    wall, cpu = statistics.median(w for w, _ in values), statistics.median(c for _, c in values)
    print(f"median {name:10} {wall:6.2f} ms ({1000 / wall:5.1f} a second)  cpu_ms {cpu:6.2f}  "
          f"ratio to before: wall {wall / base_wall:4.2f}, cpu {cpu / base_cpu:4.2f}")
PY
