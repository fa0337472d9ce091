#!/usr/bin/env bash
# The installed game under the desktops players have: each compositor started
# headless by this script, as the ordinary user `player` with an
# XDG_RUNTIME_DIR of its own, the game run through its Xwayland, and what a
# player would see read from outside through X (xprop, xwininfo, the window's
# image) and the player's folder.
#
# Usage (as root):
#   desktop-test.sh DIST                 a fresh tree of DIST (trixie or sid) from
#                                        DISTRO_CACHE, the package built there with
#                                        `make deb` from HEAD and installed
#   desktop-test.sh DIST --tree ROOT     a tree that already has the package
#                                        installed and the user `player`, with its
#                                        mounts made (tools/distro-test.sh's play tree);
#                                        mutter's top-bar session is left out there
# DESKTOPS names the compositors (default: mutter). Each session runs in new
# network, process and mount namespaces: its X and Wayland sockets cannot meet
# this machine's, and when the session ends, however it ends, the kernel ends
# every process left in it.
set -eu
self=$(realpath "$0")
repo=$(cd "$(dirname "$self")/.." && pwd)

# ---- Inside the tree: one compositor, every case --------------------------------------------
if [ "${1:-}" = --inside ]; then
  set +e
  compositor=$2
  results=/tmp/desktop-results.txt
  game=/usr/games/hollowmarch
  player_dir=/home/player/.local/share/hollowmarch
  : > "$results"
  record() {  # case outcome detail
    printf '%s\t%s\t%s\t%s\n' "$compositor" "$1" "$2" "$3" >> "$results"
    echo "desktop-test [$compositor]: $1: $2${3:+ ($3)}"
  }
  session_pgid=""
  game_pid=""
  stop_session() {
    if [ -n "$game_pid" ]; then kill -KILL -- "-$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    game_pid=""
    if [ -n "$session_pgid" ]; then
      kill -TERM -- "-$session_pgid" 2>/dev/null || true
      for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 -- "-$session_pgid" 2>/dev/null || break; sleep 0.3; done
      kill -KILL -- "-$session_pgid" 2>/dev/null || true
    fi
    session_pgid=""
    if [ -n "$outer_pgid" ]; then kill -KILL -- "-$outer_pgid" 2>/dev/null || true; fi
    outer_pgid=""
  }
  outer_pgid=""
  trap stop_session EXIT
  # As the namespace's first process this shell ignores a signal it has no handler for.
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir -p -m 1777 /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix

  # The user's environment for everything run in the session.
  as_player() {
    runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
      LANG=C.UTF-8 XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="${DISPLAY:-}" XAUTHORITY="${XAUTHORITY:-}" \
      WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" SWAYSOCK="${SWAYSOCK:-}" "$@"
  }

  # The X server a nested compositor's outputs are windows of (:90), as wide
  # as the outputs (WxH each) side by side and as high as the highest.
  start_outer_x() {
    local width=0 height=0 size tries
    for size in "$@"; do
      width=$((width + ${size%x*})); [ "${size#*x}" -le "$height" ] || height=${size#*x}
    done
    setsid runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin \
      Xvfb :90 -screen 0 "${width}x${height}x24" -nolisten tcp > /tmp/outer.log 2>&1 < /dev/null &
    outer_pgid=$!
    disown "$outer_pgid"  # ended by stop_session, without the shell's notice
    for tries in $(seq 50); do DISPLAY=:90 as_player xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  }
  # The output windows on :90 (named starting with `name`, in the order they
  # were made) laid side by side, as the outputs lie on the compositor's
  # desktop: it opens them all at 0,0, the last on top, where a click meant
  # for the first output lands on the last. Found by the names xwininfo reads
  # (xdotool's search by name finds none of weston's).
  lay_out_outputs() {
    local name=$1; shift
    local ids=() tries right size n=0
    for tries in $(seq 100); do
      mapfile -t ids < <(DISPLAY=:90 as_player xwininfo -root -children \
        | sed -n "s/^ *\(0x[0-9a-f]*\) \"$name.*/\1/p" | while read -r id; do printf '%d %s\n' "$id" "$id"; done \
        | sort -n | cut -d' ' -f2)
      [ "${#ids[@]}" -lt $# ] || break; sleep 0.1
    done
    [ "${#ids[@]}" -ge $# ] || { echo "desktop-test: ${#ids[@]} of the $# output windows opened" >&2; return 1; }
    right=${1%x*}
    for size in "${@:2}"; do
      n=$((n + 1))
      # The first stays where it is: unstable's weston 16 ended with a
      # segmentation fault at a move of its output window (to where it was) so soon.
      sleep 1; DISPLAY=:90 as_player xdotool windowmove --sync "${ids[$n]}" "$right" 0 > /dev/null
      right=$((right + ${size%x*}))
    done
  }

  # Starts the compositor with the given outputs (WxH each), waits for its
  # Xwayland to answer; DISPLAY and XAUTHORITY are then set for it.
  start_session() {
    export XDG_RUNTIME_DIR=/tmp/xdg-$compositor
    rm -rf "$XDG_RUNTIME_DIR" /tmp/session.log
    # The tree's /tmp is the session's: a lock left by an earlier one would move the display number.
    rm -f /tmp/.X*-lock /tmp/.X11-unix/X*
    mkdir -m 700 "$XDG_RUNTIME_DIR" && chown player:player "$XDG_RUNTIME_DIR"
    DISPLAY="" XAUTHORITY="" WAYLAND_DISPLAY=wayland-t input_display=""
    local args=() size
    case $compositor in
      mutter)
        for size in "$@"; do args+=(--virtual-monitor "$size"); done
        setsid runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
          XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" XDG_SESSION_TYPE=wayland \
          dbus-run-session -- mutter --wayland --headless --wayland-display=wayland-t "${args[@]}" \
          > /tmp/session.log 2>&1 < /dev/null &
        session_pgid=$!
        # Xwayland starts on the first X client; mutter names its display first.
        local tries
        for tries in $(seq 100); do
          DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' /tmp/session.log | head -n 1)
          [ -n "$DISPLAY" ] && break; sleep 0.1
        done
        XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1) ;;
      sway)
        # A tiling compositor: no bar, no borders, and the focus that an
        # activation asks for (by default it only marks the window urgent).
        {
          echo "xwayland enable"
          echo "focus_on_window_activation focus"
          echo "default_border none"
          echo "output HEADLESS-1 resolution $1 position 0 0 scale 1"
        } > /tmp/sway.conf
        setsid runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
          XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
          sway -c /tmp/sway.conf > /tmp/session.log 2>&1 < /dev/null &
        session_pgid=$!
        local tries
        for tries in $(seq 100); do
          SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.* 2>/dev/null | head -n 1)
          [ -n "$SWAYSOCK" ] && [ -e /tmp/.X11-unix/X0 ] && break; sleep 0.1
        done
        export SWAYSOCK
        DISPLAY=:0
        # Each output after the first is made, then sized and placed right of the last.
        local n=1 right=${1%x*}
        shift
        for size in "$@"; do
          n=$((n + 1))
          as_player swaymsg create_output > /dev/null
          as_player swaymsg output "HEADLESS-$n" resolution "$size" position "$right" 0 scale 1 > /dev/null
          right=$((right + ${size%x*}))
        done ;;
      weston)
        # Nested in an X server of its own, each output a window there: input
        # sent to that server reaches weston as a real seat's (XTEST on its
        # headless Xwayland crashed Xwayland 24.1 at the first pointer motion).
        local n=0 tries
        {
          printf '[core]\nxwayland=true\n[shell]\npanel-position=none\n'
          for size in "$@"; do printf '[output]\nname=screen%d\nmode=%s\n' "$n" "$size"; n=$((n + 1)); done
        } > /tmp/weston.ini
        start_outer_x "$@"
        setsid runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
          XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY=:90 weston --backend=x11 --renderer=pixman --xwayland \
          --socket=wayland-t --output-count=$# --config=/tmp/weston.ini > /tmp/session.log 2>&1 < /dev/null &
        session_pgid=$!
        for tries in $(seq 100); do [ -e /tmp/.X11-unix/X0 ] && break; sleep 0.1; done
        # Unstable's weston 16 ended with a segmentation fault when the seat's
        # first click came this soon (3 runs of 3); a second later it did not.
        sleep 1
        lay_out_outputs "Weston Compositor - screen" "$@" || return 1
        input_display=:90
        DISPLAY=:0 ;;
      kwin)
        # Nested in an X server too, as weston is: under unstable's kwin 6.7
        # no XTEST input reached the game through its virtual backend. Its
        # X11 backend makes every output one size, the first one's.
        local tries
        start_outer_x $(for size in "$@"; do echo "$1"; done)
        setsid runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
          XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" KWIN_COMPOSE=Q DISPLAY=:90 \
          dbus-run-session -- kwin_wayland_wrapper --x11-display :90 --xwayland --no-lockscreen --socket wayland-t \
          --width "${1%x*}" --height "${1#*x}" --output-count $# > /tmp/session.log 2>&1 < /dev/null &
        session_pgid=$!
        for tries in $(seq 100); do
          XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/xauth_* 2>/dev/null | head -n 1)
          [ -n "$XAUTHORITY" ] && [ -e /tmp/.X11-unix/X0 ] && break; sleep 0.1
        done
        lay_out_outputs "KDE Wayland Compositor" $(for size in "$@"; do echo "$1"; done) || return 1
        input_display=:90
        DISPLAY=:0 ;;
      *) echo "desktop-test: no compositor '$compositor' (mutter, sway, weston, kwin)" >&2; return 1 ;;
    esac
    for tries in $(seq 150); do
      if as_player xdpyinfo > /dev/null 2>&1; then
        # The seat's first click, which Xwayland under sway 1.12 let go by
        # (a game's first click was lost, every later one arrived), spent on
        # the empty desktop before any window opens.
        pointer_click 20 20
        return 0
      fi
      sleep 0.2
    done
    echo "desktop-test: $compositor's Xwayland did not answer; its log:" >&2; tail -n 20 /tmp/session.log >&2
    return 1
  }

  # The game's window (its WM_CLASS the desktop entry's StartupWMClass, not
  # the window manager's frame) once its caption starts with `prefix` and
  # shows a measured frame rate; one other than `old` when given. 60 s at most.
  game_window=""
  wait_window() {
    local prefix=$1 old=${2:-} end id name
    end=$(( $(date +%s) + 60 ))
    game_window=""
    while [ "$(date +%s)" -lt "$end" ]; do
      for id in $(as_player xdotool search --class "^Hollowmarch$" 2>/dev/null); do
        [ "$id" != "$old" ] || continue
        name=$(as_player xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')
        case $name in
          "$prefix"*) if [ "$name" != "Hollowmarch / FPS : 0.00" ]; then game_window=$id; return 0; fi ;;
        esac
      done
      sleep 0.2
    done
    game_window=$old  # the window there was, for the cases that follow
    return 1
  }
  start_game() {  # arguments for the game; in a process group of its own, so that runuser and the game end together
    setsid runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
      LANG=C.UTF-8 XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
      WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" "$game" "$@" > /tmp/game.out 2> /tmp/game.err < /dev/null &
    game_pid=$!
  }
  # Ends with the game's status in `game_status`, or 255 when it did not end in 30 s.
  wait_game() {
    local tries
    game_status=255
    for tries in $(seq 300); do
      if ! kill -0 "$game_pid" 2>/dev/null; then
        game_status=0; wait "$game_pid" || game_status=$?; game_pid=""; return 0
      fi
      sleep 0.1
    done
    return 1
  }
  # The window's place and size on the X screen: x y w h.
  geometry() {
    # Without an id xwininfo waits for a click on some window: never asked so.
    [ -n "$1" ] || { echo "0 0 0 0"; return; }
    as_player xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
      /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
  }
  # RandR's monitors as lines of x y w h, in RandR's order.
  monitors() {
    as_player xrandr --listmonitors | sed -n 's/^ *[0-9]*: [^ ]* \([0-9]*\)\/-\{0,1\}[0-9]*x\([0-9]*\)\/-\{0,1\}[0-9]*+\([0-9]*\)+\([0-9]*\).*/\3 \4 \1 \2/p'
  }
  # The monitor (its x y w h) that holds the point, empty when none does.
  monitor_at() {
    monitors | while read -r mx my mw mh; do
      if [ "$1" -ge "$mx" ] && [ "$1" -lt $((mx + mw)) ] && [ "$2" -ge "$my" ] && [ "$2" -lt $((my + mh)) ]; then
        echo "$mx $my $mw $mh"; break
      fi
    done
  }
  # Whether a window's centre (x y w h) lies within 64 pixels of the whole X
  # screen's: where SFML creates a window, and where weston then keeps it.
  at_screen_middle() {
    local sw sh
    read -r sw sh <<< "$(as_player xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')"
    local dx=$(( $1 + $3 / 2 - sw / 2 )) dy=$(( $2 + $4 / 2 - sh / 2 ))
    [ "${dx#-}" -le 64 ] && [ "${dy#-}" -le 64 ]
  }
  # weston 14 places a new window where it was created and takes no other
  # place (its XWM reads the place from the window's CreateNotify and ignores
  # the x, y of every ConfigureRequest): with two outputs the game's window,
  # which SFML 2.6 creates in the middle of the whole X screen, opens there,
  # and F11 out comes back there. That place passes; so does one monitor.
  places_at_creation=no
  [ "$compositor" != weston ] || places_at_creation=yes
  # What differs between the compositors: a tiling one lays the window out
  # itself, and each has its own way to move and close a window.
  tiling=no
  [ "$compositor" != sway ] || tiling=yes
  close_window() {  # as the window's close button does: the window manager asks the game
    case $compositor in
      sway) as_player swaymsg "[id=$1] kill" > /dev/null ;;
      weston)  # its own close button, at the right of the title bar it draws (weston takes no _NET_CLOSE_WINDOW)
        local x y w h
        read -r x y w h <<< "$(geometry "$1")"
        if has_fullscreen "$1"; then key F11; sleep 1; wait_window "Hollowmarch" "$1"; read -r x y w h <<< "$(geometry "$game_window")"; fi
        # The button takes a press only once the pointer is over it.
        seat mousemove $((x + w - 16)) $((y - 15)) sleep 0.3 mousemove $((x + w - 14)) $((y - 14)) sleep 0.3 \
          mousedown 1 sleep 0.1 mouseup 1 > /dev/null 2>&1 ;;
      *) as_player wmctrl -i -c "$1" ;;
    esac
  }
  move_to_output() {  # window, the output's number from 1, its x y
    case $compositor in
      sway) as_player swaymsg "[id=$1] move container to output HEADLESS-$2, [id=$1] focus" > /dev/null ;;
      weston)
        # weston takes no move through X: its title bar dragged there, as a
        # hand does. The pointer of a drag stays in the output window it
        # started in (its X grab), so the bar is first dragged to the first
        # output's right edge, then taken again where it lies on the second.
        local x y w h
        read -r x y w h <<< "$(geometry "$1")"
        seat mousemove $((x + w / 2)) $((y - 12)) mousedown 1 sleep 0.2 mousemove $((x + w / 2 + 50)) $((y - 12)) \
          sleep 0.2 mousemove $(($3 + 400)) $(($4 + 40)) sleep 0.2 mouseup 1 > /dev/null 2>&1
        sleep 0.3
        read -r x y w h <<< "$(geometry "$1")"
        seat mousemove $(($3 + 40)) $((y - 12)) mousedown 1 sleep 0.2 mousemove $(($3 + 90)) $((y - 12)) \
          sleep 0.2 mousemove $(($3 + 440)) $(($4 + 40)) sleep 0.2 mouseup 1 > /dev/null 2>&1 ;;
      *) as_player xdotool windowmove --sync "$1" $(($3 + 40)) $(($4 + 40)) > /dev/null 2>&1 ;;
    esac
  }
  wm_state() { [ -n "$1" ] && as_player xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
  has_fullscreen() { wm_state "$1" | grep -q _NET_WM_STATE_FULLSCREEN; }
  # Input as a seat gives it: through XTEST on the game's own X server, or
  # on the server a nested compositor's outputs are windows of, at the same
  # place (those windows lie as the outputs do).
  seat() { if [ -n "$input_display" ]; then DISPLAY=$input_display as_player xdotool "$@"; else as_player xdotool "$@"; fi; }
  # The pointer moves onto the spot before it clicks, as a hand does: SFML 3.1
  # under sway 1.12 took no click that came with the pointer's first motion.
  pointer_click() { seat mousemove $(($1 - 8)) $(($2 - 8)) sleep 0.2 mousemove "$1" "$2" sleep 0.2 click 1 > /dev/null 2>&1; }
  # The focus to a window: asked of the window manager, or where it cannot be, a click on it.
  focus_window() {  # window, and the game pixel to click for the game's own
    [ -n "$1" ] || return 0
    if [ "$compositor" = weston ]; then
      local x y w h
      read -r x y w h <<< "$(geometry "$1")"
      # The game's title bar (a click on the picture would be a click in the game); the other's corner.
      if [ "$1" = "$game_window" ] && ! has_fullscreen "$1"; then pointer_click $((x + w / 2)) $((y - 14))
      elif [ "$1" = "$game_window" ]; then click_frame 630 470
      else pointer_click $((x + 10)) $((y + 10)); fi
      sleep 0.3
    else
      as_player xdotool windowactivate --sync "$1" > /dev/null 2>&1 || true
    fi
  }
  key() {  # keysym, to the game's window with the focus it needs
    focus_window "$game_window"
    seat key --clearmodifiers "$1"
  }
  # The picture in the window's image: the non-black area lies in the rectangle
  # of the largest whole scale centred in the window, fills most of it, and at
  # 2× or more every s × s block is one colour. "" when it holds, else why not.
  picture_fault() {
    local id=$1 w=$2 h=$3 s sx sy left top
    sx=$((w / 640)); sy=$((h / 480)); s=$(( sx < sy ? sx : sy ))
    [ "$s" -ge 1 ] || { echo "no whole scale fits $w × $h"; return; }
    left=$(( (w - 640 * s) / 2 )); top=$(( (h - 480 * s) / 2 ))
    [ -n "$id" ] || { echo "no window"; return; }
    as_player import -window "$id" /tmp/shot.png 2> /dev/null || { echo "no image of the window"; return; }
    cp /tmp/shot.png "/tmp/shot-$case_name.png"
    local size trim tw th tx ty
    size=$(as_player identify -format '%w %h' /tmp/shot.png)
    [ "$size" = "$w $h" ] || { echo "image $size, window $w × $h"; return; }
    trim=$(as_player convert /tmp/shot.png -bordercolor black -border 1 -format '%@' info:)
    read -r tw th tx ty <<< "$(echo "$trim" | sed 's/[x+]/ /g')"
    tx=$((tx - 1)); ty=$((ty - 1))
    if [ "$tx" -lt "$left" ] || [ "$ty" -lt "$top" ] || [ $((tx + tw)) -gt $((left + 640 * s)) ] \
       || [ $((ty + th)) -gt $((top + 480 * s)) ] || [ $((tw * 10)) -lt $((640 * s * 9)) ] \
       || [ $((th * 10)) -lt $((480 * s * 9)) ]; then
      echo "picture at ${tw}x${th}+${tx}+${ty}, not in ${s}× at $((640 * s))x$((480 * s))+$left+$top"; return
    fi
    if [ "$s" -ge 2 ]; then
      local differ
      as_player convert /tmp/shot.png -crop "$((640 * s))x$((480 * s))+$left+$top" +repage /tmp/crop.png
      as_player convert /tmp/crop.png -sample "640x480!" -sample "$((640 * s))x$((480 * s))!" /tmp/blocks.png
      differ=$(as_player compare -metric AE /tmp/crop.png /tmp/blocks.png null: 2>&1 || true)
      differ=${differ%% *}  # ImageMagick 7.1.2 adds the normalised figure: "0 (0)"
      [ "$differ" = 0 ] || { echo "$differ pixels differ from whole ${s}× blocks"; return; }
    fi
    echo ""
  }

  # The window's image (a file, replaced) cut to the picture, the centred
  # rectangle of the largest whole scale, and brought to 640 × 480 game pixels.
  frame_of() {
    local w h s
    read -r w h <<< "$(as_player identify -format '%w %h' "$1")"
    s=$(( w / 640 < h / 480 ? w / 640 : h / 480 )); [ "$s" -ge 1 ] || s=1
    as_player convert "$1" -crop "$((640 * s))x$((480 * s))+$(( (w - 640 * s) / 2 ))+$(( (h - 480 * s) / 2 ))" \
      +repage -sample '640x480!' "$1"
  }

  # A click on a game pixel, where the picture shows it now.
  click_frame() {
    local fx=$1 fy=$2 x y w h s sx sy
    read -r x y w h <<< "$(geometry "$game_window")"
    sx=$((w / 640)); sy=$((h / 480)); s=$(( sx < sy ? sx : sy )); [ "$s" -ge 1 ] || s=1
    pointer_click $(( x + (w - 640 * s) / 2 + fx * s + s / 2 )) $(( y + (h - 480 * s) / 2 + fy * s + s / 2 ))
  }
  click_music_arrow() { click_frame 435 295; }  # the music volume's right arrow
  option_music() { od -An -tu1 -j4 -N1 "$player_dir/option.sav" 2>/dev/null | tr -d ' '; }

  # ---- The cases, for one layout of outputs ----
  run_layout() {
    local layout=$1; shift
    local case_name x y w h mon fault want second status
    start_session "$@" || { record "$layout: session" fail "the compositor did not start"; return 0; }
    rm -rf "$player_dir"

    # A first start: 640 × 480 (the desktop's scale is 1), wholly on one monitor.
    case_name=$layout-first
    start_game
    if ! wait_window "Hollowmarch / FPS"; then
      record "$layout: first start" fail "no game window; stderr: $(head -c 300 /tmp/game.err)"
      stop_session; return 0
    fi
    sleep 1  # the window manager's placement settles
    read -r x y w h <<< "$(geometry "$game_window")"
    mon=$(monitor_at "$x" "$y")
    # A window of 640 × 480 (the desktop's scale is 1); a tiling compositor's
    # tile instead, the picture at the largest whole scale in it.
    fault=""
    if [ "$places_at_creation" = yes ] && [ "$(monitors | wc -l)" -gt 1 ] && at_screen_middle "$x" "$y" "$w" "$h"; then
      [ -n "$fault" ] || [ "$w $h" = "640 480" ] || fault="${w}x${h}+$x+$y, not 640 × 480"
      mon="none: the middle of the whole X screen, where SFML made it (weston takes no place asked)"
    elif [ -z "$mon" ] || ! read -r mx my mw mh <<< "$mon" || [ $((x + w)) -gt $((mx + mw)) ] || [ $((y + h)) -gt $((my + mh)) ]; then
      fault="${w}x${h}+$x+$y, not on one of the monitors $(monitors | tr '\n' ';')"
    elif [ "$tiling" = no ] && [ "$w $h" != "640 480" ]; then
      fault="${w}x${h}+$x+$y, not 640 × 480"
    elif [ "$tiling" = yes ]; then
      [ "$x $y $w $h" = "$mon" ] || fault="${w}x${h}+$x+$y, not tiled over $mon"
      [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
    fi
    if [ -z "$fault" ]; then record "$layout: first start" pass "${w}x${h}+$x+$y on monitor $mon"
    else record "$layout: first start" fail "$fault"; fi
    if [ -e "$player_dir/display.cfg" ]; then record "$layout: display.cfg after the first start" fail "written: $(tr '\n' ' ' < "$player_dir/display.cfg")"
    else record "$layout: display.cfg after the first start" pass "not written"; fi

    case_name=$layout-music
    focus_window "$game_window"
    sleep 0.5  # the focus first, as a player has it before a click
    click_music_arrow
    for _ in $(seq 50); do [ "$(option_music)" = 7 ] && break; sleep 0.1; done
    if [ "$(option_music)" = 7 ]; then record "$layout: click on the music arrow" pass "option.sav music 7"
    else record "$layout: click on the music arrow" fail "option.sav music '$(option_music)'"; fi

    # F11 on the last monitor (the second when there are two): the window is moved there first.
    case_name=$layout-f11
    want=$(monitors | tail -n 1)
    read -r mx my mw mh <<< "$want"
    if [ "$(monitors | wc -l)" -gt 1 ]; then
      move_to_output "$game_window" "$(monitors | wc -l)" "$mx" "$my"
      sleep 0.5
      read -r x y w h <<< "$(geometry "$game_window")"
      if [ "$(monitor_at $((x + w / 2)) $((y + h / 2)))" = "$want" ]; then
        record "$layout: window moved to the second output" pass "${w}x${h}+$x+$y"
      else
        record "$layout: window moved to the second output" fail "${w}x${h}+$x+$y, not on $want"
      fi
    fi
    local old=$game_window
    key F11
    if ! wait_window "Hollowmarch / FPS" "$old"; then
      record "$layout: F11 in" fail "no new window"
    else
      sleep 1.5
      read -r x y w h <<< "$(geometry "$game_window")"
      fault=""
      has_fullscreen "$game_window" || fault="no _NET_WM_STATE_FULLSCREEN ($(wm_state "$game_window"))"
      [ -n "$fault" ] || [ "$x $y $w $h" = "$mx $my $mw $mh" ] || fault="${w}x${h}+$x+$y, not the monitor $want"
      [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
      if [ -z "$fault" ]; then record "$layout: F11 in" pass "fullscreen ${w}x${h}+$x+$y"
      else record "$layout: F11 in" fail "$fault"; fi
    fi

    case_name=$layout-f11-out
    old=$game_window
    key F11
    if ! wait_window "Hollowmarch / FPS" "$old"; then
      record "$layout: F11 out" fail "no new window"
    else
      sleep 1
      read -r x y w h <<< "$(geometry "$game_window")"
      fault=""
      ! has_fullscreen "$game_window" || fault="still _NET_WM_STATE_FULLSCREEN"
      if [ "$tiling" = yes ]; then [ -n "$fault" ] || [ "$x $y $w $h" = "$want" ] || fault="${w}x${h}+$x+$y, not tiled over $want"
      else [ -n "$fault" ] || [ "$w $h" = "640 480" ] || fault="${w}x${h}+$x+$y"; fi
      if [ "$places_at_creation" = yes ] && [ "$(monitors | wc -l)" -gt 1 ] && at_screen_middle "$x" "$y" "$w" "$h"; then
        :  # where SFML made it, as weston keeps it
      else
        [ -n "$fault" ] || [ "$(monitor_at $((x + w / 2)) $((y + h / 2)))" = "$want" ] \
          || fault="${w}x${h}+$x+$y, not on the monitor $want that was fullscreen"
      fi
      [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
      if [ -z "$fault" ]; then record "$layout: F11 out" pass "window ${w}x${h}+$x+$y"
      else record "$layout: F11 out" fail "$fault"; fi
    fi

    # The close button: the window manager asked to close the window, as its button does.
    case_name=$layout-close
    close_window "$game_window"
    if wait_game && [ "$game_status" = 0 ]; then record "$layout: close button" pass "status 0"
    else record "$layout: close button" fail "status $game_status"; stop_game_if_left; fi
    if [ "$(cat "$player_dir/display.cfg" 2>/dev/null)" = "$(printf 'fullscreen=0\nscale=1')" ]; then
      record "$layout: display.cfg after F11 in and out" pass "fullscreen=0 scale=1"
    else
      record "$layout: display.cfg after F11 in and out" fail "$(tr '\n' ' ' < "$player_dir/display.cfg" 2>/dev/null || echo none)"
    fi

    # --fullscreen on the primary monitor; a choice of the command line, not saved.
    case_name=$layout-fullscreen
    rm -rf "$player_dir"
    # sway opens a window on the output that has the focus, which the F11 case left on the last.
    [ "$compositor" != sway ] || as_player swaymsg focus output HEADLESS-1 > /dev/null
    start_game --fullscreen
    if ! wait_window "Hollowmarch / FPS"; then
      record "$layout: --fullscreen" fail "no game window"
    else
      sleep 1.5
      read -r x y w h <<< "$(geometry "$game_window")"
      want=$(monitors | head -n 1)  # the primary, where RandR marks none: the first
      want=$(as_player xrandr --listmonitors | grep -q ' +\*' && monitors_primary || echo "$want")
      fault=""
      has_fullscreen "$game_window" || fault="no _NET_WM_STATE_FULLSCREEN ($(wm_state "$game_window"))"
      [ -n "$fault" ] || [ "$x $y $w $h" = "$want" ] || fault="${w}x${h}+$x+$y, not the primary monitor $want"
      [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
      if [ -z "$fault" ]; then record "$layout: --fullscreen" pass "fullscreen ${w}x${h}+$x+$y"
      else record "$layout: --fullscreen" fail "$fault"; fi
      # Before the close, which under weston needs F11 first (a choice, saved).
      if [ -e "$player_dir/display.cfg" ]; then record "$layout: display.cfg after --fullscreen" fail "written: $(tr '\n' ' ' < "$player_dir/display.cfg")"
      else record "$layout: display.cfg after --fullscreen" pass "not written"; fi
      close_window "$game_window"
      if wait_game && [ "$game_status" = 0 ]; then record "$layout: close button, fullscreen" pass "status 0"
      else record "$layout: close button, fullscreen" fail "status $game_status"; stop_game_if_left; fi
    fi

    # The caption of the error page: Japanese, then English, as the window's UTF-8 title.
    case_name=$layout-caption
    rm -rf /tmp/nodata && mkdir /tmp/nodata && cp -aL /usr/share/games/hollowmarch/. /tmp/nodata/ && rm /tmp/nodata/Data.dat
    start_game --data /tmp/nodata
    if ! wait_window "Hollowmarch: "; then
      record "$layout: UTF-8 caption" fail "no error page window"
    else
      local title
      title=$(as_player xprop -id "$game_window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
      if [ -n "$title" ] && printf '%s' "$title" | grep -q 'Data.dat is missing' && printf '%s' "$title" | LC_ALL=C grep -q $'[\x80-\xff]'; then
        record "$layout: UTF-8 caption" pass "$title"
      else
        record "$layout: UTF-8 caption" fail "_NET_WM_NAME '$title'; WM_NAME $(as_player xprop -id "$game_window" WM_NAME)"
      fi
      close_window "$game_window"
      wait_game || stop_game_if_left
    fi
    # The pause on focus loss: Start clicked, and at once another window takes
    # the focus; the opening's fade stands still until the game has it again.
    # The fade (40 frames) moves the whole field's alpha, so the paused picture
    # and the one after it has run on differ nearly everywhere (307,084 of
    # 307,200 pixels measured); the characters' walking frames go on without
    # the focus, as all drawing does, and change 1,200-3,300 in 1 s (weston
    # showed it: elsewhere the two shots, 1 s apart at 60 frames a second,
    # happened to catch the same frames). Still: under a twentieth of the
    # frame changed in 1 s; going on: over a twentieth.
    # The other window opens first and larger, so that it lies under the
    # game's where a compositor places both in the middle, and shows beside it.
    case_name=$layout-focus
    as_player xmessage -geometry 1100x700+0+0 "another window" > /dev/null 2>&1 &
    local other="" tries a b c
    for tries in $(seq 50); do other=$(as_player xdotool search --class '^Xmessage$' 2>/dev/null | head -n 1); [ -n "$other" ] && break; sleep 0.1; done
    sleep 0.5
    start_game
    if ! wait_window "Hollowmarch / FPS"; then
      record "$layout: pause on focus loss" fail "no game window"
    else
      focus_window "$game_window"
      sleep 0.5  # a tiling compositor's new layout settles
      click_frame 270 224  # the start button
      # The other window takes the focus at once: the fade lasts 40 frames,
      # and one that ran to its end before the focus left would show nothing.
      if [ "$compositor" = weston ]; then
        read -r x y w h <<< "$(geometry "$other")"
        seat mousemove $((x + 10)) $((y + 10)) click 1 > /dev/null 2>&1
      else
        as_player xdotool windowactivate "$other" > /dev/null 2>&1
      fi
      sleep 0.2; as_player import -window "$game_window" /tmp/focus-a.png
      sleep 1; as_player import -window "$game_window" /tmp/focus-b.png
      pkill -x xmessage 2>/dev/null
      sleep 0.3
      focus_window "$game_window"
      sleep 1.5; as_player import -window "$game_window" /tmp/focus-c.png
      # Each shot as the 640 × 480 frame it shows: a tiling compositor gives
      # the game the other's room once it is gone, at a larger scale.
      frame_of /tmp/focus-a.png; frame_of /tmp/focus-b.png; frame_of /tmp/focus-c.png
      # ImageMagick 7.1.2 adds the normalised figure ("0 (0)") and may give a fraction.
      a=$(as_player compare -metric AE /tmp/focus-a.png /tmp/focus-b.png null: 2>&1); a=${a%% *}; a=${a%%.*}
      c=$(as_player compare -metric AE /tmp/focus-b.png /tmp/focus-c.png null: 2>&1); c=${c%% *}; c=${c%%.*}
      cp /tmp/focus-a.png "/tmp/shot-$case_name-left.png"
      cp /tmp/focus-b.png "/tmp/shot-$case_name-paused.png"; cp /tmp/focus-c.png "/tmp/shot-$case_name-back.png"
      if [ -n "$other" ] && [[ "$a" =~ ^[0-9]+$ && "$c" =~ ^[0-9]+$ ]] && [ $((a * 20)) -lt $((640 * 480)) ] \
         && [ $((c * 20)) -gt $((640 * 480)) ]; then
        record "$layout: pause on focus loss" pass "$a pixels changed in 1 s without focus, $c with it back"
      else
        record "$layout: pause on focus loss" fail "other window '$other', pixels changed without focus: $a, with it back: $c"
      fi
      pkill -x xmessage 2>/dev/null
      close_window "$game_window"
      wait_game || stop_game_if_left
    fi
    stop_session
  }
  stop_game_if_left() {
    if [ -n "$game_pid" ]; then kill -KILL -- "-$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    game_pid=""
  }
  monitors_primary() {
    as_player xrandr --listmonitors | sed -n 's/^ *[0-9]*: +\*[^ ]* \([0-9]*\)\/-\{0,1\}[0-9]*x\([0-9]*\)\/-\{0,1\}[0-9]*+\([0-9]*\)+\([0-9]*\).*/\3 \4 \1 \2/p'
  }

  # GNOME's top bar, stood in for by a dock along the top with a 32-pixel
  # strut: a windowed start lies wholly in the work area below it, and
  # fullscreen covers the whole monitor, the bar's rows included.
  run_top_bar() {
    local layout="one output, a 32-px top bar" bar="" tries x y w h area fault
    start_session 1920x1080 || { record "$layout: session" fail "the compositor did not start"; return 0; }
    rm -rf "$player_dir"
    as_player xmessage -geometry 1920x32+0+0 -name topbar "top bar" > /dev/null 2>&1 &
    for tries in $(seq 50); do bar=$(as_player xdotool search --classname '^topbar$' 2>/dev/null | head -n 1); [ -n "$bar" ] && break; sleep 0.1; done
    # A dock's type and strut are read when it is mapped: set while it is not.
    as_player xdotool windowunmap --sync "$bar" > /dev/null 2>&1
    as_player xprop -id "$bar" -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DOCK
    as_player xprop -id "$bar" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 32, 0"
    as_player xprop -id "$bar" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 32, 0, 0, 0, 0, 0, 0, 1919, 0, 0"
    as_player xdotool windowmap --sync "$bar" > /dev/null 2>&1
    for tries in $(seq 50); do
      area=$(as_player xprop -root _NET_WORKAREA | sed -n 's/^_NET_WORKAREA(CARDINAL) = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
      [ "$area" = "0 32 1920 1048" ] && break; sleep 0.1
    done
    if [ "$area" != "0 32 1920 1048" ]; then
      record "$layout: the bar's work area" fail "_NET_WORKAREA '$area', not 0 32 1920 1048"; stop_session; return 0
    fi
    case_name=top-bar-first
    start_game
    if ! wait_window "Hollowmarch / FPS"; then record "$layout: first start" fail "no game window"; stop_session; return 0; fi
    sleep 1
    read -r x y w h <<< "$(geometry "$game_window")"
    if [ "$w $h" = "640 480" ] && [ "$x" -ge 0 ] && [ "$y" -ge 32 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ]; then
      record "$layout: first start" pass "${w}x${h}+$x+$y, in the work area $area"
    else
      record "$layout: first start" fail "${w}x${h}+$x+$y, not wholly in the work area $area"
    fi
    case_name=top-bar-f11
    local old=$game_window
    key F11
    if ! wait_window "Hollowmarch / FPS" "$old"; then
      record "$layout: F11 in" fail "no new window"
    else
      sleep 1.5
      read -r x y w h <<< "$(geometry "$game_window")"
      fault=""
      has_fullscreen "$game_window" || fault="no _NET_WM_STATE_FULLSCREEN ($(wm_state "$game_window"))"
      [ -n "$fault" ] || [ "$x $y $w $h" = "0 0 1920 1080" ] || fault="${w}x${h}+$x+$y, not the whole monitor"
      [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
      if [ -z "$fault" ]; then record "$layout: F11 in" pass "fullscreen ${w}x${h}+$x+$y, over the bar"
      else record "$layout: F11 in" fail "$fault"; fi
    fi
    close_window "$game_window"
    wait_game || stop_game_if_left
    stop_session
  }

  # An output of 1920 × 1080 at a scale of its own (sway's `output … scale`):
  # Xwayland shows X clients its logical size, 1920 / scale wide, and nothing
  # of the scale; fullscreen covers that, the picture at the largest whole
  # scale of it, centred. At 1.5 the compositor then enlarges that picture
  # and resamples it, as the README says.
  run_scaled() {
    local scale=$1 layout="one output at scale $1" want tries x y w h fault old
    start_session 1920x1080 || { record "$layout: session" fail "the compositor did not start"; return 0; }
    rm -rf "$player_dir"
    as_player swaymsg output HEADLESS-1 scale "$scale" > /dev/null
    want="0 0 $(awk -v s="$scale" 'BEGIN { printf "%d %d", 1920 / s, 1080 / s }')"
    for tries in $(seq 50); do [ "$(monitors | head -n 1)" = "$want" ] && break; sleep 0.1; done
    if [ "$(monitors | head -n 1)" != "$want" ]; then
      record "$layout: the X screen" fail "monitor $(monitors | head -n 1), not $want"; stop_session; return 0
    fi
    record "$layout: the X screen" pass "monitor $want, Xft.dpi '$(as_player xrdb -query 2>/dev/null | sed -n 's/^Xft.dpi:[[:space:]]*//p')'"
    case_name=scale-$scale-fullscreen
    start_game --fullscreen
    if ! wait_window "Hollowmarch / FPS"; then record "$layout: --fullscreen" fail "no game window"; stop_session; return 0; fi
    sleep 1.5
    read -r x y w h <<< "$(geometry "$game_window")"
    fault=""
    has_fullscreen "$game_window" || fault="no _NET_WM_STATE_FULLSCREEN ($(wm_state "$game_window"))"
    [ -n "$fault" ] || [ "$x $y $w $h" = "$want" ] || fault="${w}x${h}+$x+$y, not the monitor $want"
    [ -n "$fault" ] || fault=$(picture_fault "$game_window" "$w" "$h")
    if [ -z "$fault" ]; then record "$layout: --fullscreen" pass "fullscreen ${w}x${h}+$x+$y, the picture at $(( w / 640 < h / 480 ? w / 640 : h / 480 ))×, centred"
    else record "$layout: --fullscreen" fail "$fault"; fi
    close_window "$game_window"
    wait_game || stop_game_if_left
    stop_session
  }

  run_layout "one output" 1920x1080
  if [ "$compositor" = kwin ]; then run_layout "two outputs of one size" 1920x1080 1920x1080
  else run_layout "two outputs" 1920x1080 1280x720; fi
  # Not in the play tree of tools/distro-test.sh, whose CI leg keeps its cost.
  [ "$compositor" != mutter ] || [ "${TOP_BAR:-yes}" = no ] || run_top_bar
  if [ "$compositor" = sway ]; then run_scaled 2; run_scaled 1.5; fi
  exit 0
fi

# ---- On this machine: the tree, then one session per compositor ---------------------------
# In one function, read whole before it runs: the script may change on disk meanwhile.
main() {
usage="usage: desktop-test.sh trixie|sid [--tree ROOT]"
dist=${1:?$usage}
case $dist in trixie|sid) ;; *) echo "desktop-test: DIST must be trixie or sid, not '$dist'" >&2; exit 2 ;; esac
root=""
top_bar=yes
# A tree given is tools/distro-test.sh's play tree, in CI: the top bar's session (10 s) is left out there.
if [ "${2:-}" = --tree ]; then root=$(realpath "${3:?$usage}"); top_bar=no; fi
[ "$(id -u)" -eq 0 ] || { echo "desktop-test: needs root (chroot, namespaces)" >&2; exit 1; }
desktops=${DESKTOPS:-mutter}
cache=${DISTRO_CACHE:-/var/cache/hollowmarch-distro}
jobs=${JOBS:-2}
started=$(date +%s)
step() { echo "desktop-test [$dist, $(( $(date +%s) - started )) s]: $*"; }

in_tree() {
  local tree=$1; shift
  chroot "$tree" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

work=""
mounted=()
session=""
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  # The session's first process takes every other one in its namespace with it.
  [ -z "$session" ] || kill -KILL "$session" 2>/dev/null || true
  local i
  for (( i=${#mounted[@]}-1; i>=0; i-- )); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -R -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ -n "$work" ] && [ "${KEEP:-}" = 1 ]; then
    echo "desktop-test: the tree is kept in $work (KEEP=1)" >&2
  elif [ -n "$work" ]; then
    if findmnt -rn -o TARGET | grep -q "^$work/"; then
      echo "desktop-test: mounts remain under $work; it is left in place" >&2
    else
      rm -rf "$work"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -z "$root" ]; then
  # A tree of our own, as tools/distro-test.sh makes them: the package built there from HEAD and installed.
  bash "$repo/tools/install-deps.sh" distro-test
  [ -e "$cache/$dist/.complete" ] || { echo "desktop-test: no tree in $cache/$dist; make distro-test DIST=$dist makes it" >&2; exit 1; }
  mkdir -p "$cache/$dist-archives/partial"
  work=$(mktemp -d "/var/tmp/hollowmarch-desktop-$dist.XXXXXX")
  chmod 755 "$work"
  root=$work/tree
  cp -a "$cache/$dist" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  [ "$dist" != sid ] || echo 'Acquire::Check-Valid-Until "false";' > "$root/etc/apt/apt.conf.d/99hollowmarch-snapshot"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
  mount --bind "$cache/$dist-archives" "$root/var/cache/apt/archives" && mounted+=("$root/var/cache/apt/archives")
  in_tree "$root" apt-get update -qq
  in_tree "$root" apt-get install -y -qq --no-install-recommends make > /dev/null
  mkdir -p "$root/root/hollowmarch"
  git -C "$repo" archive --format=tar HEAD | tar -C "$root/root/hollowmarch" -xf -
  step "make deb of $(git -C "$repo" rev-parse --short HEAD)"
  in_tree "$root" make -C /root/hollowmarch deb JOBS="$jobs" > "$work/deb.log" 2>&1 || { tail -n 40 "$work/deb.log"; exit 1; }
  deb=$(ls "$root"/root/hollowmarch/dist/hollowmarch_*.deb)
  cp "$deb" "$root/tmp/"
  in_tree "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" > "$work/install.log" 2>&1 \
    || { tail -n 30 "$work/install.log"; exit 1; }
  in_tree "$root" useradd --create-home --shell /bin/sh player
  step "installed $(basename "$deb")"
fi

# The compositors and the tools that read the desktop, through the project's install script.
cp "$repo/tools/install-deps.sh" "$root/tmp/install-deps.sh"
t0=$(date +%s)
# Up to three tries: the package cache is shared with other trees of this
# machine, and apt gives up at once on a lock another apt holds.
local try
for try in 1 2 3; do
  # shellcheck disable=SC2086
  in_tree "$root" bash /tmp/install-deps.sh desktop $desktops > "$root/tmp/desktop-deps.log" 2>&1 && break
  grep -q 'Unable to lock' "$root/tmp/desktop-deps.log" && [ "$try" -lt 3 ] || { tail -n 30 "$root/tmp/desktop-deps.log"; exit 1; }
  step "apt's cache is locked by another apt; again in 30 s"; sleep 30
done
step "the desktop packages for $desktops installed in $(( $(date +%s) - t0 )) s"
cp "$self" "$root/tmp/desktop-test.sh"

failed=0
: > "$root/tmp/desktop-table.txt"
for compositor in $desktops; do
  t0=$(date +%s)
  # New network (X's abstract sockets), process and mount (/proc) namespaces
  # for the session: when its first process ends, the kernel ends the rest;
  # and it ends when this script does, even killed outright (the parent's
  # death signal), or after 15 minutes, whatever it is waiting for.
  setpriv --pdeathsig KILL timeout --kill-after=10 900 \
    setpriv --pdeathsig KILL unshare --net --pid --fork --kill-child --mount --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TOP_BAR="$top_bar" \
    bash /tmp/desktop-test.sh --inside "$compositor" &
  session=$!
  wait "$session" || { echo "desktop-test: the $compositor session ended with status $?" >&2; failed=1; }
  session=""
  cat "$root/tmp/desktop-results.txt" >> "$root/tmp/desktop-table.txt"
  step "$compositor took $(( $(date +%s) - t0 )) s"
done
echo "desktop-test [$dist]: compositor × case:"
awk -F'\t' '{ printf "  %-7s %-5s %-50s %s\n", $1, $3, $2, $4 }' "$root/tmp/desktop-table.txt"
passes=$(grep -c $'\tpass\t' "$root/tmp/desktop-table.txt" || true)
not_run=$(grep -c $'\tnot run\t' "$root/tmp/desktop-table.txt" || true)
fails=$(grep -c $'\tfail\t' "$root/tmp/desktop-table.txt" || true)
echo "desktop-test: $passes passed, $fails failed, $not_run skipped"
[ "$fails" -eq 0 ] && [ "$passes" -gt 0 ] && [ "$failed" -eq 0 ]
}
main "$@"; exit  # nothing after this line is read: the file may change while it runs
