#!/usr/bin/env bash
# Fails on an #include that runs against the layers: a layer includes only itself and the
# layers below it. Usage: layer_check.sh [BUILD_DIR] (the build directory is not used).
set -u
cd "$(dirname "$0")/../.."

# Layer: the layers its files may include (itself first).
allowed='
engine   engine
gui      gui engine
model    model gui engine
storage  storage model gui engine
services services storage model gui engine
editor   editor services storage model gui engine
windows  windows editor services storage model gui engine
sharing  sharing windows editor services storage model gui engine
export   export editor services storage model gui engine
app      app sharing windows export editor services storage model gui engine
'

# Includes that still run upward: model and storage steps that take the whole shared context,
# and coordinating steps that sit too low. They are to take only the parts they use or to move
# up to the layer that coordinates; no new one may join them.
known='
src/app/context.h editor/command.h
src/editor/scene.cpp app/bindings.h
src/model/entities.cpp app/context.h
src/model/entities.cpp editor/placement.h
src/model/flight.cpp app/context.h
src/model/frame_apply.cpp app/context.h
src/model/frame_capture.cpp app/context.h
src/model/frame_tick.cpp app/context.h
src/model/frame_tick.cpp app/modal.h
src/model/playback.cpp app/context.h
src/model/possession.cpp app/context.h
src/model/recording.cpp app/context.h
src/model/reset.cpp app/context.h
src/model/reset.cpp editor/modes.h
src/model/start.cpp app/context.h
src/model/start.cpp editor/modes.h
src/sharing/download_window.cpp windows/load_window.h
src/sharing/download_window.cpp windows/playbook_entries.h
src/storage/files.cpp app/debugger.h
src/storage/formation_arrows.cpp app/context.h
src/storage/load_play.cpp app/context.h
src/storage/load_play.cpp editor/modes.h
src/storage/move_play.cpp app/context.h
src/storage/playbook_lists.cpp app/context.h
src/storage/save_play.cpp app/context.h
src/storage/save_play.cpp app/modal.h
'

grep -rH '^#include "[a-z_]*/' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' |
awk -v allowed="$allowed" -v known="$known" '
# The interfaces and shared state that the subsystems use still live in src/app beside the
# wiring: those files are the services layer.
function layerOf(path,   parts) {
    if (path ~ /^src\/app\/(command|context|device|http|modal|modal_state|native_alert|debugger|screen_metrics|sharing_state)\./) return "services"
    split(path, parts, "/")
    return parts[2]
}
BEGIN {
    n = split(allowed, rows, "\n")
    for (i = 1; i <= n; i++) if (split(rows[i], f, " ") > 1) for (j = 2; j in f; j++) may[f[1] " " f[j]] = 1
    n = split(known, rows, "\n")
    for (i = 1; i <= n; i++) if (rows[i] != "") excused[rows[i]] = 1
}
{
    file = substr($0, 1, index($0, ":") - 1)
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    from = layerOf(file); to = layerOf("src/" header)
    if (!((from " " from) in may) || !((to " " to) in may)) next
    if ((from " " to) in may || (file " " header) in excused) next
    printf "FAIL: %s (%s) includes %s (%s)\n", file, from, header, to
    bad = 1
}
END {
    if (!bad) print "every include runs down the layers"
    exit bad
}'
