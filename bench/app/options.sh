# shellcheck shell=bash
# Sourced by the bench scripts of this folder.

# Reads "--NAME VALUE" pairs into the variables NAME (set to their defaults before the call);
# anything else, or an option without its value, stops the script with the usage line.
# parse_options USAGE NAME... -- "$@"
parse_options() {
  local usage=$1 names=() name known
  shift
  while [[ $# -gt 0 && $1 != -- ]]; do
    names+=("$1")
    shift
  done
  shift
  while [[ $# -gt 0 ]]; do
    known=0
    for name in "${names[@]}"; do
      if [[ $1 == "--$name" && $# -ge 2 ]]; then
        printf -v "$name" '%s' "$2"
        known=1
        break
      fi
    done
    if ((!known)); then
      echo "$usage" >&2
      exit 2
    fi
    shift 2
  done
}

# Builds the game in the configured build folder DIR and points $exe at it.
# build_game DIR
build_game() {
  cmake --build "$1" -j 4 --target stickfling >/dev/null
  # shellcheck disable=SC2034  # read by the script that sources this
  exe="$1/app/stickfling"
}
