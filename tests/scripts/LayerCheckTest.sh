#!/usr/bin/env bash
# The build's layer check (cmake/CheckLayers.cmake) with the program's own table: on the real
# sources it passes; on a copy of them with one file changed, and on a tree holding one planted
# file, it passes or fails as the table says, and a failure names the file and the layers. The
# configure's check of what each program links (vorn_check_layer_links) is tried the same way on
# a small project with one planted program.
# Arguments: cmake, the project folder, the header folders of Qt's window modules and of its
# serial port module ("|" between them).
set -u
cmake_bin="$1"
project="$2"
window_dirs="$3"
serial_dirs="$4"
# Without its own folder the script would plant its fakes at the root of the system's: stop.
work="$(mktemp -d)" && [ -d "$work" ] || { echo "FAIL: no temporary folder (is TMPDIR a folder?)"; exit 1; }
trap 'rm -rf "$work"' EXIT
fail=0

check() {  # root; prints the check's output, answers its status
    "$cmake_bin" -DSOURCE_ROOT="$1" -DTABLE="$project/src/layers.txt" \
        -DWINDOW_HEADER_DIRS="$window_dirs" -DSERIAL_HEADER_DIRS="$serial_dirs" \
        -P "$project/cmake/CheckLayers.cmake" 2>&1
}

out="$(check "$project/src")" || { echo "FAIL: the sources break their own layers:"; echo "$out"; fail=1; }

# A copy of the real sources with one line added to one file: the check fails naming both.
# file changed | the line added | what the output must hold
changed=(
    'model/CTable.h|class frmMDImain;|src/model/CTable.h: declares class frmMDImain (src/shell/frmMDImain.h) of layer shell, which layer model may not use'
    'model/CTable.cpp|#include <QSerialPort>|src/model/CTable.cpp: includes QSerialPort of layer serialport, which layer model may not use'
    'document/DocumentLock.h|    friend class SessionDocumentKeeper;|src/document/DocumentLock.h: declares class SessionDocumentKeeper (src/shell/SessionDocumentKeeper.h) of layer shell, which layer document may not use'
    'compile/CompileRun.h|class QWidget;|src/compile/CompileRun.h: declares class QWidget of layer windows, which layer compile may not use'
    'shell/frmSystemInfo.cpp|#include <QSerialPortInfo>|src/shell/frmSystemInfo.cpp: includes QSerialPortInfo of layer serialport, which layer shell may not use'
)
mkdir -p "$work/copy"
cp -R "$project/src" "$work/copy/src"
for c in "${changed[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    cp "$work/copy/src/$file" "$work/kept"
    printf '%s\n' "$line" >> "$work/copy/src/$file"
    out="$(check "$work/copy/src")"; status=$?
    cp "$work/kept" "$work/copy/src/$file"
    if [ "$status" -eq 0 ]; then
        echo "FAIL: $file with '$line' passed"; fail=1
    elif ! grep -qF "$want" <<<"$out"; then
        echo "FAIL: $file with '$line' said:"; echo "$out"; fail=1
    fi
done

# file planted (below src/, or beside it with ../) | its line | what the output must hold (""
# when the check must pass; "passes: TEXT" when it must pass and say TEXT)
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
    'platform/SerialLink.cpp|#include <QSerialPort>|'
    'compile/DownloadRun.cpp|#include <QtSerialPort/QSerialPort>|src/compile/DownloadRun.cpp: includes QtSerialPort/QSerialPort of layer serialport, which layer compile may not use'
    'model/CTable.h|class QString;|'
    'model/CTable.h|class Document;|'
    '../tests/document/NewTest.cpp|#include "shell/frmMDImain.h"|tests/document/NewTest.cpp: includes shell/frmMDImain.h of layer shell, which layer document may not use'
    '../tests/document/NewTest.cpp|#include "model/CTable.h"|'
    '../tests/model/NewTest.cpp|#include <QWidget>|tests/model/NewTest.cpp: includes QWidget of layer windows, which layer model may not use'
    '../tests/editors/customer/NewTest.cpp|#include <QWidget>|'
    '../tests/newthing/NewTest.cpp|#include <QString>|tests/newthing/NewTest.cpp: its folder is in no layer'
    '../bench/compiler/NewBench.cpp|#include "model/Document.h"|bench/compiler/NewBench.cpp: includes model/Document.h of layer model, which layer compiler may not use'
    '../fuzz/FuzzNew.cpp|#include <QWidget>|fuzz/FuzzNew.cpp: includes QWidget of layer windows, which layer document may not use'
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

# What a program links, judged when the build is configured (vorn_check_layer_links): a small
# project of the program's table and helpers, a library of the model and one of the shell, the
# test support's own document, and one planted program that links one of them.
# folder of the planted program | what it links | what the output must hold ("" when it must pass)
links=(
    'bench/document|vorn_shell|planted (bench/document, layer document) links vorn_shell of layer shell, which layer document may not use'
    'bench/legacy|vorn_shell|planted (bench/legacy, layer legacy) links vorn_shell of layer shell, which layer legacy may not use'
    'tests/model|vorn_shell|planted (tests/model, layer model) links vorn_shell of layer shell, which layer model may not use'
    'fuzz|vorn_shell|planted (fuzz, layer document) links vorn_shell of layer shell, which layer document may not use'
    'bench/shell|vorn_shell|'
    'bench/document|vorn_test_session_document|'
    'tests/shell|vorn_test_session_document|'
    'tests/shell|vorn_shell vorn_test_session_document|planted (tests/shell, layer app) links vorn_test_session_document, the open document of a test program that links no shell, and vorn_shell of layer shell'
)
project_links="$work/links"
mkdir -p "$project_links/cmake" "$project_links/src/model" "$project_links/src/shell" \
    "$project_links/tests/support"
cp "$project/cmake/LayerTable.cmake" "$project/cmake/VornHelpers.cmake" "$project_links/cmake/"
cp "$project/src/layers.txt" "$project_links/src/"
printf 'vorn_library(vorn_model SOURCES Thing.cpp)\n' > "$project_links/src/model/CMakeLists.txt"
printf 'vorn_library(vorn_shell SOURCES Thing.cpp LIBS vorn_model)\n' > "$project_links/src/shell/CMakeLists.txt"
printf 'add_library(vorn_test_session_document STATIC TestSessionDocument.cpp)\ntarget_link_libraries(vorn_test_session_document PUBLIC vorn_model)\n' \
    > "$project_links/tests/support/CMakeLists.txt"
for source in src/model/Thing.cpp src/shell/Thing.cpp tests/support/TestSessionDocument.cpp; do
    printf 'int planted_%s;\n' "$(basename "$(dirname "$source")")" > "$project_links/$source"
done
cat > "$project_links/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(planted_links CXX)
include(cmake/VornHelpers.cmake)
add_custom_target(vorn_layer_check)
add_library(vorn_warnings INTERFACE)
add_subdirectory(src/model)
add_subdirectory(src/shell)
add_subdirectory(tests/support)
add_subdirectory(${PLANTED_DIR})
vorn_check_layer_links()
CMAKE
for c in "${links[@]}"; do
    IFS='|' read -r folder link want <<<"$c"
    mkdir -p "$project_links/$folder"
    printf 'int main() { return 0; }\n' > "$project_links/$folder/Planted.cpp"
    printf 'add_executable(planted Planted.cpp)\ntarget_link_libraries(planted PRIVATE %s)\n' \
        "$link" > "$project_links/$folder/CMakeLists.txt"
    out="$("$cmake_bin" -S "$project_links" -B "$work/links-build" -DPLANTED_DIR="$folder" 2>&1)"
    status=$?
    rm -f "$project_links/$folder/CMakeLists.txt"
    if [ -z "$want" ]; then
        [ "$status" -eq 0 ] || { echo "FAIL: $folder linking $link refused:"; echo "$out"; fail=1; }
    else
        [ "$status" -ne 0 ] || { echo "FAIL: $folder linking $link passed"; fail=1; }
        grep -qF "$want" <<<"$out" || { echo "FAIL: $folder linking $link said:"; echo "$out"; fail=1; }
    fi
done

[ "$fail" -eq 0 ] && echo "layer check: the sources hold to the table; every planted case as expected"
exit "$fail"
