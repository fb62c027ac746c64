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

grep -rH '^#include "[a-z_]*/' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/' |
awk -v allowed="$allowed" '
function layerOf(path,   parts) {
    split(path, parts, "/")
    return parts[2]
}
BEGIN {
    n = split(allowed, rows, "\n")
    for (i = 1; i <= n; i++) if (split(rows[i], f, " ") > 1) for (j = 2; j in f; j++) may[f[1] " " f[j]] = 1
}
{
    file = substr($0, 1, index($0, ":") - 1)
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
    from = layerOf(file); to = layerOf("src/" header)
    if (!((from " " from) in may) || !((to " " to) in may)) next
    if ((from " " to) in may) next
    printf "FAIL: %s (%s) includes %s (%s)\n", file, from, header, to
    bad = 1
}
END {
    if (!bad) print "every include runs down the layers"
    exit bad
}'
