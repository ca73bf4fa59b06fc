# The X session that scripts/try-x and scripts/try-journey play the game in, sourced by both:
#   x_session_start NAME OUT [WINDOW_MANAGER]
#                              installs what is missing (xvfb, xdotool, x11-apps, x11-utils,
#                              imagemagick, and the window manager named, openbox say), builds the
#                              programs (scripts/run --build-only, once a script) unless
#                              QM_TRY_PROGRAM names a game program to try instead, starts Xvfb
#                              (1024 x 768), bare or with that window manager, and
#                              build/run/game/qm3 on it with `--seed 1`, fresh settings and
#                              saves and the disk sound driver (OUT/sound.raw), and waits for
#                              its window (game_window, its X id). NAME prefixes what it prints;
#                              OUT (made if missing) gets the grabs and logs.
#   x_session_end              ends the game and the X server; a script may then start another
#                              session. A session left running ends with the script.
#   x_game_area                measures again where the game area is (below)
# Then, in game-area pixels (the game area sits in the middle of the window, which covers the
# screen): click X Y, grab NAME (the whole screen as OUT/NAME.png), probe (a grab into
# OUT/probe.png), pixel X Y (the probe's pixel as RRGGBB) and dialog_up (an event's dialog is
# up in the probe).

x_session_start() {
  name=$1
  out=$(mkdir -p "$2" && cd "$2" && pwd)
  local window_manager=${3:-}
  local need=()
  [ -z "$window_manager" ] || command -v "$window_manager" > /dev/null || need+=("$window_manager")
  command -v xwininfo > /dev/null || need+=(x11-utils)
  command -v Xvfb > /dev/null || need+=(xvfb)
  command -v xdotool > /dev/null || need+=(xdotool)
  command -v xwd > /dev/null || need+=(x11-apps)
  # A stand-in `convert` can sit earlier on the path: ask for ImageMagick's own.
  [ -x /usr/bin/convert ] || need+=(imagemagick)
  if [ ${#need[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  convert=/usr/bin/convert

  local run=${QM_TRY_PROGRAM:-build/run/game/qm3}
  if [ -z "${QM_TRY_PROGRAM:-}" ] && [ -z "${x_built:-}" ]; then
    scripts/run --build-only > "$out/build.log" 2>&1 || { tail -20 "$out/build.log"; exit 1; }
    x_built=yes
  fi

  x_pids=()
  x_settings=$(mktemp -d)
  trap x_session_end EXIT

  # Xvfb picks a free display and writes its number to the file.
  rm -f "$out/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$out/display" 2> "$out/xvfb.log" &
  x_pids+=($!)
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$out/display")"
  if [ -n "$window_manager" ]; then
    "$window_manager" > "$out/$window_manager.log" 2>&1 &
    x_pids+=($!)
    # The window manager is there once it names its window on the root window.
    for _ in $(seq 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi

  XDG_CONFIG_HOME="$x_settings/config" XDG_DATA_HOME="$x_settings/data" SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$out/sound.raw" "$run" --seed 1 > "$out/game.log" 2>&1 &
  x_pids+=($!)
  game_window=$(timeout 60 xdotool search --sync --name Quillmark | head -1) ||
    { echo "$name: no game window within a minute (see $out/game.log)"; exit 1; }
  sleep 3 # the window covers the screen once the game shows its own window
  x_game_area
}

# x_game_area: where game pixel (0, 0) is on the X screen (left, top) and the whole scale the game
# area is shown at, from the game window's place and size; measured again where the window
# changes (the game shows a window while another program has the focus).
x_game_area() {
  # xwininfo rather than xdotool, which puts a window a window manager framed off by its frame.
  local info X Y WIDTH HEIGHT
  info=$(xwininfo -id "$game_window")
  X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<< "$info")
  Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<< "$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<< "$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<< "$info")
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  [ "$scale" -ge 1 ] || scale=1
  left=$((X + (WIDTH - 640 * scale) / 2))
  top=$((Y + (HEIGHT - 480 * scale) / 2))
  echo "$name: window ${WIDTH}x${HEIGHT} at $X,$Y; game area at $left,$top, scale $scale"
}

# Ends the game (and the window manager) before the X server it shows on.
x_session_end() {
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
    kill -KILL "${x_pids[i]}" 2> /dev/null || true
    wait "${x_pids[i]}" 2> /dev/null || true
  done
  x_pids=()
  rm -rf "$x_settings"
}

# click X Y: a left click on game pixel (X, Y).
click() {
  xdotool mousemove $((left + $1 * scale)) $((top + $2 * scale))
  sleep 0.2
  xdotool click 1
}
# grab NAME: the whole X screen as OUT/NAME.png.
grab() {
  xwd -root -silent | $convert xwd:- "$out/$1.png"
  echo "$name: $out/$1.png"
}
# probe: grabs the screen into OUT/probe.png; pixel X Y: its game pixel (X, Y) as RRGGBB.
probe() { xwd -root -silent | $convert xwd:- "$out/probe.png"; }
pixel() {
  $convert "$out/probe.png" -crop 1x1+$((left + $1 * scale))+$((top + $2 * scale)) +repage \
    -format '%[hex:p{0,0}]' info:
}
# The paper of the game's dialogs and panels. An event's dialog is up when it shows at game pixel
# (300, 420), where the control bar is otherwise.
readonly paper=FFFFD9
dialog_up() { [ "$(pixel 300 420)" = $paper ]; }
