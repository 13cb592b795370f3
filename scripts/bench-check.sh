# scripts/bench --check: kardo-check on generated code bases of three shapes,
# against the floor of reading their files and against GnuCOBOL's
# preprocessor; kardo-check.exe on two of them under Wine, against the native
# program and against a Windows program's floor there. Sourced by
# scripts/bench, from the repository's root.

kardo_bench_seed=1
# The shop shape: 200 program folders of long programs (7,400 files).
kardo_bench_programs=5000
# Real code's shape: many folders of a few small programs, long comment
# blocks, a COPY line every 40 lines or so; timed at its largest size.
kardo_bench_spread_programs=38900
# Peak memory at three sizes by number of files (about 7,400, 51,100 and
# 66,600 in either shape); the shop's trees for it a quarter as long, to
# keep them small on disk: memory is a matter of files, not of bytes.
kardo_bench_memory_shop="5000 48700 64200"
kardo_bench_memory_shop_percent=25
kardo_bench_memory_spread="4250 29850 38900"
# cobc on every 25th program of the shop: 200 of the 5,000.
kardo_bench_cobc_every=25
# The reference-dense shape: this many programs in one folder, 20 COPY lines
# each.
kardo_bench_dense_programs=5000
# kardo-check.exe under Wine: on these shapes, in these architectures' builds
# (KARDO_BENCH_WINE_ARCHES for fewer); KARDO_BENCH_WINE_CHECKER measures
# another kardo-check.exe (an older commit's build, of the one architecture
# KARDO_BENCH_WINE_ARCHES then names) on the same trees.
kardo_bench_wine_shapes="shop dense"
kardo_bench_wine_arches=${KARDO_BENCH_WINE_ARCHES:-x64 x86}

kardo_bench_fail() {
  echo "bench: $*" >&2
  exit 2
}

kardo_bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

kardo_bench_largest() {
  sort -g | tail -1
}

# Prints the code base's folder for SHAPE, PROGRAMS and PERCENT of their
# length, generating it when the cache has none for this generator.
kardo_bench_tree() {
  local shape=$1 programs=$2 percent=$3 cache version dir
  cache=${KARDO_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kardo-bench}
  version=$(sha256sum bench/check/generate_code_base.cpp | cut -c1-12)
  dir=$cache/code-base-$shape-$programs-$percent-seed$kardo_bench_seed-$version
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache"
    rm -rf "$dir.part"
    echo "bench: generating $dir" >&2
    "$bin/generate_code_base" --shape "$shape" "$dir.part" "$programs" "$kardo_bench_seed" "$percent" ||
      kardo_bench_fail "generation failed"
    mv "$dir.part" "$dir"
  fi
  echo "$dir"
}

# The reference-dense code base's folder, generated as kardo_bench_tree does.
kardo_bench_dense_tree() {
  local cache version dir
  cache=${KARDO_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kardo-bench}
  version=$(sha256sum bench/check/generate_dense_tree.cpp | cut -c1-12)
  dir=$cache/code-base-dense-$kardo_bench_dense_programs-$version
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache"
    rm -rf "$dir.part"
    echo "bench: generating $dir" >&2
    "$bin/generate_dense_tree" "$dir.part" "$kardo_bench_dense_programs" || kardo_bench_fail "generation failed"
    mv "$dir.part" "$dir"
  fi
  echo "$dir"
}

# One run of run_measured, which prints "SECONDS PEAK_KB EXIT" (or, with
# --cobc, "SECONDS PROGRAMS FAILED PEAK_KB").
kardo_bench_run() {
  "$bin/run_measured" "$@" || kardo_bench_fail "run_measured $*"
}

kardo_bench_mb() {
  awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}

# The checker and the floor on TREE, each at one thread and at the
# default, alternated round by round after one warm-up run of each; prints
# the four medians, the two ratios and the checker's peak memory.
kardo_bench_times() {
  local name=$1 tree=$2 i out peak
  local floor1=() floorn=() check1=() checkn=() peak1=() peakn=()
  local summary=$kardo_bench_scratch
  kardo_bench_run -- "$bin/read_floor" "$tree" >/dev/null
  kardo_bench_run -- "$bin/read_floor" --jobs "$jobs" "$tree" >/dev/null
  kardo_bench_run -- "$checker" "$tree" >/dev/null
  kardo_bench_run -- "$checker" --jobs 1 "$tree" >/dev/null
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run -- "$bin/read_floor" "$tree")
    floor1+=("${out%% *}")
    out=$(kardo_bench_run -- "$bin/read_floor" --jobs "$jobs" "$tree")
    floorn+=("${out%% *}")
    out=$(kardo_bench_run --stderr "$summary" -- "$checker" "$tree")
    checkn+=("${out%% *}")
    read -r _ peak _ <<<"$out"
    peakn+=("$peak")
    out=$(kardo_bench_run -- "$checker" --jobs 1 "$tree")
    check1+=("${out%% *}")
    read -r _ peak _ <<<"$out"
    peak1+=("$peak")
  done
  local f1 fn c1 cn p1 pn
  f1=$(printf '%s\n' "${floor1[@]}" | kardo_bench_median)
  fn=$(printf '%s\n' "${floorn[@]}" | kardo_bench_median)
  c1=$(printf '%s\n' "${check1[@]}" | kardo_bench_median)
  cn=$(printf '%s\n' "${checkn[@]}" | kardo_bench_median)
  p1=$(printf '%s\n' "${peak1[@]}" | kardo_bench_largest)
  pn=$(printf '%s\n' "${peakn[@]}" | kardo_bench_largest)
  echo "$name: its summary: $(tail -1 "$summary")"
  grep -q "kardo-check: $files files," "$summary" || echo "  note: the floor read $files files, the checker another number"
  awk -v n="$name" -v f1="$f1" -v fn="$fn" -v c1="$c1" -v cn="$cn" -v j="$jobs" -v p1="$p1" -v pn="$pn" 'BEGIN {
    printf "%s, 1 thread: checker %.3f s, floor %.4f s, ratio %.2f; peak %.1f MB\n", n, c1, f1, c1 / f1, p1 / 1024
    printf "%s, %d threads: checker %.3f s, floor %.4f s, ratio %.2f (goal: at most 2); peak %.1f MB\n", n, j, cn, fn, cn / fn, pn / 1024
    printf "%s: %d threads are %.2f x one thread for the checker, %.2f x for the floor\n", n, j, c1 / cn, f1 / fn }'
  kardo_bench_last_check=$cn
  kardo_bench_last_check1=$c1
  kardo_bench_last_floor=$fn
  kardo_bench_last_floor1=$f1
}

# The checker's peak resident memory on TREE (the largest of the runs), at
# one thread and at the default; prints "FILES PEAK1_KB PEAKN_KB".
kardo_bench_peaks() {
  local tree=$1 i out peak peak1=() peakn=() counts
  counts=$("$bin/read_floor" "$tree")
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run -- "$checker" "$tree")
    read -r _ peak _ <<<"$out"
    peakn+=("$peak")
    out=$(kardo_bench_run -- "$checker" --jobs 1 "$tree")
    read -r _ peak _ <<<"$out"
    peak1+=("$peak")
  done
  echo "${counts% *} $(printf '%s\n' "${peak1[@]}" | kardo_bench_largest) $(printf '%s\n' "${peakn[@]}" | kardo_bench_largest)"
}

kardo_bench_memory() {
  local shape=$1 percent=$2 programs first_peak="" line tree
  shift 2
  for programs in "$@"; do
    tree=$(kardo_bench_tree "$shape" "$programs" "$percent")
    read -r count p1 pn <<<"$(kardo_bench_peaks "$tree")"
    [ -n "$first_peak" ] || first_peak=$pn
    awk -v s="$shape" -v f="$count" -v p1="$p1" -v pn="$pn" -v j="$jobs" -v first="$first_peak" 'BEGIN {
      printf "peak memory, %s, %d files: %.1f MB on 1 thread, %.1f MB on %d (%.2f x the smallest tree'"'"'s)\n",
        s, f, p1 / 1024, pn / 1024, j, pn / first }'
  done
}

# One small file: the checker's start-up (settings, threads, the walk of one
# name) against the floor's on a folder holding only that file.
kardo_bench_startup() {
  local tree=$1 one i out t1=() tn=() tf=()
  one=$(mktemp -d)
  kardo_bench_scratch_dir=$one
  cp "$(find "$tree" -name '*.CBL' | LC_ALL=C sort | head -1)" "$one/"
  for ((i = 0; i < runs * 4; i++)); do
    out=$(kardo_bench_run -- "$bin/read_floor" "$one")
    tf+=("${out%% *}")
    out=$(kardo_bench_run -- "$checker" "$one")
    tn+=("${out%% *}")
    out=$(kardo_bench_run -- "$checker" --jobs 1 "$one")
    t1+=("${out%% *}")
  done
  awk -v f="$(printf '%s\n' "${tf[@]}" | kardo_bench_median)" -v c1="$(printf '%s\n' "${t1[@]}" | kardo_bench_median)" \
    -v cn="$(printf '%s\n' "${tn[@]}" | kardo_bench_median)" -v j="$jobs" -v r="$((runs * 4))" 'BEGIN {
    printf "one file: checker %.2f ms on 1 thread, %.2f ms on %d; floor %.2f ms (median of %d)\n", c1 * 1000, cn * 1000, j, f * 1000, r }'
  rm -rf "$one"
}

kardo_bench_check() {
  local usage="usage: scripts/bench --check [--runs N] [--memory]" memory_only=""
  runs=5
  while [ $# -gt 0 ]; do
    case "$1" in
      --runs)
        [ $# -ge 2 ] && [ "$2" -ge 1 ] 2>/dev/null || kardo_bench_fail "$usage"
        runs=$2
        shift 2
        ;;
      --memory)
        memory_only=1
        shift
        ;;
      *) kardo_bench_fail "$usage" ;;
    esac
  done

  scripts/setup gnucobol3
  . scripts/build-rule.sh
  kardo_up_to_date bench "" check kardo-check generate_code_base generate_dense_tree read_floor run_measured
  bin=build/check/bin
  # Another build of the checker to measure (an older commit's, say) on the
  # same trees: KARDO_BENCH_CHECKER.
  checker=${KARDO_BENCH_CHECKER:-$bin/kardo-check}
  # The summary is read for its counts: in English, which a checker of any
  # commit speaks under this locale (an older one has no --lang).
  export LC_ALL=C.UTF-8

  # The checker's default threads (the processors, at most 8), and the
  # floor read on as many.
  jobs=$(nproc)
  [ "$jobs" -le 8 ] || jobs=8
  if [ -n "$memory_only" ]; then
    kardo_bench_memory shop "$kardo_bench_memory_shop_percent" $kardo_bench_memory_shop
    kardo_bench_memory spread 100 $kardo_bench_memory_spread
    return
  fi

  local tree spread dense
  tree=$(kardo_bench_tree shop "$kardo_bench_programs" 100)
  spread=$(kardo_bench_tree spread "$kardo_bench_spread_programs" 100)
  dense=$(kardo_bench_dense_tree)

  kardo_bench_scratch=$(mktemp)
  kardo_bench_scratch_dir=
  trap 'rm -f "$kardo_bench_scratch" "$kardo_bench_scratch.list"; [ -z "$kardo_bench_scratch_dir" ] || rm -rf "$kardo_bench_scratch_dir"; kardo_bench_wine_stop' EXIT
  local cpu
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
  echo "machine: ${cpu:-unknown CPU}, $(nproc) cores, $(uname -sr), $(cobc --version | head -1)"
  echo "load before: $(uptime | sed 's/.*load average/load average/')"
  if [ -n "${KARDO_BENCH_CHECKER:-}" ]; then
    echo "checker: $checker"
  else
    echo "commit: $(git rev-parse --short HEAD 2>/dev/null || echo unknown)$(git diff --quiet HEAD 2>/dev/null || echo ' (with changes not committed)')"
  fi

  local counts bytes folders name t check_s check1_s
  declare -gA kardo_bench_native kardo_bench_native1 kardo_bench_floor kardo_bench_floor1 kardo_bench_trees
  kardo_bench_trees=([shop]=$tree [spread]=$spread [dense]=$dense)
  for name in shop spread dense; do
    t=${kardo_bench_trees[$name]}
    counts=$("$bin/read_floor" "$t")
    files=${counts% *}
    bytes=${counts#* }
    folders=$(find "$t" -type d | wc -l)
    echo "$name code base: $files files, $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $folders folders (seed $kardo_bench_seed; $t)"
    kardo_bench_times "$name" "$t"
    kardo_bench_native[$name]=$kardo_bench_last_check
    kardo_bench_native1[$name]=$kardo_bench_last_check1
    kardo_bench_floor[$name]=$kardo_bench_last_floor
    kardo_bench_floor1[$name]=$kardo_bench_last_floor1
    if [ "$name" = shop ]; then
      check_s=$kardo_bench_last_check
      check1_s=$kardo_bench_last_check1
    fi
  done
  echo "  times: the median of $runs alternated runs each, after one warm-up run; peaks: the largest"

  # --used-by for one shared copybook: the same pass and a graph, against
  # the default run, the two alternated round by round; its memory on top
  # of the default run's, per reference line of the summary.
  local used_by used_times=() plain_times=() used_peaks=() plain_peaks=() used_s plain_s used_peak plain_peak lines
  used_by=$tree/COPY/CM001.COB
  kardo_bench_run -- "$bin/kardo-check" --used-by "$used_by" "$tree" >/dev/null
  # The shop's summary, for its reference lines.
  local summary=$kardo_bench_scratch
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run --stderr "$summary" -- "$bin/kardo-check" "$tree")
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
  # subset of the shop; warm-up pass, then the median of the passes.
  find "$tree" -name '*.CBL' | LC_ALL=C sort | awk -v n="$kardo_bench_cobc_every" 'NR % n == 1' >"$kardo_bench_scratch.list"
  local cobc_times=() subset failed out i
  kardo_bench_run --cobc "$kardo_bench_scratch.list" >/dev/null
  for ((i = 0; i < runs; i++)); do
    out=$(kardo_bench_run --cobc "$kardo_bench_scratch.list")
    cobc_times+=("${out%% *}")
    read -r _ subset failed _ <<<"$out"
  done
  local cobc_s
  cobc_s=$(printf '%s\n' "${cobc_times[@]}" | kardo_bench_median)
  awk -v s="$cobc_s" -v n="$subset" -v f="$failed" -v every="$kardo_bench_cobc_every" -v all="$kardo_bench_programs" 'BEGIN {
    printf "cobc -E: %.2f ms a program (%d programs, every %dth of the shop'"'"'s %d, each with the five folders as -I; %d stop at a missing copybook; %.2f s in all)\n",
      s * 1000 / n, n, every, all, f, s }'
  awk -v c="$check_s" -v c1="$check1_s" -v j="$jobs" -v n="$kardo_bench_programs" -v s="$cobc_s" -v k="$subset" 'BEGIN {
    printf "checker: %.1f us a program on %d threads, %.1f us on one (its time over the %d programs, copybooks included)\n", c * 1e6 / n, j, c1 * 1e6 / n, n
    printf "ratio cobc/checker, per program: %.0f on %d threads, %.0f on one (goal: at least 100; cobc runs one program at a time)\n", (s / k) / (c / n), j, (s / k) / (c1 / n) }'

  kardo_bench_memory shop "$kardo_bench_memory_shop_percent" $kardo_bench_memory_shop
  kardo_bench_memory spread 100 $kardo_bench_memory_spread
  kardo_bench_startup "$tree"
  local arch
  for arch in $kardo_bench_wine_arches; do kardo_bench_wine "$arch"; done
  echo "load after: $(uptime | sed 's/.*load average/load average/')"
}

# kardo-check.exe under the project's Wine of ARCH (its prefix, a wineserver
# kept up between the runs, the locale of every Wine run, --lang en), on
# the shapes of kardo_bench_wine_shapes, at the default threads and at one,
# alternated round by round with Wine's floor (bench/check/read_floor_win.cpp:
# the same walk and reads through FindFirstFileExW, CreateFileW and
# ReadFile) after one warm-up run of each; against the native program's
# medians on the same trees.
kardo_bench_wine() {
  local arch=$1 preset build exe floor name tree wtree i out
  . scripts/wine-env.sh
  kardo_use_arch "$arch"
  preset=$(kardo_preset "$arch")
  build=build/$preset
  kardo_up_to_date bench "" "$preset" kardo-check read_floor
  exe=${KARDO_BENCH_WINE_CHECKER:-$build/bin/kardo-check.exe}
  floor=$build/bin/read_floor.exe
  unset KARDO_ENV_ACTIVE
  kardo_start_env "" || kardo_bench_fail "no display for Wine"
  kardo_bench_wine_started=1
  local wine=(env LC_ALL="$KARDO_WINE_LOCALE" "$KARDO_WINE_LOADER")
  echo "kardo-check.exe under $("$KARDO_WINE_LOADER" --version 2>/dev/null || echo 'wine ?'), $arch ($WINEARCH prefix): $exe"
  for name in $kardo_bench_wine_shapes; do
    tree=${kardo_bench_trees[$name]}
    wtree=$(kardo_wine winepath -w "$tree" 2>/dev/null) || kardo_bench_fail "winepath -w $tree"
    local check1=() checkn=() floor1=() floorn=() summary=$kardo_bench_scratch
    kardo_bench_wine_run "${wine[@]}" "$floor" "$wtree" >/dev/null
    kardo_bench_wine_run "${wine[@]}" "$floor" --jobs "$jobs" "$wtree" >/dev/null
    kardo_bench_wine_run "${wine[@]}" "$exe" --lang en "$wtree" >/dev/null
    kardo_bench_wine_run "${wine[@]}" "$exe" --lang en --jobs 1 "$wtree" >/dev/null
    for ((i = 0; i < runs; i++)); do
      out=$(kardo_bench_wine_run "${wine[@]}" "$floor" "$wtree")
      floor1+=("${out%% *}")
      out=$(kardo_bench_wine_run "${wine[@]}" "$floor" --jobs "$jobs" "$wtree")
      floorn+=("${out%% *}")
      out=$(kardo_bench_wine_run --stderr "$summary" "${wine[@]}" "$exe" --lang en "$wtree")
      checkn+=("${out%% *}")
      out=$(kardo_bench_wine_run "${wine[@]}" "$exe" --lang en --jobs 1 "$wtree")
      check1+=("${out%% *}")
    done
    echo "$name under Wine ($arch): its summary: $(tail -1 "$summary")"
    awk -v n="$name" -v a="$arch" -v j="$jobs" \
      -v c1="$(printf '%s\n' "${check1[@]}" | kardo_bench_median)" -v cn="$(printf '%s\n' "${checkn[@]}" | kardo_bench_median)" \
      -v f1="$(printf '%s\n' "${floor1[@]}" | kardo_bench_median)" -v fn="$(printf '%s\n' "${floorn[@]}" | kardo_bench_median)" \
      -v k1="${kardo_bench_native1[$name]}" -v kn="${kardo_bench_native[$name]}" \
      -v g1="${kardo_bench_floor1[$name]}" -v gn="${kardo_bench_floor[$name]}" 'BEGIN {
      printf "%s under Wine (%s), 1 thread: kardo-check.exe %.3f s, native %.3f s, ratio %.2f (goal: at most 5); Wine floor %.3f s (%.1f x the native floor), kardo-check.exe %.2f x it\n", n, a, c1, k1, c1 / k1, f1, f1 / g1, c1 / f1
      printf "%s under Wine (%s), %d threads: kardo-check.exe %.3f s, native %.3f s, ratio %.2f (goal: at most 5); Wine floor %.3f s (%.1f x the native floor), kardo-check.exe %.2f x it\n", n, a, j, cn, kn, cn / kn, fn, fn / gn, cn / fn }'
  done
  echo "  under Wine: the median of $runs alternated runs each, after one warm-up run; the native figures are those above"
  kardo_bench_wine_stop
}

# One run of a Windows program through run_measured, with its output; a
# run that ended in an error (exit 2 and beyond: a Wine that did not start,
# a prefix not there) ends the benchmark instead of giving a time.
kardo_bench_wine_run() {
  local out
  if [ "$1" = --stderr ]; then
    out=$(kardo_bench_run --stderr "$2" -- "${@:3}")
  else
    out=$(kardo_bench_run -- "$@")
  fi
  [ "${out##* }" -le 1 ] || kardo_bench_fail "exit ${out##* }: $*"
  echo "$out"
}

# Stops the wineserver and the display that kardo_bench_wine started, if it did.
kardo_bench_wine_stop() {
  [ -n "${kardo_bench_wine_started:-}" ] || return 0
  kardo_stop_wineserver
  kardo_stop_display
  unset KARDO_ENV_ACTIVE
  kardo_bench_wine_started=
}
