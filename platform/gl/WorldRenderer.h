#pragma once

#include "engine/components/Primitive.h"
#include "engine/core/Math.h"
#include "platform/gl/CameraShake.h"
#include "platform/gl/EffectCues.h"
#include "platform/gl/LabelFade.h"
#include "platform/gl/LitPrograms.h"
#include "platform/gl/MeshInstances.h"
#include "platform/gl/ParticlePool.h"
#include "platform/gl/PoseClock.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/ShadowMap.h"
#include "platform/gl/TextDrawer.h"
#include "platform/gl/TextureCache.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {
struct Material;
class GameObject;
class SpriteRenderer;
class Text3D;
class TrailRenderer;
class World;
class Animator;
} // namespace engine

namespace platform {

/// Draws a world's scene from its main camera (the first active, enabled Camera): lit primitives,
/// flat sprites, dash trails, camera-facing 3D texts, the poses of animation controllers, and a
/// colour-free cue on armed fighters (tag "Enemy"): a dashed black-and-white circle around them and a
/// blade over their heads; and its own effects of what happened (bursts, sparks, dust, a shield's glow, a
/// shake of the picture), found by `EffectCues`, none of them a scene object.
class WorldRenderer {
public:
    WorldRenderer(QuadBatch& batch, TextDrawer& text, TextureCache& textures);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Draws into the current framebuffer of `width` x `height` pixels. Without a camera it only clears.
    void draw(const engine::World& world, int width, int height);
    /// Sun shadows on (the default) or off; the draw benchmark times both.
    void setShadows(bool on) { shadowsOn_ = on; }

private:
    struct MeshDraw {
        glm::mat4 model;
        engine::Color color;
        engine::Primitive mesh;
        float depth;
        bool ground = false;                        ///< on the "Ground" layer: takes shadows, casts none
        std::uint32_t order = 0;                    ///< in the visit, so equal draws keep one order from frame to frame
        const engine::Material* material = nullptr; ///< its pattern, when it has one
        bool edged = false;                         ///< a wall's box: a lighter top and dark rims
        bool rimmed = false;                        ///< a part of a fighter's model: a light outline
        PrimitiveGeometry::Detail detail = PrimitiveGeometry::Detail::Full; ///< small on screen: coarse
    };
    struct SpriteDraw {
        glm::mat4 model;
        const engine::SpriteRenderer* sprite;
        float height;
    };
    struct LabelDraw {
        glm::mat4 model;
        const engine::Text3D* text;
        int order;
        float lineWorld = 0.0f;
        int pixels = 0;
        float alpha = 1.0f;
    };
    struct TrailPoint {
        engine::Vec3 position;
        double time;
    };
    struct Trail {
        std::deque<TrailPoint> points;
        engine::Color color;
        float lifetime = 0.3f;
        std::int64_t seen = 0;
    };

    /// What a parent hands down to its children while visiting: the animation controller whose limbs they
    /// may be (only for its object's direct children), the pose time, and the fade of a fading model.
    struct Pose {
        const engine::Animator* animator;
        float animated;
        float time;
        float fade;
        bool rimmed; ///< below a model's animation controller: a fighter's parts
    };

    void visit(const engine::GameObject& object, const glm::mat4& parent, const Pose& pose);
    /// True for a shape of this model matrix that lies wholly beside an orthographic view, out of reach of
    /// casting a shadow into it: it is not drawn.
    bool outOfView(const glm::mat4& model) const;
    /// Renders the opaque shapes' depth from the sun, then rebinds `screen`.
    void castShadows(GLint screen, int width, int height);
    /// Draws `draws` in runs of one program and mesh, one instanced draw a run.
    void drawMeshes(const std::vector<MeshDraw>& draws);
    /// How finely a shape of this model matrix is cut: coarse when it is small on the screen.
    PrimitiveGeometry::Detail detailOf(const glm::mat4& model) const;
    static bool sameRun(const MeshDraw& a, const MeshDraw& b);
    /// The order of runs among the opaque shapes: plain before walls, then by pattern and mesh.
    static bool runOrder(const MeshDraw& a, const MeshDraw& b);
    /// The draw's material when it lays a pattern, else null (plain shapes share a run whatever their colour).
    static const engine::Material* patternOf(const MeshDraw& d);
    void drawSprites();
    void drawTrails(double now);
    void drawGlows(float time);
    void drawParticles();
    void drawArmedCue(const engine::GameObject& fighter, float time);
    void drawLabels();
    void fadeCrowdedLabels();

    QuadBatch* batch_;
    TextDrawer* text_;
    TextureCache* textures_;
    LitPrograms lit_;
    MeshInstances instances_;
    std::vector<MeshInstances::Instance> instanceData_, casters_;
    std::vector<engine::Primitive> casterMeshes_; ///< each caster's mesh, beside `casters_`
    ShadowMap shadows_;
    bool shadowsOn_ = true;
    int groundLayer_, wallLayer_;

    glm::mat4 viewProj_{1.0f};
    engine::Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, forward_{0, 0, 1};
    engine::Vec3 eye_{0, 0, 0};
    float worldPerPixel_ = 0.02f;
    float viewReach_ = 30.0f; // from the view's centre to its farthest corner, in world units
    glm::mat4 view_{1.0f};
    /// Half the orthographic view's size; zero for a perspective camera, which culls nothing.
    engine::Vec2 viewHalf_{0.0f};
    glm::mat4 lightViewProj_{1.0f};
    std::int64_t frame_ = 0;
    std::vector<MeshDraw> opaque_, transparent_;
    std::vector<SpriteDraw> sprites_;
    std::vector<LabelDraw> labels_;
    std::vector<LabelFade::Box> crowdBoxes_;
    std::vector<std::size_t> crowd_;
    LabelFade labelFade_;
    engine::Vec2 screen_{1, 1};
    std::vector<const engine::GameObject*> armed_;
    std::unordered_map<std::uint64_t, Trail> trails_;
    PoseClock clock_;
    EffectCues cues_;
    ParticlePool particles_;
    CameraShake shake_;
    float particleTime_ = 0.0f; // the game time the particles were last moved to
    GLuint glowTexture_ = 0;
};

} // namespace platform
