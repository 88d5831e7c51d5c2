#!/usr/bin/env bash
# The static checks: clang-format over every tracked source, then clang-tidy (.clang-tidy) over
# the sources of engine/, game/ and app/, each file once, on every core. Prints one line per stage
# and fails when either finds anything. Nothing is built: clang-tidy needs only the compile
# commands of build/lint. Usage: scripts/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh

# Not ours to format or fix.
third_party=(engine/platform/window/imgui_impl_opengl3_epoxy.cpp)
is_third_party() {
  local t
  for t in "${third_party[@]}"; do [[ "$1" == "$t" ]] && return 0; done
  return 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# --- Formatting ---
sources=()
while IFS= read -r f; do
  is_third_party "$f" || sources+=("$f")
done < <(git ls-files '*.h' '*.cpp')
if clang-format --dry-run --Werror "${sources[@]}" 2>"$work/format.log"; then
  echo "lint: clang-format: ${#sources[@]} files formatted"
else
  cat "$work/format.log"
  bad=$({ grep -oE '^[^:]+\.(h|cpp):' "$work/format.log" || true; } | sort -u | wc -l)
  echo "lint: clang-format: $bad of ${#sources[@]} files need clang-format -i"
  failed=1
fi

# --- clang-tidy ---
build=build/lint  # the lint preset of CMakePresets.json
cmake --preset lint >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }

units=()
while IFS= read -r f; do
  is_third_party "$f" || units+=("$f")
done < <(git ls-files 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
# A file the build does not compile would be passed over without a word: say so instead.
python3 - "$build/compile_commands.json" "${units[@]}" <<'EOF'
import json, os, sys
known = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
missing = [f for f in sys.argv[2:] if os.path.realpath(f) not in known]
if missing:
    sys.exit("lint: not in the compile commands: " + " ".join(missing))
EOF

# One clang-tidy per file, all cores busy; each writes its own log so outputs do not interleave,
# and a log is kept as .failed when its file has findings.
export LINT_BUILD=$build LINT_LOGS=$work
jobs=$(nproc)
TIMEFORMAT='%R %U %S'
{ time printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" bash -c '
    log="$LINT_LOGS/tidy.${1//\//_}.log"
    clang-tidy -p "$LINT_BUILD" --quiet "$1" >"$log" 2>&1 || mv "$log" "$log.failed"' _
} 2>"$work/time"
read -r wall user sys < <(tail -n 1 "$work/time")
cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f", u + s }')
timing="$jobs jobs, ${wall%.*} s, $cpu s of CPU"

shopt -s nullglob
failures=("$work"/tidy.*.failed)
if ((${#failures[@]} == 0)); then
  echo "lint: clang-tidy: ${#units[@]} files of engine/, game/ and app/ clean ($timing)"
else
  # A finding in a header shows once for every file that includes it; count each once.
  grep -hv -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' "${failures[@]}" || true
  findings=$(cat "${failures[@]}" | { grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' || true; } |
    sort -u | wc -l)
  echo "lint: clang-tidy: $findings findings in ${#failures[@]} of ${#units[@]} files ($timing)"
  failed=1
fi
exit "$failed"
