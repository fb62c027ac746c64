#!/usr/bin/env bash
# The window's own tests (tests/platform/window): keys, paste, resizing, rest and playback, run
# in-process against a real window on a virtual X display of 1600 x 900. Screenshots of each
# size land in $KORVALO_SHOTS when it is set.
#   window_loop_test.sh BUILD_DIR
set -u
build=${1:?usage: window_loop_test.sh BUILD_DIR}
source "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1600x900 || exit 1
"$build/tests/test_window"
