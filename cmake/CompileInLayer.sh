#!/usr/bin/env bash
# The compiler launcher of the build: runs the compile it is handed, then judges every file the
# compiler read for it (its dependency file, -MF) against the layer table (CheckReadLayers.cmake).
# A source that read a file of a layer its own may not use fails to compile, and leaves no object.
#   CompileInLayer.sh <cmake> <project folder> <build folder> <layers.txt> <Qt's include folder>
#                     -- <the compile command ...>
set -u
cmake_bin="$1" project="$2" build="$3" table="$4" qt_root="$5"
shift 5
[ "${1:-}" = -- ] && shift
"$@" || exit $?
depfile="" source="" object=""
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    case "${args[i]}" in
        -MF) depfile="${args[i + 1]}" ;;
        -c) source="${args[i + 1]}" ;;
        -o) object="${args[i + 1]}" ;;
    esac
done
# A compile the build system runs without a dependency file (a check of a flag) is not judged.
[ -n "$depfile" ] && [ -n "$source" ] && [ -f "$depfile" ] || exit 0
"$cmake_bin" -DPROJECT_ROOT="$project" -DBUILD_ROOT="$build" -DTABLE="$table" \
    -DQT_INCLUDE_ROOT="$qt_root" -DSOURCE="$source" -DDEPFILE="$depfile" \
    -P "$(dirname "$0")/CheckReadLayers.cmake" && exit 0
[ -z "$object" ] || rm -f "$object"
exit 1
