# The browser build of the game: build/web/site/ holds skyguard.js, .wasm and
# .data (content/ as /content) beside the page, manifest and icon from web/.
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(skyguard ${CMAKE_CURRENT_SOURCE_DIR}/app/web/WebMain.cpp)
target_link_libraries(skyguard PRIVATE skyguard_all)
target_compile_definitions(skyguard PRIVATE SKYGUARD_CONTENT_DIR="${SKYGUARD_CONTENT_DIR}")
file(GLOB_RECURSE WEB_CONTENT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET skyguard APPEND PROPERTY LINK_DEPENDS ${WEB_CONTENT}
                                                           ${PROJECT_SOURCE_DIR}/web/pixel-ratio.js)
set_target_properties(skyguard PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR} SUFFIX ".js")
target_link_options(skyguard PRIVATE
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  -lidbfs.js
  # The canvas's pixel ratio, capped by the quality level.
  "--js-library=${PROJECT_SOURCE_DIR}/web/pixel-ratio.js"
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=['FS','ccall','addRunDependency','removeRunDependency']
  # SDL's audio needs these; a file, as their names start with '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json")

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
foreach(f ${PAGE_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${SITE_DIR}/${name} COPYONLY)
endforeach()
