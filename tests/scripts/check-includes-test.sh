#!/usr/bin/env bash
# scripts/check-includes over small trees: what it must name as a circle, and what it must let pass.
# Usage: check-includes-test.sh SCRATCH_FOLDER
set -euo pipefail
check="$(dirname "${BASH_SOURCE[0]}")/../../scripts/check-includes"
scratch="$1/check-includes"
failures=0

# tree FILE:INCLUDED... : a fresh tree where each FILE includes the INCLUDED files (comma-separated)
# and every named file exists.
tree() {
    rm -rf "$scratch"
    mkdir -p "$scratch"
    local entry file included
    for entry in "$@"; do
        file=${entry%%:*}
        mkdir -p "$scratch/$(dirname "$file")"
        touch "$scratch/$file"
        if [[ $entry == *:* ]]; then
            IFS=, read -ra included <<<"${entry#*:}"
            for name in "${included[@]}"; do
                mkdir -p "$scratch/$(dirname "$name")"
                touch "$scratch/$name"
                echo "#include \"$name\"" >>"$scratch/$file"
            done
        fi
    done
}

# expect STATUS TEXT [OPTIONS...]: the check over the tree ends with STATUS and its report holds TEXT
# (no report at all when TEXT is empty).
expect() {
    local status=$1 text=$2 got=0
    shift 2
    local report
    report=$("$check" "$@" "$scratch" 2>&1) || got=$?
    if [[ $got != "$status" || ($text == "" && $report != "") || ($text != "" && $report != *"$text"*) ]]; then
        echo "FAIL ($CASE): status $got, wanted $status with \"$text\"; report:" >&2
        echo "$report" >&2
        failures=$((failures + 1))
    fi
}

CASE="layers pointing down"
tree ui/w.cpp:ui/w.h,db/d.h db/d.cpp:db/d.h,keys/k.h keys/k.cpp:keys/k.h
expect 0 ""

CASE="two folders, no two files"
tree a/x.cpp:b/y.h b/z.cpp:a/w.h
expect 1 "include circle between folders: a, b"
expect 1 "b/z.cpp:1 includes a/w.h"
report=$("$check" "$scratch" 2>&1 || true)
if [[ $report == *"between files"* ]]; then
    echo "FAIL ($CASE): a file circle named where there is none: $report" >&2
    failures=$((failures + 1))
fi

CASE="nested folders are folders of their own"
tree ui/look/p.cpp:ui/desktop/q.h ui/desktop/r.cpp:ui/look/s.h
expect 1 "include circle between folders: ui/desktop, ui/look"
expect 0 "" --exclude ui
expect 0 "" --exclude ui/look

CASE="three folders"
tree a/x.cpp:b/y.h b/y.cpp:c/z.h c/z.cpp:a/v.h
expect 1 "include circle between folders: a, b, c"

CASE="a header and the other's source"
tree db/File.h:db/Slots.h db/Slots.cpp:db/Slots.h,db/File.h
expect 1 "include circle between files: db/File, db/Slots"

CASE="a unit includes its own header"
tree db/File.cpp:db/File.h db/File.h:db/Stamp.h
expect 0 ""

if ((failures > 0)); then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "check-includes: all cases pass"
