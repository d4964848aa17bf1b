#!/bin/sh
# write|check GRAPH_TREE DOT: CMake's graph of the targets of a configured
# build tree and their links, as CMakeGraphVizOptions.cmake trims it (no
# external library, so no path of this machine; no test program). write puts
# it into DOT and draws it beside, as DOT's .svg, with Graphviz; check fails
# when DOT is no longer the graph of the targets.
set -e
action=$1
tree=$2
dot_file=$3
log="$tree/graphviz.log"
# The graph comes with a configuration, of a tree that is never built.
if ! cmake --graphviz="$tree/targets.dot" "$tree" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
case "$action" in
write)
    cp "$tree/targets.dot" "$dot_file"
    dot -Tsvg "$dot_file" -o "${dot_file%.dot}.svg"
    echo "$dot_file and ${dot_file%.dot}.svg drawn"
    ;;
check)
    if ! cmp -s "$tree/targets.dot" "$dot_file"; then
        echo "$dot_file is not the graph of the targets now; make docs draws it again:" >&2
        diff -u "$dot_file" "$tree/targets.dot" >&2 || true
        exit 1
    fi
    echo "$dot_file is the graph of the targets"
    ;;
*)
    echo "usage: $0 write|check GRAPH_TREE DOT" >&2
    exit 2
    ;;
esac
