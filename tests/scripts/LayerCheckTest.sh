#!/usr/bin/env bash
# The build's layer check (cmake/CheckLayers.cmake) with the program's own table: on the real
# sources it passes; on a tree holding one planted file it passes or fails as the table says, and
# a failure names the file and the layer. Arguments: cmake, the project folder, the header
# folders of Qt's window modules ("|" between them).
set -u
cmake_bin="$1"
project="$2"
window_dirs="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

check() {  # root; prints the check's output, answers its status
    "$cmake_bin" -DSOURCE_ROOT="$1" -DTABLE="$project/src/layers.txt" \
        -DWINDOW_HEADER_DIRS="$window_dirs" -P "$project/cmake/CheckLayers.cmake" 2>&1
}

out="$(check "$project/src")" || { echo "FAIL: the sources break their own layers:"; echo "$out"; fail=1; }

# file planted | its include line | what the output must hold ("" when the check must pass;
# "passes: TEXT" when it must pass and say TEXT)
cases=(
    'model/Document.cpp|#include "document/modDocumentReader.h"|src/model/Document.cpp: includes document/modDocumentReader.h of layer document, which layer model may not use'
    'model/Document.cpp|#include "../document/modDocumentReader.h"|src/model/Document.cpp: includes ../document/modDocumentReader.h (src/document/modDocumentReader.h) of layer document, which layer model may not use'
    'model/Document.cpp|#include "./../../src/document/modDocumentReader.h"|src/model/Document.cpp: includes ./../../src/document/modDocumentReader.h (src/document/modDocumentReader.h) of layer document'
    'model/Document.cpp|#include "../../tests/support/SessionDocument.h"|src/model/Document.cpp: includes ../../tests/support/SessionDocument.h, which lies outside src/'
    'compile/CompileRun.cpp|#include "windows/frmCompiler.h"|src/compile/CompileRun.cpp: includes windows/frmCompiler.h (src/compile/windows/frmCompiler.h) of layer compile/windows'
    'shell/frmMDImain.cpp|#include "../document/modDocumentReader.h"|'
    'compile/CompileRun.cpp|#include "compile/windows/frmCompiler.h"|src/compile/CompileRun.cpp: includes compile/windows/frmCompiler.h of layer compile/windows, which layer compile may not use'
    'compile/CompileRun.h|#include <QDialog>|src/compile/CompileRun.h: includes QDialog of layer windows, which layer compile may not use'
    'model/CTable.h|  #  include <QtWidgets/QWidget>|src/model/CTable.h: includes QtWidgets/QWidget of layer windows'
    'platform/Paths.cpp|#include "platform/widgets/IGrid.h"|src/platform/Paths.cpp: includes platform/widgets/IGrid.h of layer platform/widgets, which layer platform may not use'
    'editors/connection/frmPins.cpp|#include "editors/sequence/frmSequence.h"|of layer editors/sequence, which layer editors/connection may not use'
    'document/modDocumentReader.cpp|#include "model/CTable.h"|'
    'shell/frmMDImain.cpp|#include "document/modDocumentReader.h"|'
    'compile/windows/frmCompiler.cpp|#include <QDialog>|'
    'platform/widgets/Twips.cpp|#include <QWidget>|'
    'oldxlat/main.cpp|#include "modOldxlat.h"|'
    'model/CTable.cpp|#include <QString>|'
    'newfolder/Thing.cpp|#include <QString>|src/newfolder/Thing.cpp: its folder is in no layer'
    'model/CTable.inl|#include "document/modDocumentReader.h"|src/model/CTable.inl: includes document/modDocumentReader.h of layer document, which layer model may not use'
    'model/CTable.cpp|#include VORN_CONFIG_HEADER|passes: src/model/CTable.cpp: includes VORN_CONFIG_HEADER, a name the check cannot resolve: not judged'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    root="$work/case/src"
    rm -rf "$work/case"
    mkdir -p "$root/$(dirname "$file")"
    [ "$file" = oldxlat/main.cpp ] && printf '#pragma once\n' > "$root/oldxlat/modOldxlat.h"
    # A name beside the including file is that file, whatever folder of the root it also names.
    if [ "$line" = '#include "windows/frmCompiler.h"' ]; then
        mkdir -p "$root/compile/windows" && printf '#pragma once\n' > "$root/compile/windows/frmCompiler.h"
    fi
    printf '// planted\n%s\nint x;\n' "$line" > "$root/$file"
    out="$(check "$root")"; status=$?
    if [ -z "$want" ] || [ "${want#passes: }" != "$want" ]; then
        [ "$status" -eq 0 ] || { echo "FAIL: $file with '$line' refused:"; echo "$out"; fail=1; }
        said="${want#passes: }"
        [ -z "$said" ] || grep -qF "$said" <<<"$out" ||
            { echo "FAIL: $file with '$line' said:"; echo "$out"; fail=1; }
    else
        [ "$status" -ne 0 ] || { echo "FAIL: $file with '$line' passed"; fail=1; }
        grep -qF "$want" <<<"$out" || { echo "FAIL: $file with '$line' said:"; echo "$out"; fail=1; }
    fi
done

[ "$fail" -eq 0 ] && echo "layer check: the sources hold to the table; every planted case as expected"
exit "$fail"
