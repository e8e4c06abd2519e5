# Sourced by the example scripts: one run at a time in a folder that a run empties and fills.
#
# hold_lock LOCK_FILE FOLDER WHO
# Takes an exclusive lock (flock) on LOCK_FILE, made if need be, and holds it until the script
# ends. While another run holds it, says so on standard error and waits for that run to end,
# so that neither run empties the folder under the other's feet.
hold_lock() {
  local lock=$1 folder=$2 who=$3
  mkdir -p "$(dirname "$lock")"
  exec {example_lock_fd}>>"$lock"
  if ! flock -n "$example_lock_fd"; then
    echo "$who: another run is using $folder (it holds $lock): waiting for it to end" >&2
    flock "$example_lock_fd"
    echo "$who: the other run has ended; this one goes on" >&2
  fi
}
