#!/bin/sh
# Runs a command as a client of a Wayland compositor of its own: weston with its X11 backend on
# an X server of its own, which gives the session a keyboard and a pointer as a desktop's has
# (WESTON_BACKEND=headless-backend.so gives a seat without either).
# The command runs with QT_QPA_PLATFORM=wayland. Exits 77 (skipped) with the reason when weston
# is not installed or cannot start; otherwise with the command's status.
# Usage: on-wayland.sh COMMAND...
set -eu
if ! command -v weston > /dev/null; then
    echo "SKIPPED: weston is not installed (scripts/install-deps installs it)"
    exit 77
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime" WESTON_BACKEND="${WESTON_BACKEND:-x11-backend.so}"
xvfb-run -a sh -c '
    log="$XDG_RUNTIME_DIR/weston.log"
    weston --backend="$WESTON_BACKEND" --socket=ftb-wayland --idle-time=0 \
           --width=1280 --height=1024 > "$log" 2>&1 &
    weston=$!
    for i in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/ftb-wayland" ] && break
        kill -0 "$weston" 2> /dev/null || break
        sleep 0.1
    done
    if [ ! -S "$XDG_RUNTIME_DIR/ftb-wayland" ]; then
        tail -n 20 "$log"
        echo "SKIPPED: weston could not start"
        kill "$weston" 2> /dev/null || true
        exit 77
    fi
    status=0
    WAYLAND_DISPLAY=ftb-wayland QT_QPA_PLATFORM=wayland "$@" || status=$?
    kill "$weston"
    wait "$weston" || true
    exit "$status"
' sh "$@"
