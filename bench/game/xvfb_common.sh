# Shared by the window benchmarks (run_xvfb.sh, ../memory/rss_timeline.sh): sourced, not run.

# Appends to the array game_args what plays ROOM as its tests do: the room, its side, its winning
# replay when there is one. "title" adds nothing (the boot and the title).
# shellcheck source=room_side.sh
. "$(dirname "${BASH_SOURCE[0]}")/room_side.sh"

add_room_args() {  # ROOT ROOM
  [ "$2" = title ] && return 0
  game_args+=(--room "$2")
  game_args+=(--side "$(room_side "$2")")
  if [ -f "$1/tests/content/replays/$2.txt" ]; then game_args+=(--inputs "$1/tests/content/replays/$2.txt"); fi
}

# Starts a private Xvfb at 1920x1080x24 (the peer harness's line) on the highest free display from
# FIRST down; sets DISP and XPID, the server's log in LOG.
start_xvfb() {  # FIRST LOG
  DISP=""
  local d
  for d in $(seq "$1" -1 20); do
    [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ] || { DISP=$d; break; }
  done
  [ -n "$DISP" ] || { echo "no free X display number" >&2; return 1; }
  Xvfb ":$DISP" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$2" 2>&1 &
  XPID=$!
  for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$DISP ] && break; sleep 0.1; done
  [ -e /tmp/.X11-unix/X$DISP ] || { echo "Xvfb did not start" >&2; cat "$2" >&2; return 1; }
}
