#!/usr/bin/env bash
# run_xvfb.sh: the game as a player sees it, measured the way the peer harness
# (../shared/bench/peer-bench-supertux.sh) measures its peer: a real X window at
# 1920x1080 on a private Xvfb, Mesa llvmpipe, no human input, a fixed stretch of
# wall time, and:
#   fps               frames presented per wall second (SDL_GL_SwapWindow calls,
#                     counted by frame_shim.c loaded with LD_PRELOAD)
#   cpu_ms_per_frame  process user+sys CPU (/proc/PID/stat, all threads,
#                     llvmpipe's included) per presented frame
#   rss_mb            peak RSS (VmHWM) of the game process
#   draw_calls, gl_calls   per frame over the stretch: median and max (the shim
#                     counts every GL call made through the loader)
# The game runs in the headless runner's window mode (playtest --window): the
# game's own code and renderer, every frame drawn and shown, no frame limiter, a
# round's winning replay as input, so the round plays as in its tests.
# It does RUNS runs, prints one line per run to stderr and, last, one summary
# line (median [min..max]) to stdout.
#
# Usage: run_xvfb.sh [options]
#   -b, --build DIR      build tree (default: ./build of this checkout)
#   -m, --room ROOM      a round (default rm_round_1), or "title": the boot, the
#                        splash and the title screen (measured on the title)
#   -p, --players N      1 or 2 (default 1)
#   -n, --seconds N      measured seconds per run (default 15)
#   -r, --runs N         runs (default 3)
#   -t, --threads T      LP_NUM_THREADS: "default" (unset) or a number
#   -w, --warmup S       seconds waited after frame START_FRAMES (default 1)
#   -f, --start-frames N frames shown before the warm-up (default 150: the round's
#                        opening card is over)
#   -e, --end-frame N    stop measuring early when the run reaches this frame
#                        (default 1500: the replays win from frame ~1450)
#   -s, --screenshot F   save a PNG of the screen halfway through run 1
#   -k, --keep           keep the per-run logs and counters
#   -h, --help
# Environment: GAMEBENCH_DIR (work dir, default /tmp/gamebench-$USER).
# Needs Xvfb (package xvfb) and a C compiler for the shim.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=$ROOT/build
ROOM=rm_round_1
PLAYERS=1
SECONDS_RUN=15
RUNS=3
THREADS=default
WARMUP=1
START_FRAMES=150
END_FRAME=1500
SHOT=""
KEEP=0
START_TIMEOUT=240
W=1920; H=1080

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }
while [ $# -gt 0 ]; do
  case "$1" in
    -b|--build) BUILD=$(cd "$2" && pwd); shift 2;;
    -m|--room) ROOM=$2; shift 2;;
    -p|--players) PLAYERS=$2; shift 2;;
    -n|--seconds) SECONDS_RUN=$2; shift 2;;
    -r|--runs) RUNS=$2; shift 2;;
    -t|--threads) THREADS=$2; shift 2;;
    -w|--warmup) WARMUP=$2; shift 2;;
    -f|--start-frames) START_FRAMES=$2; shift 2;;
    -e|--end-frame) END_FRAME=$2; shift 2;;
    -s|--screenshot) SHOT=$2; shift 2;;
    -k|--keep) KEEP=1; shift;;
    -h|--help) usage; exit 0;;
    *) echo "unknown option: $1 (try --help)" >&2; exit 2;;
  esac
done
case "$PLAYERS" in 1|2) ;; *) echo "--players takes 1 or 2" >&2; exit 2;; esac
case "$THREADS" in default|[0-9]*) ;; *) echo "--threads must be default or a number" >&2; exit 2;; esac

GAME=$BUILD/tools/playtest/playtest
[ -x "$GAME" ] || { echo "no runner at $GAME (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
WORK=${GAMEBENCH_DIR:-/tmp/gamebench-${USER:-$(id -un)}}
mkdir -p "$WORK"
log() { echo "game-bench: $*" >&2; }

# shellcheck source=xvfb_common.sh
. "$HERE/xvfb_common.sh"
game_args=(--window --players "$PLAYERS" --seed 7 --frames 100000 --data-dir "$BUILD/data")
add_room_args "$ROOT" "$ROOM"
[ "$ROOM" != title ] || END_FRAME=0   # the title waits for a key: stay there

# ---- the shim ------------------------------------------------------------------------------------
SHIM=$WORK/frame_shim.so
if [ ! -f "$SHIM" ] || [ "$HERE/frame_shim.c" -nt "$SHIM" ]; then
  ${CC:-cc} -O2 -Wall -fPIC -shared -o "$SHIM" "$HERE/frame_shim.c" -ldl -lpthread
fi

# ---- the X server: the same line as the peer's -----------------------------------------------------
XPID=""; GPID=""
cleanup() {
  if [ -n "$GPID" ] && kill -0 "$GPID" 2>/dev/null; then kill -KILL "$GPID" 2>/dev/null || true; fi
  if [ -n "$XPID" ] && kill -0 "$XPID" 2>/dev/null; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  if [ "$KEEP" = 0 ]; then rm -rf "$WORK"/run-[0-9]*; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_xvfb 99 "$WORK/xvfb.log" || exit 1

CLK_TCK=$(getconf CLK_TCK)
cpu_ticks() {
  local line rest
  read -r line <"/proc/$1/stat" || return 1
  rest=${line##*) }
  # shellcheck disable=SC2086
  set -- $rest
  echo $(( ${12} + ${13} ))
}
read_ctr() { od -An -t u8 -w8 -v -N 136 "$1" 2>/dev/null | tr -s ' \n' ' '; }
# The per-frame histograms (draw calls at word 128, 1024 buckets; GL calls at word 1152, 8192).
read_hist() { od -An -t u8 -w8 -v -j $(( $2 * 8 )) -N $(( $3 * 8 )) "$1" | tr -s ' \n' ' '; }
now_ns() { date +%s%N; }
# median and max of the frames counted between two histogram snapshots (files of one number a word)
hist_stats() {
  awk 'NR == FNR { a[FNR - 1] = $1; next } { d = $1 - a[FNR - 1]; c[FNR - 1] = d; n += d }
       END { h = n / 2; s = 0; med = -1; mx = 0
             for (i = 0; i < FNR; i++) { if (c[i] > 0) mx = i; s += c[i]; if (med < 0 && s > h) med = i }
             printf "%d %d\n", med, mx }' "$1" "$2"
}

RESULTS=$WORK/results.txt
: >"$RESULTS"
for run in $(seq 1 "$RUNS"); do
  R=$WORK/run-$run
  rm -rf "$R"; mkdir -p "$R/save" "$R/xdg"
  CTR=$R/counters.bin
  envargs=(FRAMESHIM_FILE="$CTR" SDL_AUDIODRIVER=dummy LD_PRELOAD="$SHIM" DISPLAY=":$DISP" XDG_RUNTIME_DIR="$R/xdg")
  [ "$THREADS" = default ] || envargs+=(LP_NUM_THREADS="$THREADS")
  env -u LP_NUM_THREADS -u SDL_VIDEODRIVER -u DISPLAY "${envargs[@]}" \
      "$GAME" "${game_args[@]}" --save-dir "$R/save" >"$R/game.log" 2>&1 &
  GPID=$!

  t_start=$(now_ns); frames=0
  while :; do
    kill -0 "$GPID" 2>/dev/null || { log "run $run: the game exited early"; tail -20 "$R/game.log" >&2; exit 1; }
    c=($(read_ctr "$CTR" || true))
    frames=${c[1]:-0}
    [ "$frames" -ge "$START_FRAMES" ] && break
    if [ $(( ($(now_ns) - t_start) / 1000000000 )) -ge "$START_TIMEOUT" ]; then
      log "run $run: only $frames frames after ${START_TIMEOUT}s"; exit 1
    fi
    sleep 0.2
  done
  sleep "$WARMUP"

  a=($(read_ctr "$CTR")); ta=$(now_ns); ca=$(cpu_ticks "$GPID"); xa=$(cpu_ticks "$XPID")
  read_hist "$CTR" 128 1024 | tr ' ' '\n' | sed '/^$/d' >"$R/draw0"
  read_hist "$CTR" 1152 8192 | tr ' ' '\n' | sed '/^$/d' >"$R/gl0"
  half_done=0
  deadline=$(( ta + SECONDS_RUN * 1000000000 ))
  while :; do
    sleep 0.1
    now=$(now_ns)
    [ "$now" -lt "$deadline" ] || break
    c=($(read_ctr "$CTR"))
    [ "$END_FRAME" -le 0 ] || [ "${c[1]}" -lt "$END_FRAME" ] || break
    if [ -n "$SHOT" ] && [ "$run" = 1 ] && [ "$half_done" = 0 ] && [ $(( now - ta )) -ge $(( SECONDS_RUN * 500000000 )) ]; then
      half_done=1
      if command -v import >/dev/null; then import -display ":$DISP" -window root "$SHOT" || log "screenshot failed"; fi
    fi
  done
  b=($(read_ctr "$CTR")); tb=$(now_ns); cb=$(cpu_ticks "$GPID"); xb=$(cpu_ticks "$XPID")
  read_hist "$CTR" 128 1024 | tr ' ' '\n' | sed '/^$/d' >"$R/draw1"
  read_hist "$CTR" 1152 8192 | tr ' ' '\n' | sed '/^$/d' >"$R/gl1"
  hwm_kb=$(awk '/^VmHWM:/{print $2}' "/proc/$GPID/status")
  kill -0 "$GPID" 2>/dev/null || { log "run $run: the game exited during the measurement"; exit 1; }
  read -r draw_med draw_max < <(hist_stats "$R/draw0" "$R/draw1")
  read -r gl_med gl_max < <(hist_stats "$R/gl0" "$R/gl1")

  kill -TERM "$GPID" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$GPID" 2>/dev/null && kill -KILL "$GPID" 2>/dev/null
  wait "$GPID" 2>/dev/null || true
  GPID=""

  renderer=$(dd if="$CTR" bs=1 skip=256 count=255 2>/dev/null | tr -d '\0')
  drawable="${b[8]}x${b[9]}"
  line=$(awk -v f0="${a[1]}" -v f1="${b[1]}" -v l0="${a[2]}" -v l1="${b[2]}" \
             -v d0="${a[4]}" -v d1="${b[4]}" -v t0="$ta" -v t1="$tb" \
             -v c0="$ca" -v c1="$cb" -v x0="$xa" -v x1="$xb" -v hz="$CLK_TCK" -v hwm="$hwm_kb" \
             -v g0="${a[14]}" -v g1="${b[14]}" -v dc0="${a[15]}" -v dc1="${b[15]}" \
             -v dmed="$draw_med" -v dmax="$draw_max" -v gmed="$gl_med" -v gmax="$gl_max" '
    BEGIN {
      dt = (t1 - t0) / 1e9; df = f1 - f0; cpu = (c1 - c0) / hz; xcpu = (x1 - x0) / hz;
      if (df <= 0) { print "ERROR no frames"; exit 1 }
      printf "fps=%.2f cpu_ms_per_frame=%.2f rss_mb=%.1f logic_hz=%.2f cores_busy=%.2f xvfb_cpu_ms_per_frame=%.3f sleeps_per_frame=%.2f draw_calls_median=%d draw_calls_max=%d gl_calls_median=%d gl_calls_max=%d gl_calls_per_frame=%.1f frames=%d wall_s=%.2f",
        df / dt, 1000 * cpu / df, hwm / 1024, (l1 - l0) / dt, cpu / dt, 1000 * xcpu / df, (d1 - d0) / df,
        dmed, dmax, gmed, gmax, (g1 - g0) / df, df, dt
    }')
  echo "$line" >>"$RESULTS"
  log "run $run/$RUNS: $line drawable=$drawable renderer=\"$renderer\" gl_entry_points=${b[16]}"
  [ "$drawable" = "${W}x${H}" ] || log "WARNING: drawable is $drawable, not ${W}x${H}"
  case "$renderer" in *llvmpipe*) ;; *) log "WARNING: renderer is \"$renderer\", not llvmpipe";; esac
  [ "$KEEP" = 1 ] || rm -rf "$R"
done

stat() {
  sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" "$RESULTS" | sort -g | awk -v fmt="$2" '
    { v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
      printf fmt " [" fmt ".." fmt "]", m, v[1], v[NR] }'
}
echo "rivold room=$ROOM players=$PLAYERS ${W}x${H} video=xvfb lp_threads=$THREADS runs=$RUNS secs=$SECONDS_RUN:" \
     "fps=$(stat fps %.2f) cpu_ms_per_frame=$(stat cpu_ms_per_frame %.1f) rss_mb=$(stat rss_mb %.1f)" \
     "logic_hz=$(stat logic_hz %.2f) cores_busy=$(stat cores_busy %.2f) xvfb_cpu_ms_per_frame=$(stat xvfb_cpu_ms_per_frame %.2f)" \
     "draw_calls_median=$(stat draw_calls_median %.0f) draw_calls_max=$(stat draw_calls_max %.0f)" \
     "gl_calls_median=$(stat gl_calls_median %.0f) gl_calls_max=$(stat gl_calls_max %.0f)"
