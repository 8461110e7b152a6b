#!/bin/sh
# Runs a command on a private virtual screen. Without xvfb-run the test is
# reported as skipped (status 77).
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: display test skipped"
  exit 77
fi
exec xvfb-run -a -s '-screen 0 1280x720x24' "$@"
