# The tools that run during the web build (the book compiler, the resource embedder and the
# glyph baker), taken from a host build of the same tree, since emcc's programs cannot run
# here: MIREWOOD_HOST_BUILD names that build's folder (./dev web makes it).
set(MIREWOOD_HOST_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "A host build of this tree, with its tools built")
foreach(tool bookc rescomp glyphc)
    set(path "${MIREWOOD_HOST_BUILD}/tools/${tool}/${tool}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "The web build needs the host tool ${path}: build the host tree first "
                            "(cmake --build ${MIREWOOD_HOST_BUILD} --target bookc rescomp glyphc)")
    endif()
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${path}")
endforeach()
