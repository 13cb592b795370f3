# scripts/bench --check: kardo-check on a generated code base, against the
# floor of reading its files and against GnuCOBOL's preprocessor. Sourced by
# scripts/bench, from the repository's root.

kardo_bench_seed=1
kardo_bench_programs=5000
# The second tree, for peak memory: the same folders and files, each
# program a quarter as long.
kardo_bench_small_percent=25
# cobc on every 25th program: 200 of the 5,000.
kardo_bench_cobc_every=25

kardo_bench_fail() {
  echo "bench: $*" >&2
  exit 2
}

kardo_bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Prints the code base's folder for PROGRAMS of PERCENT their length,
# generating it when the cache has none for this generator.
kardo_bench_tree() {
  local programs=$1 percent=$2 cache version dir
  cache=${KARDO_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kardo-bench}
  version=$(sha256sum bench/check/generate_code_base.cpp | cut -c1-12)
  dir=$cache/code-base-$programs-$percent-seed$kardo_bench_seed-$version
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache"
    rm -rf "$dir.part"
    echo "bench: generating $dir" >&2
    "$bin/generate_code_base" "$dir.part" "$programs" "$kardo_bench_seed" "$percent" || kardo_bench_fail "generation failed"
    mv "$dir.part" "$dir"
  fi
  echo "$dir"
}

# One run of run_measured, which prints "SECONDS PEAK_KB EXIT" (or, with
# --cobc, "SECONDS PROGRAMS FAILED PEAK_KB").
kardo_bench_run() {
  "$bin/run_measured" "$@" || kardo_bench_fail "run_measured $*"
}

kardo_bench_check() {
  local runs=5
  while [ $# -gt 0 ]; do
    case "$1" in
      --runs)
        [ $# -ge 2 ] && [ "$2" -ge 1 ] 2>/dev/null || kardo_bench_fail "usage: scripts/bench --check [--runs N]"
        runs=$2
        shift 2
        ;;
      *) kardo_bench_fail "usage: scripts/bench --check [--runs N]" ;;
    esac
  done

  scripts/setup gnucobol3
  local build=build/check
  bin=$build/bin
  cmake --preset check >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kardo-check generate_code_base read_floor run_measured >/dev/null

  local tree small
  tree=$(kardo_bench_tree "$kardo_bench_programs" 100)
  small=$(kardo_bench_tree "$kardo_bench_programs" "$kardo_bench_small_percent")

  local cpu summary
  summary=$(mktemp)
  kardo_bench_scratch=$summary
  trap 'rm -f "$kardo_bench_scratch" "$kardo_bench_scratch.list"' EXIT
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
  echo "machine: ${cpu:-unknown CPU}, $(nproc) cores, $(uname -sr), $(cobc --version | head -1)"

  local floor_counts files bytes folders
  floor_counts=$("$bin/read_floor" "$tree")
  files=${floor_counts% *}
  bytes=${floor_counts#* }
  folders=$(find "$tree" -type d | wc -l)
  echo "code base: $kardo_bench_programs programs, $files files, $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $folders folders (seed $kardo_bench_seed; $tree)"

  # The checker's default threads (the processors, at most 8), and the
  # floor read on as many.
  local jobs
  jobs=$(nproc)
  [ "$jobs" -le 8 ] || jobs=8

  # Warm: one run of each first, then all four alternated, round by round.
  kardo_bench_run -- "$bin/read_floor" "$tree" >/dev/null
  kardo_bench_run -- "$bin/read_floor" --jobs "$jobs" "$tree" >/dev/null
  kardo_bench_run -- "$bin/kardo-check" "$tree" >/dev/null
  kardo_bench_run -- "$bin/kardo-check" --jobs 1 "$tree" >/dev/null
  local i floor_times=() floor_n_times=() check_times=() check1_times=() check_peaks=() out peak check_exit
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run -- "$bin/read_floor" "$tree")
    floor_times+=("${out%% *}")
    out=$(kardo_bench_run -- "$bin/read_floor" --jobs "$jobs" "$tree")
    floor_n_times+=("${out%% *}")
    out=$(kardo_bench_run --stderr "$summary" -- "$bin/kardo-check" "$tree")
    check_times+=("${out%% *}")
    read -r _ peak check_exit <<<"$out"
    check_peaks+=("$peak")
    out=$(kardo_bench_run -- "$bin/kardo-check" --jobs 1 "$tree")
    check1_times+=("${out%% *}")
    read -r _ peak _ <<<"$out"
    check_peaks+=("$peak")
  done
  local floor_s floor_n_s check_s check1_s
  floor_s=$(printf '%s\n' "${floor_times[@]}" | kardo_bench_median)
  floor_n_s=$(printf '%s\n' "${floor_n_times[@]}" | kardo_bench_median)
  check_s=$(printf '%s\n' "${check_times[@]}" | kardo_bench_median)
  check1_s=$(printf '%s\n' "${check1_times[@]}" | kardo_bench_median)
  echo "checker: $check_s s on $jobs threads (kardo-check $tree > /dev/null, default options; exit $check_exit)"
  echo "checker --jobs 1: $check1_s s"
  echo "  its summary: $(tail -1 "$summary")"
  grep -q "kardo-check: $files files," "$summary" || echo "  note: the floor read $files files, the checker another number"
  echo "floor: $floor_s s on one thread, $floor_n_s s on $jobs (read_floor: the same $files files found and read once, doing nothing with them)"
  echo "  median of $runs alternated runs each, after one warm-up run"
  # Like against like: the same number of threads on both sides; the
  # goal is judged on the default run against the floor on its threads.
  awk -v c="$check_s" -v f="$floor_n_s" -v j="$jobs" 'BEGIN { printf "ratio checker/floor, both on %d threads: %.2f (goal: at most 2)\n", j, c / f }'
  awk -v c="$check1_s" -v f="$floor_s" 'BEGIN { printf "ratio checker/floor, both on one thread: %.2f\n", c / f }'

  # --used-by for one shared copybook: the same pass and a graph, against
  # the default run, the two alternated round by round; its memory on top
  # of the default run's, per reference line of the summary.
  local used_by used_times=() plain_times=() used_peaks=() plain_peaks=() used_s plain_s used_peak plain_peak lines
  used_by=$tree/COPY/CM001.COB
  kardo_bench_run -- "$bin/kardo-check" --used-by "$used_by" "$tree" >/dev/null
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run -- "$bin/kardo-check" "$tree")
    plain_times+=("${out%% *}")
    read -r _ peak _ <<<"$out"
    plain_peaks+=("$peak")
    out=$(kardo_bench_run -- "$bin/kardo-check" --used-by "$used_by" "$tree")
    used_times+=("${out%% *}")
    read -r _ peak _ <<<"$out"
    used_peaks+=("$peak")
  done
  plain_s=$(printf '%s\n' "${plain_times[@]}" | kardo_bench_median)
  used_s=$(printf '%s\n' "${used_times[@]}" | kardo_bench_median)
  plain_peak=$(printf '%s\n' "${plain_peaks[@]}" | sort -g | tail -1)
  used_peak=$(printf '%s\n' "${used_peaks[@]}" | sort -g | tail -1)
  lines=$(sed -n 's/.* files, \([0-9]*\) reference lines.*/\1/p' "$summary" | tail -1)
  awk -v u="$used_s" -v c="$plain_s" -v up="$used_peak" -v cp="$plain_peak" -v n="${lines:-0}" 'BEGIN {
    printf "--used-by COPY/CM001.COB: %.3f s against %.3f s, ratio %.2f (goal: at most 1.5); peak RSS %.1f MB against %.1f MB, %.0f bytes a reference line more\n",
      u, c, u / c, up / 1024, cp / 1024, (n > 0 ? (up - cp) * 1024 / n : 0) }'

  # cobc -E, one process per program as a shop would run it, on a fixed
  # subset; warm-up pass, then the median of the passes.
  find "$tree" -name '*.CBL' | LC_ALL=C sort | awk -v n="$kardo_bench_cobc_every" 'NR % n == 1' >"$summary.list"
  local cobc_times=() subset failed
  kardo_bench_run --cobc "$summary.list" >/dev/null
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run --cobc "$summary.list")
    cobc_times+=("${out%% *}")
    read -r _ subset failed _ <<<"$out"
  done
  local cobc_s
  cobc_s=$(printf '%s\n' "${cobc_times[@]}" | kardo_bench_median)
  awk -v s="$cobc_s" -v n="$subset" -v f="$failed" -v every="$kardo_bench_cobc_every" -v all="$kardo_bench_programs" 'BEGIN {
    printf "cobc -E: %.2f ms a program (%d programs, every %dth of the %d, each with the five folders as -I; %d stop at a missing copybook; %.2f s in all)\n",
      s * 1000 / n, n, every, all, f, s }'
  awk -v c="$check_s" -v c1="$check1_s" -v j="$jobs" -v n="$kardo_bench_programs" -v s="$cobc_s" -v k="$subset" 'BEGIN {
    printf "checker: %.1f us a program on %d threads, %.1f us on one (its time over the %d programs, copybooks included)\n", c * 1e6 / n, j, c1 * 1e6 / n, n
    printf "ratio cobc/checker, per program: %.0f on %d threads, %.0f on one (goal: at least 100; cobc runs one program at a time)\n", (s / k) / (c / n), j, (s / k) / (c1 / n) }'

  # Peak memory on two sizes of tree: the same folders and files, a quarter
  # of the source.
  local small_counts small_peaks=() small_peak big_peak
  small_counts=$("$bin/read_floor" "$small")
  kardo_bench_run -- "$bin/kardo-check" "$small" >/dev/null
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run -- "$bin/kardo-check" "$small")
    read -r _ peak _ <<<"$out"
    small_peaks+=("$peak")
  done
  small_peak=$(printf '%s\n' "${small_peaks[@]}" | sort -g | tail -1)
  big_peak=$(printf '%s\n' "${check_peaks[@]}" | sort -g | tail -1)
  awk -v sb="${small_counts#* }" -v sp="$small_peak" -v bb="$bytes" -v bp="$big_peak" 'BEGIN {
    printf "peak RSS of the checker: %.1f MB of source: %.1f MB; %.1f MB of source: %.1f MB (the same files and folders; the largest of %s runs each, default and --jobs 1 on the larger)\n",
      sb / 1e6, sp / 1024, bb / 1e6, bp / 1024, "'"$runs"'" }'
}
