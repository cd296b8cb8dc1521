/*
 * Puts the version line, and on ES a default float precision, in front of a shader body.
 */
#include "platform/gl/ShaderSource.h"

namespace platform {

bool ShaderSource::es() {
#if defined(__EMSCRIPTEN__) || defined(DASH_GLES)
    return true;
#else
    return false;
#endif
}

std::string ShaderSource::compose(Stage stage, std::string_view body) {
    // GLSL wants #version before any other statement, so it goes first.
    std::string text = es() ? "#version 300 es\n" : "#version 330 core\n";
    if (es()) text += stage == Stage::Fragment ? "precision mediump float;\n" : "precision highp float;\n";
    text += body;
    return text;
}

} // namespace platform
