#!/usr/bin/env bash
# The build's layer check (cmake/CheckLayers.cmake) with the program's own table: on the real
# sources it passes; on a copy of them with one file changed, and on a tree holding one planted
# file, it passes or fails as the table says, and a failure names the file and the layers. The
# check of what the compiler reads for each source (cmake/CompileInLayer.sh) is tried on a small
# project whose planted sources compile, and the configure's check of what each program links
# (vorn_check_layer_links) on a small project with one planted program.
# Arguments: cmake, the project folder, the folder of the header folders of Qt's modules.
set -u
cmake_bin="$1"
project="$2"
qt_root="$3"
# Without its own folder the script would plant its fakes at the root of the system's: stop.
work="$(mktemp -d)" && [ -d "$work" ] || { echo "FAIL: no temporary folder (is TMPDIR a folder?)"; exit 1; }
trap 'rm -rf "$work"' EXIT
fail=0

check() {  # root; prints the check's output, answers its status
    "$cmake_bin" -DSOURCE_ROOT="$1" -DTABLE="$project/src/layers.txt" \
        -DQT_INCLUDE_ROOT="$qt_root" \
        -P "$project/cmake/CheckLayers.cmake" 2>&1
}

out="$(check "$project/src")" || { echo "FAIL: the sources break their own layers:"; echo "$out"; fail=1; }

# A copy of the real sources with lines added to one file (\n between them), and the headers
# of two planted classes of the same name (PlantedTwice) in two upper layers: the check fails
# naming the file and both layers. Every one of these compiles: the check must see through the
# spelling.
# file changed | the lines added | what the output must hold
shell_class='of layer shell, which layer model may not use'
changed=(
    'model/CTable.h|class frmMDImain;|src/model/CTable.h: names class frmMDImain (src/shell/frmMDImain.h) of layer shell, which layer model may not use'
    'model/CTable.cpp|#include <QSerialPort>|src/model/CTable.cpp: includes QSerialPort of layer serialport, which layer model may not use'
    'document/DocumentLock.h|    friend class SessionDocumentKeeper;|src/document/DocumentLock.h: names class SessionDocumentKeeper (src/shell/SessionDocumentKeeper.h) of layer shell, which layer document may not use'
    'compile/CompileRun.h|class QWidget;|src/compile/CompileRun.h: names class QWidget of layer windows, which layer compile may not use'
    'shell/frmSystemInfo.cpp|#include <QSerialPortInfo>|src/shell/frmSystemInfo.cpp: includes QSerialPortInfo of layer serialport, which layer shell may not use'
    "model/CTable.cpp|class frmMDImain* planted;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|namespace planted { class frmMDImain; }|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|int planted; class frmMDImain;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|#define PLANTED_DECLARE(name) class name;\\nPLANTED_DECLARE(frmMDImain)|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|using PlantedMain = class frmMDImain;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|typedef class frmMDImain PlantedMain;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|class [[maybe_unused]] frmMDImain;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|template <class T> struct PlantedBox;\\nPlantedBox<class frmMDImain>* planted;|src/model/CTable.cpp: names class frmMDImain (src/shell/frmMDImain.h) $shell_class"
    "model/CTable.cpp|#include \\\\\\n    \"shell/frmMDImain.h\"|src/model/CTable.cpp: includes shell/frmMDImain.h $shell_class"
    "model/CTable.cpp|#include <QtOpenGLWidgets/QOpenGLWidget>|src/model/CTable.cpp: includes QtOpenGLWidgets/QOpenGLWidget of Qt's module QtOpenGLWidgets, in no group, which layer model may not use"
    "model/CTable.cpp|class PlantedTwice;|src/model/CTable.cpp: names class PlantedTwice (src/editors/connection/PlantedTwice.h, src/shell/PlantedTwice.h) of layers editors/connection, shell, none of which layer model may use"
)
mkdir -p "$work/copy"
cp -R "$project/src" "$work/copy/src"
printf 'class PlantedTwice {};\n' | tee "$work/copy/src/shell/PlantedTwice.h" \
    > "$work/copy/src/editors/connection/PlantedTwice.h"
for c in "${changed[@]}"; do
    IFS='|' read -r file line want <<<"$c"
    cp "$work/copy/src/$file" "$work/kept"
    printf '%b\n' "$line" >> "$work/copy/src/$file"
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

# What the compiler reads, judged as it compiles (CompileInLayer.sh): a small project of the
# program's table and layer scripts, with a class of the shell and planted sources of the model
# and the shell that each compile. A header the build makes (in the model's build folder) that
# brings in the shell's, an include continued on the next line, and a header of one of Qt's
# modules no layer lists each fail to compile, naming the source and both layers, and leave no
# object; Qt's core in the model and the shell's class in the shell compile.
# source planted | its lines | what the output must hold ("" when it must compile)
compiles=(
    'src/model/PlantedGenerated.cpp|#include "PlantedGenerated.h"|src/model/PlantedGenerated.cpp: the compiler reads src/shell/frmMDImain.h of layer shell, which layer model may not use'
    'src/model/PlantedContinued.cpp|#include \\\n    "shell/frmMDImain.h"|src/model/PlantedContinued.cpp: the compiler reads src/shell/frmMDImain.h of layer shell, which layer model may not use'
    "src/model/PlantedOpenGL.cpp|#include <QtOpenGLWidgets/QOpenGLWidget>|of Qt's module QtOpenGLWidgets, in no group, which layer model may not use"
    'src/model/PlantedCore.cpp|#include <QString>|'
    'src/shell/PlantedShell.cpp|#include "PlantedGenerated.h"|'
)
project_compiles="$work/compiles"
mkdir -p "$project_compiles/cmake" "$project_compiles/src/model" "$project_compiles/src/shell"
cp "$project/cmake/LayerTable.cmake" "$project/cmake/VornHelpers.cmake" \
    "$project/cmake/CompileInLayer.sh" "$project/cmake/CheckReadLayers.cmake" "$project_compiles/cmake/"
cp "$project/src/layers.txt" "$project_compiles/src/"
printf 'class frmMDImain {};\n' > "$project_compiles/src/shell/frmMDImain.h"
sources=""
for c in "${compiles[@]}"; do
    IFS='|' read -r file lines want <<<"$c"
    printf '%b\nint planted_%s;\n' "$lines" "$(basename "$file" .cpp)" > "$project_compiles/$file"
    sources="$sources \${PROJECT_SOURCE_DIR}/$file"
done
cat > "$project_compiles/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted_compiles CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(cmake/VornHelpers.cmake)
vorn_compile_in_layers("$qt_root")
file(WRITE "\${CMAKE_BINARY_DIR}/src/model/PlantedGenerated.h" "#include \\"shell/frmMDImain.h\\"\n")
add_library(planted OBJECT $sources)
target_include_directories(planted PRIVATE src "\${CMAKE_BINARY_DIR}/src/model")
target_include_directories(planted SYSTEM PRIVATE "$qt_root" "$qt_root/QtCore")
CMAKE
generator=() keep=(-k)
command -v ninja > /dev/null && generator=(-G Ninja) keep=(-k 0)
out="$("$cmake_bin" -S "$project_compiles" -B "$work/compiles-build" "${generator[@]}" 2>&1 &&
    "$cmake_bin" --build "$work/compiles-build" -j 2 -- "${keep[@]}" 2>&1)"
for c in "${compiles[@]}"; do
    IFS='|' read -r file lines want <<<"$c"
    object="$(find "$work/compiles-build" -name "$(basename "$file").o")"
    if [ -z "$want" ]; then
        [ -n "$object" ] || { echo "FAIL: $file with '$lines' did not compile:"; echo "$out"; fail=1; }
    else
        [ -z "$object" ] || { echo "FAIL: $file with '$lines' compiled"; fail=1; }
        grep -F "$file: the compiler reads" <<<"$out" | grep -qF "$want" ||
            { echo "FAIL: $file with '$lines' said:"; echo "$out"; fail=1; }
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
    'tests/model|Qt::Widgets|planted (tests/model, layer model) links Qt::Widgets of layer windows, which layer model may not use'
    'tests/model|Qt6::OpenGLWidgets|planted (tests/model, layer model) links Qt6::OpenGLWidgets of Qt'"'"'s module QtOpenGLWidgets, in no group, which layer model may not use'
    'tests/model|$<$<BOOL:1>:$<LINK_ONLY:vorn_shell>>|planted (tests/model, layer model) links vorn_shell of layer shell, which layer model may not use'
    'src/document|Qt6::SerialPort|planted (src/document, layer document) links Qt6::SerialPort of layer serialport, which layer document may not use'
    'tests/stdfile|Qt6::Core Qt6::Test|'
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
set(CMAKE_CXX_STANDARD 20)
include(cmake/VornHelpers.cmake)
add_custom_target(vorn_layer_check)
add_library(vorn_warnings INTERFACE)
add_library(Qt6::Core INTERFACE IMPORTED)
add_library(Qt6::Test INTERFACE IMPORTED)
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
