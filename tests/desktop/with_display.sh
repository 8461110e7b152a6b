#!/bin/sh
# Runs a command on a private virtual screen. Without xvfb-run the test is
# reported as skipped (status 77).
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: display test skipped"
  exit 77
fi
# -noreset: the server stays up between the windows a test process opens one
# after the other (a reset in between refuses the next one).
exec xvfb-run -a -s '-screen 0 1280x720x24 -noreset' "$@"
