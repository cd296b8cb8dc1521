# The browser page: dash-arena.html with its .js, .wasm and .data (the content and fonts packed), written
# into the build folder's web/. scripts/web-build.sh builds it; scripts/web-serve.sh serves it.
set(web_out "${CMAKE_BINARY_DIR}/web")
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/*.cpp" "${CMAKE_SOURCE_DIR}/bridge/*.cpp"
     "${CMAKE_SOURCE_DIR}/fighter/*.cpp" "${CMAKE_SOURCE_DIR}/match/*.cpp" "${CMAKE_SOURCE_DIR}/menu/*.cpp"
     "${CMAKE_SOURCE_DIR}/presentation/*.cpp" "${CMAKE_SOURCE_DIR}/platform/*.cpp")
add_custom_command(
  OUTPUT "${web_fonts}/latin.ttf" "${web_fonts}/chinese.otf" "${web_fonts}/maths.ttf"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web-fonts.py" "${CMAKE_SOURCE_DIR}" "${web_fonts}"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts.py" ${web_content} ${web_texts}
  COMMENT "Fonts for the page, the Chinese face cut to the characters the game shows")
# The fallback lies beside the page, fetched only when a typed text needs it (platform/web/PackedFontFiles).
add_custom_command(
  OUTPUT "${web_out}/fonts/fallback.otf"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web-fonts.py" --fallback "${web_out}/fonts/fallback.otf"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts.py"
  COMMENT "The fallback font the page fetches when a typed text needs it")
add_custom_target(dash_web_fonts DEPENDS "${web_fonts}/latin.ttf" "${web_fonts}/chinese.otf" "${web_fonts}/maths.ttf"
                                         "${web_out}/fonts/fallback.otf")

set(web_page_files "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/page.js")
add_executable(dash-arena app/BrowserMain.cpp)
dash_target_defaults(dash-arena)
target_link_libraries(dash-arena PRIVATE dash_app)
add_dependencies(dash-arena dash_web_fonts)
set_target_properties(dash-arena PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${web_out}"
                                            LINK_DEPENDS "${web_page_files};${web_content}")
target_link_options(dash-arena PRIVATE
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${web_fonts}@/fonts"
  -lidbfs.js
  -sFETCH=1
  # SDL's audio starts the page's sound on the first touch or key through helpers of emscripten's, named in
  # a file since their names begin with a dollar sign.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-helpers.json"
  -sENVIRONMENT=web
  # Debian's emscripten 3.1.6 calls its HTML minifier with a malformed command line.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sEXPORTED_FUNCTIONS=_main,_dash_hook,_dash_typed_text,_dash_typed_key)
