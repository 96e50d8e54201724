#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/, each for a bounded number of runs and
# time, one process at a time. The targets:
#   cp1252              code page 1252 both ways
#   ini_file            INI files: reading, writing a key
#   data_packet         XML data packets: reading, writing
#   court_tables        the court tables (column checks, widths, code look-ups)
#   chart_relationship  the chart relationship's working file and its import
#   error_log           LOG_ERROS.XML read back
#   signer_import       the register's import of the signers of KVOR.INI
#   model17_text        TCERJMODELO17.txt, the text box of model 17
#
#   scripts/fuzz.sh [TARGET...]        (default: all of them, in this order)
#
#   FUZZ_RUNS     executions per target (default 1000000)
#   FUZZ_SECONDS  time limit per target (default 900)
#
# Needs clang with libFuzzer; installs it when missing. New inputs that widen
# coverage are kept in build-fuzz/corpus/TARGET; a finding is written to
# build-fuzz/findings/ and the script fails: make it a case of the ordinary
# tests, then fix it.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS="${FUZZ_RUNS:-1000000}"
SECONDS_LIMIT="${FUZZ_SECONDS:-900}"
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(cp1252 ini_file data_packet court_tables chart_relationship error_log
                                      signer_import model17_text)

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q clang libclang-rt-dev
fi
scripts/install-deps.sh

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2

mkdir -p build-fuzz/findings
status=0
for t in "${TARGETS[@]}"; do
  corpus="build-fuzz/corpus/$t"
  mkdir -p "$corpus"
  echo "== fuzz_$t: up to $RUNS runs or $SECONDS_LIMIT s"
  # An INI file of a kilobyte holds every case; longer ones only cost time.
  max_len=4096
  case "$t" in ini_file | signer_import) max_len=1024 ;; esac
  # The seeds of fuzz/corpus are read, never written. No stack is kept for
  # each allocation: Debian's Qt is built without frame pointers, so the fast
  # unwinder records a different, meaningless stack at nearly every
  # allocation, and their store grows without bound (a third of the speed, a
  # gigabyte of memory). A finding still reports where it happened; run its
  # input again without this option for the stack of the allocation.
  if ! ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 QT_QPA_PLATFORM=offscreen \
      "build-fuzz/fuzz_$t" -runs="$RUNS" -max_total_time="$SECONDS_LIMIT" -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" \
      "$corpus" "fuzz/corpus/$t" 2>"build-fuzz/fuzz_$t.log"; then
    status=1
    echo "fuzz_$t: FINDING (see build-fuzz/fuzz_$t.log and build-fuzz/findings/)"
  fi
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^Done|^INFO: Running with" "build-fuzz/fuzz_$t.log" || true
done
exit $status
