# Checks the sources of the project whose src/ folder is SOURCE_ROOT against the layer table TABLE
# (see src/layers.txt): the files below src/, and the tests, benchmarks and fuzz harnesses beside
# it (tests/, bench/, fuzz/), each judged as the layer the table gives it. A file that includes a
# header of a layer its own may not use, or names a class of one in any spelling (a declaration,
# a pointer, a macro, an alias, a template argument: any mention of the name as a word of its
# code), stops the check with a message naming the file, what it reaches and both layers. The
# classes of a layer are those its headers are named after or define; a name several layers
# define is one the file's layer must be allowed one of. Qt's modules are used in groups, which
# are layers of their own: a header or a class of one is judged by its module's group, and one of
# a module no group holds is a fault. Each include is judged by the file it names, found as the
# compiler finds it (relative names too, continued lines joined); one of src/ that leaves src/ is
# a fault of its own. An include whose name is a macro cannot be resolved here: it is named as
# not judged, and passes; the compile's own check (CompileInLayer.sh) judges what it reads.
#   cmake -DSOURCE_ROOT=<src> -DTABLE=<layers.txt> [-DQT_INCLUDE_ROOT=<dir>] [-DSTAMP=<file>]
#         -P CheckLayers.cmake
# QT_INCLUDE_ROOT is the folder holding the header folders of Qt's modules (QtCore, QtWidgets,
# ...): a header or class found in one of them belongs to that module. STAMP is touched when all
# is allowed.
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
vorn_read_layer_table("${TABLE}")
set(_qt_modules "")
if(QT_INCLUDE_ROOT)
    file(GLOB _qt_modules LIST_DIRECTORIES true RELATIVE "${QT_INCLUDE_ROOT}"
        "${QT_INCLUDE_ROOT}/Qt*")
endif()

# The module of Qt a header name or a class name belongs to (QtWidgets for QtWidgets/QWidget or
# QWidget): empty for one of none of them. Remembered, as the same names come again and again.
function(module_of name out)
    if(DEFINED "_module_of_${name}")
        set(${out} "${_module_of_${name}}" PARENT_SCOPE)
        return()
    endif()
    set(module "")
    if(name MATCHES "^(Qt[A-Za-z0-9]+)/")
        set(module "${CMAKE_MATCH_1}")
    elseif(name MATCHES "^Q")
        foreach(candidate IN LISTS _qt_modules)
            if(EXISTS "${QT_INCLUDE_ROOT}/${candidate}/${name}"
                    AND NOT IS_DIRECTORY "${QT_INCLUDE_ROOT}/${candidate}/${name}")
                set(module "${candidate}")
                break()
            endif()
        endforeach()
    endif()
    set("_module_of_${name}" "${module}" PARENT_SCOPE)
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
# its top (with or without attributes, templates and base classes). A name several layers define
# belongs to each of them.
set(_classes "")
foreach(file IN LISTS _files)
    if(NOT file MATCHES "^${_src}/.*\\.(h|hpp)$")
        continue()
    endif()
    vorn_layer_of("${file}" layer)
    get_filename_component(name "${file}" NAME_WE)
    file(STRINGS "${_project}/${file}" defined REGEX
        "^(template[ \t]*<.*>[ \t]*)?(class|struct)[ \t]+(\\[\\[[^]]*\\]\\][ \t]*)?[A-Za-z_][A-Za-z0-9_]*([ \t]+final)?[ \t]*([:{].*)?$")
    set(names "${name}")
    foreach(line IN LISTS defined)
        string(REGEX REPLACE "^(template[ \t]*<.*>[ \t]*)?(class|struct)[ \t]+(\\[\\[[^]]*\\]\\][ \t]*)?([A-Za-z_][A-Za-z0-9_]*).*"
            "\\4" class "${line}")
        list(APPEND names "${class}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(class IN LISTS names)
        if(NOT "${layer}" IN_LIST "_class_layers_${class}")
            list(APPEND "_class_layers_${class}" "${layer}")
            list(APPEND "_class_files_${class}" "${file}")
        endif()
    endforeach()
endforeach()

# The code of a file as the compiler sees its words: continued lines joined, comments, strings
# and character constants gone. Its includes are kept apart, whole.
function(read_code path code_out includes_out)
    file(READ "${path}" text)
    string(REPLACE "\\\n" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[^\n]*" includes "${text}")
    string(REGEX REPLACE "(^|\n)[ \t]*#[ \t]*include[^\n]*" "\n" text "${text}")
    string(REGEX REPLACE "\\\\." "" text "${text}")
    string(REGEX REPLACE "\"[^\"\n]*\"" " " text "${text}")
    string(REGEX REPLACE "'[^'\n]*'" " " text "${text}")
    # The names of a scoped enumeration are only ever named in its scope; a member or the name
    # in a scope (x.Name, x->Name, Scope::Name) is no class of its own either.
    string(REGEX REPLACE "enum[ \t\n]+(class|struct)([^{};]*)\\{[^}]*\\}" "enum \\1\\2{}" text
        "${text}")
    string(REGEX REPLACE "([A-Za-z0-9_>][ \t]*::|\\.|->)[ \t]*[A-Za-z_][A-Za-z0-9_]*" "\\1" text
        "${text}")
    list(TRANSFORM includes REPLACE "^\n" "")
    set(${code_out} "${text}" PARENT_SCOPE)
    set(${includes_out} "${includes}" PARENT_SCOPE)
endfunction()

set(_faults)
foreach(file IN LISTS _files)
    vorn_layer_of("${file}" layer)
    if(layer STREQUAL "")
        list(APPEND _faults "${file}: its folder is in no layer of ${TABLE}")
        continue()
    endif()
    set(in_src FALSE)
    if(file MATCHES "^${_src}/")
        set(in_src TRUE)
    endif()
    if(in_src)
        vorn_file_may("${layer}" FALSE may_list)
    else()
        vorn_file_may("${layer}" TRUE may_list)
    endif()
    # Qt's classes come in with the headers of the layers it uses too (SerialLink's settings).
    set(read_list ${may_list} ${_reads_${layer}})
    vorn_layer_may_text("${layer}" may)
    get_filename_component(dir "${file}" DIRECTORY)
    read_code("${_project}/${file}" code includes)
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" name "${line}")
            message(NOTICE "${file}: includes ${name}, a name the check cannot resolve: not judged")
            continue()
        endif()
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
        set(what "")
        if(named MATCHES "^${_src}/" OR EXISTS "${_project}/${named}")
            vorn_layer_of("${named}" target)
            set(what "of layer ${target}")
        endif()
        if(target STREQUAL "" AND NOT EXISTS "${_project}/${named}")
            module_of("${header}" module)
            if(NOT module STREQUAL "")
                vorn_qt_module_layer("${module}" target)
                vorn_qt_module_text("${module}" what)
                if(target STREQUAL "")
                    set(target "${module}")
                endif()
            endif()
        endif()
        if(target STREQUAL "" OR target IN_LIST may_list)
            continue()
        endif()
        string(CONCAT fault "${file}: includes ${shown_header} ${what}, which layer "
            "${layer} may not use (it may use ${may})")
        list(APPEND _faults "${fault}")
    endforeach()
    # Every class of a layer or of Qt the code names, whatever the spelling around it.
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${code}")
    list(REMOVE_DUPLICATES words)
    foreach(word IN LISTS words)
        if(DEFINED "_class_layers_${word}")
            set(allowed FALSE)
            foreach(target IN LISTS "_class_layers_${word}")
                if(target IN_LIST may_list)
                    set(allowed TRUE)
                    break()
                endif()
            endforeach()
            if(allowed)
                continue()
            endif()
            list(JOIN "_class_layers_${word}" ", " targets)
            list(JOIN "_class_files_${word}" ", " where)
            list(LENGTH "_class_layers_${word}" count)
            if(count EQUAL 1)
                set(what "of layer ${targets}, which layer ${layer} may not use")
            else()
                set(what "of layers ${targets}, none of which layer ${layer} may use")
            endif()
            list(APPEND _faults "${file}: names class ${word} (${where}) ${what} (it may use ${may})")
        elseif(word MATCHES "^Q[A-Z]")
            module_of("${word}" module)
            if(module STREQUAL "")
                continue()
            endif()
            vorn_qt_module_layer("${module}" target)
            if(NOT target STREQUAL "" AND target IN_LIST read_list)
                continue()
            endif()
            vorn_qt_module_text("${module}" what)
            string(CONCAT fault "${file}: names class ${word} ${what}, which layer ${layer} "
                "may not use (it may use ${may})")
            list(APPEND _faults "${fault}")
        endif()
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
