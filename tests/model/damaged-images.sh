#!/bin/sh
# Tries nuvix_generate on many hand-damaged runtime images, each made by image_forge from a
# small image of the jlink images the build makes (plain and zip-compressed): as a JDK home
# (--jre H java.lang.Object) and as a module (--archive H/lib/modules/java.base, its package
# java.lang: Object and the few interfaces of a small image). Each run has
# 30 s and 1 GiB of address space. Prints one line per run: the image, the exit status and
# what the run said first; ends with the runs that hung, aborted or refused without a reason,
# and exits 1 when there were any. Not part of the test run (a few minutes).
#
#   tests/model/damaged-images.sh [build folder] [work folder]
set -u
build=$(cd "${1:-build}" && pwd)
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/damaged-images.XXXXXX")}
forge=$build/tests/model/image_forge
generate=$build/generator/cli/nuvix_generate
mkdir -p "$work"
for kind in plain zip; do
    case $kind in
    plain) image=$build/tests/jdk-image/lib/modules ;;
    zip) image=$build/tests/jdk-image-zip/lib/modules ;;
    esac
    "$forge" damaged "$image" "$work/$kind" || exit 2
done

bad=0
report=$work/report.txt
: > "$report"
for home in "$work"/plain/* "$work"/zip/*; do
    name=${home#"$work"/}
    for road in jre archive; do
        out=$work/out
        rm -rf "$out"
        if [ $road = jre ]; then
            set -- --out "$out" --jre "$home" java.lang.Object
        else
            set -- --out "$out" --jre "" --archive "$home/lib/modules/java.base" --package java.lang
        fi
        timeout 30 sh -c 'ulimit -v 1048576; exec "$@"' sh "$generate" "$@" > "$work/stdout" 2> "$work/stderr"
        status=$?
        said=$(grep -a -m1 -v '^Unreadable archive entry' "$work/stderr" | cut -c1-220)
        verdict=ok
        if [ $status -ge 124 ]; then
            verdict=HUNG-OR-ABORTED
        elif grep -a 'is not found under the JRE home' "$work/stderr" | grep -a -q -v 'its runtime image' ||
            { [ $status -ne 0 ] && ! grep -a -q -e 'runtime image' -e 'cannot be read' -e 'damaged' -e 'compressed' \
                -e 'out of memory' "$work/stderr"; }; then
            # java.lang.Object is in every one of these images: "not found" without the image's
            # damage hides it.
            verdict=NO-REASON
        fi
        [ $verdict = ok ] || bad=$((bad + 1))
        printf '%-8s %-40s %-8s %3d %s\n' "$verdict" "$name" "$road" "$status" "$said" >> "$report"
    done
done
cat "$report"
echo "$(wc -l < "$report") runs, $bad hung, aborted or refused without a reason (in $work)"
[ $bad -eq 0 ]
