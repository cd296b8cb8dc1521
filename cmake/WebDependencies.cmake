# The browser build's libraries under the names the desktop build finds them by: Bullet, SDL2, SQLite,
# FreeType and HarfBuzz as built for WebAssembly by scripts/web-deps.sh (its folder is DASH_WEB_DEPS), the
# header-only glm, nlohmann-json, CLI11 and stb from the system's include folder.
set(DASH_WEB_DEPS "$ENV{DASH_WEB_DEPS}" CACHE PATH "The folder scripts/web-deps.sh built the libraries into")
if(NOT EXISTS "${DASH_WEB_DEPS}/done")
  message(FATAL_ERROR "DASH_WEB_DEPS (\"${DASH_WEB_DEPS}\") holds no built libraries: run scripts/web-deps.sh and "
                      "pass the folder it prints (scripts/web-build.sh does both)")
endif()
set(web_prefix "${DASH_WEB_DEPS}/prefix")

# The game throws and catches: exceptions on for everything compiled here.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The system's header-only libraries, seen through a folder of their own: the whole of /usr/include would
# shadow the WebAssembly C library.
set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(MAKE_DIRECTORY "${web_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

function(dash_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(dirs)
  foreach(dir ${arg_INCLUDE})
    list(APPEND dirs "${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs "${web_prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${arg_OPTIONS}")
endfunction()

dash_web_library(glm::glm INCLUDE "${web_headers}")
dash_web_library(nlohmann_json::nlohmann_json INCLUDE "${web_headers}")
dash_web_library(CLI11::CLI11 INCLUDE "${web_headers}")
dash_web_library(SQLite::SQLite3 INCLUDE "${web_prefix}/include" LIBS sqlite3)
dash_web_library(PkgConfig::BULLET INCLUDE "${web_prefix}/include/bullet"
                 LIBS BulletDynamics BulletCollision LinearMath)
dash_web_library(PkgConfig::SDL INCLUDE "${web_prefix}/include/SDL2" LIBS SDL2 OPTIONS -sMAX_WEBGL_VERSION=2
                 -sMIN_WEBGL_VERSION=2)
dash_web_library(PkgConfig::WINDOW INCLUDE "${web_prefix}/include/freetype2" "${web_prefix}/include/harfbuzz"
                 LIBS harfbuzz freetype)

# stb's image reader and writer, compiled here (the desktop links Debian's libstb).
add_library(dash_stb STATIC "${CMAKE_SOURCE_DIR}/cmake/stb.c")
target_include_directories(dash_stb SYSTEM PUBLIC "${web_headers}/stb")
set(STB_LIBRARY dash_stb)
set(STB_INCLUDE_DIR "${web_headers}/stb")
