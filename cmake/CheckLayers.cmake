# Checks the sources of the project whose src/ folder is SOURCE_ROOT against the layer table TABLE
# (see src/layers.txt): the files below src/, and the tests, benchmarks and fuzz harnesses beside
# it (tests/, bench/, fuzz/), each judged as the layer the table gives it. A file that includes a
# header of a layer its own may not use, or declares a class of one (`class frmMDImain;`, `friend
# class ...`), stops the check with a message naming the file, what it reaches and both layers.
# Qt's window and serial port modules are layers of their own ("windows", "serialport"), which a
# layer names itself to use. Each include is judged by the file it names, found as the compiler
# finds it (relative names too); one of src/ that leaves src/ is a fault of its own. An include
# whose name is a macro cannot be resolved here: it is named as not judged, and passes.
#   cmake -DSOURCE_ROOT=<src> -DTABLE=<layers.txt> [-DWINDOW_HEADER_DIRS=<dir>|<dir>...]
#         [-DSERIAL_HEADER_DIRS=<dir>|...] [-DSTAMP=<file>] -P CheckLayers.cmake
# WINDOW_HEADER_DIRS and SERIAL_HEADER_DIRS are the header folders of those modules of Qt: a
# header or class named there belongs to its module's layer. STAMP is touched when all is allowed.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LayerTable.cmake")

foreach(var SOURCE_ROOT TABLE)
    if(NOT ${var})
        message(FATAL_ERROR "CheckLayers.cmake needs -D${var}=...")
    endif()
endforeach()
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
get_filename_component(_project "${SOURCE_ROOT}" DIRECTORY)
file(RELATIVE_PATH _src "${_project}" "${SOURCE_ROOT}")
string(REPLACE "|" ";" _module_dirs_windows "${WINDOW_HEADER_DIRS}")
string(REPLACE "|" ";" _module_dirs_serialport "${SERIAL_HEADER_DIRS}")
vorn_read_layer_table("${TABLE}")

# The layer of a header of Qt's modules, by its name: empty for one of none of them.
function(module_of header out)
    set(module "")
    if(header MATCHES "^(QtGui|QtWidgets|QtPrintSupport)(/|$)")
        set(module windows)
    elseif(header MATCHES "^QtSerialPort(/|$)")
        set(module serialport)
    else()
        foreach(candidate IN LISTS VORN_QT_MODULE_LAYERS)
            foreach(dir IN LISTS "_module_dirs_${candidate}")
                if(EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
                    set(module "${candidate}")
                    break()
                endif()
            endforeach()
            if(NOT module STREQUAL "")
                break()
            endif()
        endforeach()
    endif()
    set(${out} "${module}" PARENT_SCOPE)
endfunction()

set(_patterns *.h *.hpp *.c *.cc *.cpp *.inl)
set(_files "")
foreach(root "${_src}" tests bench fuzz)
    if(NOT IS_DIRECTORY "${_project}/${root}")
        continue()
    endif()
    list(TRANSFORM _patterns PREPEND "${_project}/${root}/" OUTPUT_VARIABLE globs)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${_project}" ${globs})
    list(APPEND _files ${found})
endforeach()
list(SORT _files)

# The classes of the layers: one a header of src/ is named after, or one a header defines at
# its top. A name two layers define is judged by neither.
set(_classes "")
set(_class_ambiguous "")
foreach(file IN LISTS _files)
    if(NOT file MATCHES "^${_src}/.*\\.(h|hpp)$")
        continue()
    endif()
    vorn_layer_of("${file}" layer)
    get_filename_component(name "${file}" NAME_WE)
    file(STRINGS "${_project}/${file}" defined
        REGEX "^(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*([ \t]+final)?[ \t]*([:{].*)?$")
    set(names "${name}")
    foreach(line IN LISTS defined)
        string(REGEX REPLACE "^(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\2" class
            "${line}")
        list(APPEND names "${class}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(class IN LISTS names)
        if(DEFINED "_class_${class}" AND NOT _class_${class} STREQUAL layer)
            list(APPEND _class_ambiguous "${class}")
        endif()
        set("_class_${class}" "${layer}")
        set("_class_file_${class}" "${file}")
    endforeach()
endforeach()

set(_faults)
foreach(file IN LISTS _files)
    vorn_layer_of("${file}" layer)
    if(layer STREQUAL "")
        list(APPEND _faults "${file}: its folder is in no layer of ${TABLE}")
        continue()
    endif()
    vorn_layer_may_text("${layer}" may)
    set(in_src FALSE)
    if(file MATCHES "^${_src}/")
        set(in_src TRUE)
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    file(STRINGS "${_project}/${file}" unresolved REGEX "^[ \t]*#[ \t]*include[ \t]*[^<\" \t]")
    foreach(line IN LISTS unresolved)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" name "${line}")
        message(NOTICE "${file}: includes ${name}, a name the check cannot resolve: not judged")
    endforeach()
    file(STRINGS "${_project}/${file}" includes
        REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header
            "${line}")
        # The file the include names, as the compiler finds it: a quoted name beside the
        # including file first (always when it begins with "./" or "../"), else below src/.
        set(named "${SOURCE_ROOT}/${header}")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
            set(beside "${_project}/${dir}/${header}")
            if(header MATCHES "^\\.\\.?/" OR EXISTS "${beside}")
                set(named "${beside}")
            endif()
        endif()
        cmake_path(NORMAL_PATH named)
        file(RELATIVE_PATH named "${_project}" "${named}")
        if(named STREQUAL "${_src}/${header}")
            set(shown_header "${header}")
        else()
            set(shown_header "${header} (${named})")
        endif()
        if(in_src AND NOT named MATCHES "^${_src}/")
            # Out of src/: none of the layers' files, and no header of the system's either.
            list(APPEND _faults "${file}: includes ${header}, which lies outside ${_src}/")
            continue()
        endif()
        set(target "")
        if(named MATCHES "^${_src}/" OR EXISTS "${_project}/${named}")
            vorn_layer_of("${named}" target)
        endif()
        if(target STREQUAL "" AND NOT EXISTS "${_project}/${named}")
            module_of("${header}" target)
        endif()
        if(target STREQUAL "" OR target IN_LIST "_may_${layer}")
            continue()
        endif()
        string(CONCAT fault "${file}: includes ${shown_header} of layer ${target}, which layer "
            "${layer} may not use (it may use ${may})")
        list(APPEND _faults "${fault}")
    endforeach()
    # A class declared here is one this file reaches, as an include is.
    file(STRINGS "${_project}/${file}" declared
        REGEX "^[ \t]*(friend[ \t]+)?(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*;")
    foreach(line IN LISTS declared)
        string(REGEX REPLACE "^[ \t]*(friend[ \t]+)?(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*).*"
            "\\3" class "${line}")
        set(target "")
        set(where "")
        if(DEFINED "_class_${class}" AND NOT class IN_LIST _class_ambiguous)
            set(target "${_class_${class}}")
            set(where " (${_class_file_${class}})")
        else()
            module_of("${class}" target)
        endif()
        if(target STREQUAL "" OR target IN_LIST "_may_${layer}")
            continue()
        endif()
        string(CONCAT fault "${file}: declares class ${class}${where} of layer ${target}, which "
            "layer ${layer} may not use (it may use ${may})")
        list(APPEND _faults "${fault}")
    endforeach()
endforeach()

if(_faults)
    # One line each, as a compiler says it, so that an editor can jump to the file.
    foreach(fault IN LISTS _faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH _faults count)
    message(FATAL_ERROR "${count} file(s) reach a layer they may not use; the layers are "
        "in ${TABLE}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
