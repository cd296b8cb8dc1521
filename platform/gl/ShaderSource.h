#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The one place that writes a shader's #version line. Shaders are written in the part of GLSL that
/// desktop OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2) share; this adds the line, and for ES the default
/// float precision, so the same bodies serve both.
class ShaderSource {
public:
    enum class Stage { Vertex, Fragment };

    /// True when built for OpenGL ES 3.0 (the browser build), false for desktop OpenGL 3.3 core.
    static bool es();
    static std::string compose(Stage stage, std::string_view body);
};

} // namespace platform
