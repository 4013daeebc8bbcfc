#!/bin/sh
# Runs the examples of README.md as a reader would and checks that they print
# what the README shows, and that its table of built-ins has a row for every
# built-in. The README's indented code blocks are taken apart:
# - a block whose first line starts with "ohmix> " is a console session: its
#   prompted lines run through ohmix-run and the other lines are the output
#   expected ("..." stands for any number of lines). Sessions with the
#   editor's network "enet" need the editor and are skipped;
# - the block that opens with the report's rule is the report of
#   tests/install/report.ohmi;
# - the host program and its CMakeLists.txt are built against an install of
#   the build tree with the README's commands, and the program's output is
#   the block that follows those commands; the pkg-config commands build and
#   start it too, with no LD_LIBRARY_PATH, from a prefix outside the system's
#   library path;
# - no paragraph runs past 15 lines;
# - the build command before the README's install names every target an
#   install rule installs.
# Each run works in a new folder below <scratch dir>, removed when it ends.
# OUTSIDE_FLAGS, when set, holds the compiler and linker flags the installed
# libraries were built with (the sanitizers).
# Usage: readme_examples_test.sh <source dir> <build dir> <ohmix-run> <scratch dir> <c++ compiler>
set -e
source=$1
build=$2
runner=$3
mkdir -p "$4"
scratch=$(mktemp -d "$4/run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cxx=$5

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

# Every built-in the interpreter registers has its row in the table.
builtins=0
for name in $(sed -n 's/^ *{"\([A-Za-z]*\)", Builtin_.*/\1/p' "$source/ohmix/script/lang/BuiltinRegistry.cpp"); do
    builtins=$((builtins + 1))
    grep -q "^| \`$name\` |" "$source/README.md" || fail "no table row for the built-in $name"
done
[ "$builtins" -gt 0 ] || fail "no built-ins found in BuiltinRegistry.cpp"

# block.N: the Nth indented code block, its indent removed; blank lines inside
# a block are kept, those after it are not.
mkdir "$scratch/blocks"
awk -v dir="$scratch/blocks" '
    /^    / {
        if (!open) { n++; open = 1; file = sprintf("%s/block.%03d", dir, n) }
        for (; blank > 0; blank--) print "" > file
        print substr($0, 5) > file
        next
    }
    /^[ \t]*$/ { if (open) blank++; next }
    { if (open) close(file); open = 0; blank = 0 }
' "$source/README.md"

# matches <expected> <actual>: every line of expected equals the next line of
# actual, trailing blanks aside, and a line "..." skips any number of lines.
matches() {
    awk '
        FNR == NR { sub(/[ \t]+$/, ""); want[++w] = $0; next }
        { sub(/[ \t]+$/, ""); got[++g] = $0 }
        function from(i, j,    k) {
            if (i > w) return j > g
            if (want[i] == "...") {
                for (k = j; k <= g + 1; k++) if (from(i + 1, k)) return 1
                return 0
            }
            return j <= g && want[i] == got[j] && from(i + 1, j + 1)
        }
        END { exit from(1, 1) ? 0 : 1 }
    ' "$1" "$2"
}

# block_opening <regex>: the first block whose first line matches.
block_opening() {
    for block in "$scratch"/blocks/block.*; do
        head -n 1 "$block" | grep -q "$1" && { echo "$block"; return; }
    done
}

# The examples read tests/data as the README does, from the source folder,
# and write nothing there.
work="$scratch/work"
mkdir "$work"
ln -s "$source/tests" "$work/tests"

sessions=0
for block in "$scratch"/blocks/block.*; do
    head -n 1 "$block" | grep -q '^ohmix> ' || continue
    grep -q '"enet"' "$block" && continue
    sessions=$((sessions + 1))
    sed -n 's/^ohmix> //p' "$block" >"$block.ohmi"
    grep -v '^ohmix> ' "$block" >"$block.expected" || true
    status=0
    (cd "$work" && "$runner" "$block.ohmi") >"$block.out" 2>"$block.err" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$block.err" ]; then
        fail "session $(basename "$block") exited with $status"
        cat "$block.err"
    elif ! matches "$block.expected" "$block.out"; then
        fail "session $(basename "$block") printed other text"
        cat "$block.out"
    fi
done
[ "$sessions" -ge 2 ] || fail "only $sessions console sessions found"

report=$(block_opening '^=====')
(cd "$source" && "$runner" tests/install/report.ohmi) | tail -n +2 >"$scratch/report.out"
[ -n "$report" ] && matches "$report" "$scratch/report.out" || fail "the report excerpt"

# The build command the library section gives before its install builds
# every target an install rule puts in place, so that it works after
# scripts/run.sh, which builds the programs only.
built=" $(sed -n 's/^    sh scripts\/build.sh //p' "$source/README.md" | head -n 1) "
installed=$(grep -rhoE --include=CMakeLists.txt --exclude-dir='build*' \
    '(install\(TARGETS|ohmix_install_library\() *[A-Za-z_-]+' "$source" | sed 's/.*[( ]//')
[ -n "$installed" ] || fail "no install rules found"
for target in $installed; do
    case "$built" in
    *" $target "*) ;;
    *) fail "the README's build command before its install does not build $target" ;;
    esac
done

# Runs a script of the README's commands in the host program's folder (the
# rest of the arguments go before sh: an environment); it must end well and
# print the README's text. name labels its outputs and messages.
run_as_printed() {
    name=$1 script=$2
    shift 2
    status=0
    (cd "$project" && "$@" sh -e "$script") >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "the $name commands exited with $status"
        cat "$scratch/$name.out" "$scratch/$name.err"
    elif ! matches "$expected" "$scratch/$name.out"; then
        fail "the program the $name commands built printed other text"
        cat "$scratch/$name.out"
    fi
}

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
project="$scratch/ieee14"
mkdir "$project"
cp "$(block_opening '^#include <flowcore/Net.h>')" "$project/ieee14.cpp"
cp "$(block_opening '^cmake_minimum_required')" "$project/CMakeLists.txt"
commands=$(block_opening '^cmake -S . -B build')
expected=$(printf '%s/block.%03d' "$scratch/blocks" $(($(basename "$commands" | sed 's/^block\.0*//') + 1)))
# The README's commands, with its install prefix and source path.
sed -e "s|/tmp/x|$prefix|g" -e "s|path/to/|$source/|" \
    -e "s|^cmake -S .*|& -DCMAKE_CXX_COMPILER=\"$cxx\" -DCMAKE_CXX_FLAGS=\"\${OUTSIDE_FLAGS:-}\" -DCMAKE_EXE_LINKER_FLAGS=\"\${OUTSIDE_FLAGS:-}\" >/dev/null|" \
    -e "s|^cmake --build .*|& >/dev/null|" "$commands" >"$scratch/commands.sh"
run_as_printed host "$scratch/commands.sh" env

# The pkg-config route as printed, from the prefix only (no other
# pkg-config files, no library path from the environment).
commands=$(block_opening '^export PKG_CONFIG_PATH=')
[ -n "$commands" ] || fail "no pkg-config commands found"
rm -f "$project/ieee14"
sed -e "s|/tmp/x|$prefix|g" -e "s|path/to/|$source/|" \
    -e "s|^c++ |\"$cxx\" \${OUTSIDE_FLAGS:-} |" "$commands" >"$scratch/pkg-config.sh"
run_as_printed pkg-config "$scratch/pkg-config.sh" env -u LD_LIBRARY_PATH PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"

# A paragraph says one thing, in at most 15 lines: prose lines between blank
# lines, headings, table rows, list items and code blocks apart.
long=$(awk '
    function flush() { if (n > 15) printf "line %d (%d lines)\n", start, n; n = 0 }
    /^[ \t]*$/ { flush(); next }
    /^    / && n == 0 { next }
    /^\|/ || /^#/ { flush(); next }
    /^- / || /^[0-9]+\. / { flush() }
    { if (n == 0) start = NR; n++ }
    END { flush() }
' "$source/README.md")
[ -z "$long" ] || fail "README paragraphs past 15 lines: $long"

[ "$failures" -eq 0 ] || exit 1
echo "README examples: $sessions console sessions, the report and the host program (CMake and pkg-config) as shown"
