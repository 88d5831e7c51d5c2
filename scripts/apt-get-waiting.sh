# Sourced by the bootstrap scripts: apt_get ARGS... runs apt-get (through sudo_cmd, set by the
# caller) and, while another install holds the package lock, waits for it instead of failing:
# dpkg's lock through apt's own timeout, the lists lock of an update by retrying.
apt_get() {
  local tries=0 log
  log="$(mktemp)"
  while true; do
    if "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@" 2> >(tee "$log" >&2); then
      rm -f "$log"
      return 0
    fi
    if ! grep -q -i 'lock' "$log" || ((++tries >= 60)); then
      rm -f "$log"
      return 1
    fi
    echo "bootstrap: another package install holds the lock; waiting (try $tries of 60)" >&2
    sleep 15
  done
}
