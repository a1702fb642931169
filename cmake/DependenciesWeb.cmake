# The browser build's libraries: the same target names as cmake/Dependencies.cmake,
# from the prefix scripts/web/setup.sh builds with emscripten (SKYGUARD_WEB_PREFIX).
if(NOT EXISTS "${SKYGUARD_WEB_PREFIX}/complete")
  message(FATAL_ERROR "No web libraries at '${SKYGUARD_WEB_PREFIX}': run scripts/web/setup.sh first")
endif()
set(P "${SKYGUARD_WEB_PREFIX}")

# C++ exceptions on (emscripten leaves them off by default); the memory grows as
# the city loads; the main loop's frame needs more stack than the default 64 KiB.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
                 -sTOTAL_STACK=4194304)
set(WEB_DIR "${CMAKE_CURRENT_LIST_DIR}/web")

function(sky_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
                                           INTERFACE_COMPILE_OPTIONS "${ARG_OPTIONS}")
endfunction()

# Our shims first: <coroutine> for libc++ 13, <epoxy/gl.h> as GLES 3.
include_directories(BEFORE SYSTEM "${WEB_DIR}/include")

sky_web_target(PkgConfig::SDL2 INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2.a")
sky_web_target(PkgConfig::EPOXY LIBS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
sky_web_target(PkgConfig::BULLET INCLUDES "${P}/include/bullet"
               LIBS "${P}/lib/libBulletDynamics.a;${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a")
sky_web_target(PkgConfig::GLM INCLUDES "${P}/include")
sky_web_target(PkgConfig::SQLITE3 INCLUDES "${P}/include" LIBS "${P}/lib/libsqlite3.a")
sky_web_target(nlohmann_json::nlohmann_json INCLUDES "${P}/include")
sky_web_target(fmt::fmt INCLUDES "${P}/include" LIBS "${P}/lib/libfmt.a")
sky_web_target(GTest::gtest INCLUDES "${P}/include" LIBS "${P}/lib/libgtest.a")
sky_web_target(GTest::gtest_main LIBS "${P}/lib/libgtest_main.a")
sky_web_target(Threads::Threads)  # single-threaded: no -pthread, so no SharedArrayBuffer
sky_web_target(recast INCLUDES "${P}/include/recastnavigation"
               LIBS "${P}/lib/libDetourCrowd.a;${P}/lib/libDetour.a;${P}/lib/libRecast.a")
sky_web_target(tweeny INCLUDES "${P}/include")

add_library(web_stb STATIC "${WEB_DIR}/StbImages.c")
target_include_directories(web_stb SYSTEM PUBLIC "${P}/include/stb")
sky_web_target(PkgConfig::STB LIBS web_stb)

set(IM "${P}/src/imgui")
add_library(web_imgui STATIC "${IM}/imgui.cpp" "${IM}/imgui_draw.cpp" "${IM}/imgui_tables.cpp"
                             "${IM}/imgui_widgets.cpp" "${IM}/backends/imgui_impl_sdl.cpp"
                             "${IM}/backends/imgui_impl_opengl3.cpp")
target_include_directories(web_imgui SYSTEM PUBLIC "${IM}" "${P}/include/SDL2")
target_compile_options(web_imgui PRIVATE -w)
sky_web_target(PkgConfig::IMGUI LIBS web_imgui)

# CMake knows no whole-archive linking for emscripten; wasm-ld has it as GNU ld does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>"
                                               "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
