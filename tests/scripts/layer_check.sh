#!/usr/bin/env bash
# Fails on an #include that runs against the layers: a layer includes only itself and the
# layers below it, the model only itself and the standard library, the server only what
# draws and stores plays; on a header function answering a bool without [[nodiscard]]; and on
# a server linked with the editor or the app.
# Usage: layer_check.sh [BUILD_DIR] (the server's link line is read from it when given).
set -u
cd "$(dirname "$0")/../.."
build="${1:-}"

# Layer: the layers its files may include (itself first).
allowed='
engine   engine
gui      gui engine
model    model
storage  storage model gui engine
view     view storage model gui engine
services services view storage model gui engine
export   export view storage model gui engine
editor   editor services view storage model gui engine
windows  windows export editor services view storage model gui engine
sharing  sharing editor services view storage model gui engine
app      app sharing windows export editor services view storage model gui engine
server   server export view storage model gui engine platform
'

# The folders whose headers declare no bool-returning function without [[nodiscard]]: all.
nodiscard_folders='src server tools'

status=0
{
    grep -rH '^#include "[a-z_]*/' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/'
    grep -rH '^#include "[a-z_]*/' server --include='*.cpp' --include='*.h' | sed 's#^server/#src/server/#'
} | awk -v allowed="$allowed" '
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
    if (!((from " " from) in may)) next
    if ((from " " to) in may) next
    sub(/^src\/server\//, "server/", file)
    printf "FAIL: %s (%s) includes %s (%s)\n", file, from, header, to
    bad = 1
}
END { exit bad }' || status=1

# The model is plain data: the standard library's headers only (no folder, no ".h").
if grep -rHn '^#include <' src/model | grep -E '<[^>]*(/|\.h)[^>]*>'; then
    echo "FAIL: src/model includes a header from outside the standard library (above)"
    status=1
fi

# A function that answers a bool says whether it worked or what holds: a caller never drops it.
bare_bools=$(grep -rHnE '^\s*((static|virtual|inline|constexpr) )*(const )?bool +[A-Za-z_~]+ *\(' $nodiscard_folders \
    --include='*.h' | grep -v 'operator')
if [ -n "$bare_bools" ]; then
    echo "$bare_bools"
    echo "FAIL: a header declares a function returning bool without [[nodiscard]] (above)"
    status=1
fi

# The server's programs link no editor, windows, sharing, app or the app as a whole.
if [ -n "$build" ] && [ -f "$build/build.ninja" ]; then
    for target in korvalo-server; do
        line=$(ninja -C "$build" -t commands "$target" 2>/dev/null | tail -n 1)
        for lib in korvalo_editor korvalo_windows korvalo_sharing korvalo_app korvalo_services; do
            if grep -q "lib$lib\.a" <<<"$line"; then
                echo "FAIL: $target links $lib"
                status=1
            fi
        done
    done
fi

[ $status = 0 ] && echo "every include runs down the layers; the model includes only the standard library; no bool answer can be dropped; the server links no editor or app"
exit $status
