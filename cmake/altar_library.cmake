# One static library per source folder, in one documented order (docs/ARCHITECTURE.md).
#
#   altar_library(NAME FOLDER [DEPS lib...] [PRIVATE_DEPS lib...] [EXCLUDE file...])
#
# A library sees the headers of its own folder and, through the libraries it links, those of
# the folders below it; nothing else. Each library gets an include root of its own in the
# build tree that mirrors only its folder ("build/include/<name>/level/..." links to
# "src/level/..."), so `#include "map/..."` from a folder below map fails to build instead of
# quietly tying the layers together. A folder that holds another library's folder (level/ and
# level/data/) mirrors its entries one by one and leaves that folder out.

set(ALTAR_LIBRARY_FOLDERS "" CACHE INTERNAL "")

# Folders of all libraries must be known before any is defined, so a folder can leave out the
# sub-folders that are libraries of their own.
function(altar_library_folders)
    set(ALTAR_LIBRARY_FOLDERS ${ARGN} CACHE INTERNAL "")
endfunction()

function(altar_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
    set(src ${PROJECT_SOURCE_DIR}/src)
    set(mirror ${PROJECT_BINARY_DIR}/include/${name})

    # Sub-folders that belong to other libraries.
    set(nested "")
    foreach(other ${ALTAR_LIBRARY_FOLDERS})
        string(FIND "${other}" "${folder}/" at)
        if(at EQUAL 0)
            list(APPEND nested ${other})
        endif()
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/${folder}/*.cpp)
    foreach(n ${nested})
        list(FILTER sources EXCLUDE REGEX "^${src}/${n}/")
    endforeach()
    foreach(e ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${src}/${folder}/${e})
    endforeach()

    # The include root: the folder itself, or its entries minus the nested libraries.
    get_filename_component(parent ${mirror}/${folder} DIRECTORY)
    file(REMOVE_RECURSE ${mirror})
    file(MAKE_DIRECTORY ${parent})
    if(nested STREQUAL "")
        file(CREATE_LINK ${src}/${folder} ${mirror}/${folder} SYMBOLIC)
    else()
        file(MAKE_DIRECTORY ${mirror}/${folder})
        file(GLOB entries LIST_DIRECTORIES true RELATIVE ${src}/${folder} CONFIGURE_DEPENDS
             ${src}/${folder}/*)
        foreach(entry ${entries})
            if(NOT "${folder}/${entry}" IN_LIST nested)
                file(CREATE_LINK ${src}/${folder}/${entry} ${mirror}/${folder}/${entry} SYMBOLIC)
            endif()
        endforeach()
    endif()

    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${mirror})
        target_compile_options(${name} PRIVATE ${ALTAR_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        if(TARGET altar_pch)
            target_precompile_headers(${name} REUSE_FROM altar_pch)
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${mirror})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY ALTAR_LIBRARIES ${name})
    set_property(TARGET ${name} PROPERTY ALTAR_FOLDER ${folder})
    set_property(TARGET ${name} PROPERTY ALTAR_NESTED "${nested}")
    set_property(TARGET ${name} PROPERTY ALTAR_PRIVATE_DEPS "${ARG_PRIVATE_DEPS}")
endfunction()

# Every header compiles on its own: one generated translation unit per header, compiled with
# the include roots and libraries of the header's own library (and without the precompiled
# header, which would hide a missing include). Built by the target `header_checks`.
function(altar_header_checks)
    add_custom_target(header_checks)
    get_property(libraries GLOBAL PROPERTY ALTAR_LIBRARIES)
    set(src ${PROJECT_SOURCE_DIR}/src)
    foreach(name ${libraries})
        get_target_property(folder ${name} ALTAR_FOLDER)
        get_target_property(nested ${name} ALTAR_NESTED)
        get_target_property(private ${name} ALTAR_PRIVATE_DEPS)
        file(GLOB_RECURSE headers RELATIVE ${src} CONFIGURE_DEPENDS ${src}/${folder}/*.h)
        foreach(n ${nested})
            list(FILTER headers EXCLUDE REGEX "^${n}/")
        endforeach()
        set(units "")
        foreach(header ${headers})
            set(unit ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
            file(GENERATE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
            list(APPEND units ${unit})
        endforeach()
        if(units)
            add_library(header_check_${name} OBJECT EXCLUDE_FROM_ALL ${units})
            # One translation unit per header, never batched: each must stand alone.
            set_target_properties(header_check_${name} PROPERTIES UNITY_BUILD OFF)
            target_compile_options(header_check_${name} PRIVATE ${ALTAR_WARNINGS})
            target_link_libraries(header_check_${name} PRIVATE ${name} ${private})
            add_dependencies(header_checks header_check_${name})
        endif()
    endforeach()
endfunction()
