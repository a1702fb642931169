# Every library the engine is written on; all are Debian packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
if(SKYGUARD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# Recast/Detour ship no CMake or pkg-config files on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY}
                                       ${RECAST_Recast_LIBRARY})

# tweeny is header-only.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
