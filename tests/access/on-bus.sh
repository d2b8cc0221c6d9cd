#!/bin/sh
# Runs a Python script of the accessibility tests in a D-Bus session of its own, whose
# accessibility bus (at-spi-bus-launcher, started by the session on the first request) the module
# publishes its widgets on, with the module on an X server of its own.
# Usage: on-bus.sh SCRIPT.py ARGUMENTS...
set -eu
python=/usr/bin/python3
for tool in dbus-run-session xvfb-run "$python"; do
    command -v "$tool" > /dev/null ||
        { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
"$python" -c 'import pyatspi' ||
    { echo "FAILED: python3-pyatspi is missing (scripts/install-deps installs it)"; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
exec dbus-run-session -- xvfb-run -a "$python" "$@"
