#!/bin/sh
# Runs a test program on its own virtual X display of 1366x768 with the openbox window manager, whether
# or not a display is set: run-on-display.sh PROGRAM [ARGS...]
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" sh -c '
ready=$(mktemp -u)
openbox --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
# Waits for the window manager to be up (at most ten seconds); the test then checks the window frames.
i=0
while [ ! -e "$ready" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
rm -f "$ready"
QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill $wm 2>/dev/null
exit $rc' run-on-display "$@"
