/*
 * Turns a world of game objects into one OpenGL frame. draw sets up the view from a camera, then
 * visit walks the object tree and gathers meshes, sprites, labels and armed fighters into lists.
 * These are drawn in an order that depth and blending rely on: shadow map, opaque meshes, sprites,
 * transparent meshes, trails, glows, particles, then cues and labels. visit and the passes read
 * camera values such as worldPerPixel_, so draw sets those first. Trails, particles, shake and
 * clock carry over between frames.
 */
#include "platform/gl/WorldRenderer.h"

#include "platform/gl/CanvasLayout.h"

#include "engine/components/Animator.h"
#include "engine/components/Camera.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/gl/AnimatorPose.h"
#include "platform/gl/CanvasLayout.h"

#include "engine/physics/Layers.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f)); // towards the sun
constexpr float kFallSeconds = 0.35f;                                  // a fallen fighter tips over this fast
constexpr float kFadeAfterSeconds = 1.5f;                              // then lies this long
constexpr float kFadeSeconds = 1.5f;                                   // and fades out over this

// Null when the component is missing or switched off. Whether the object itself is active is
// checked by the callers.
template <class T> const T* enabled(const engine::GameObject& o) {
    const T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// Scale acts first, then rotation, then translation, so an object is stretched along its own axes.
glm::mat4 localMatrix(const engine::Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

std::uint64_t key(engine::ObjectId id) { return id.packed(); }

} // namespace

// Layers are looked up by name once, then compared for each mesh. The three pointers are borrowed,
// so what they point at must outlive the renderer.
WorldRenderer::WorldRenderer(QuadBatch& batch, TextDrawer& text, TextureCache& textures)
    : batch_(&batch), text_(&text), textures_(&textures), groundLayer_(engine::Layers::fromName("Ground")),
      wallLayer_(engine::Layers::fromName("Wall")) {}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(const engine::World& world, int width, int height) {
    // visit stamps each trail it meets with this number; the end of draw drops trails with an
    // older stamp.
    ++frame_;
    const engine::Camera* camera = nullptr;
    // The first enabled camera on an active object wins.
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        if ((camera = enabled<engine::Camera>(*o))) break;
    }
    const engine::Color background = camera ? camera->backgroundColor : engine::Color(0.08f, 0.1f, 0.14f, 1.0f);
    GLint screen = 0;
    // The target need not be framebuffer 0, so the one bound on entry is remembered for
    // castShadows to restore.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is only the cleared background and the world is not walked.
    if (!camera) return;

    const float time = static_cast<float>(world.time().time());
    const engine::Transform& eye = camera->transform();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // The camera looks along its +Z; OpenGL's eye looks along -Z, hence the flip.
    const glm::mat4 cameraPose = glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
    // A shake moves the picture across the view here and nowhere else: the camera object stays put.
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(-shake_.offset(time), 0.0f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraPose);
    glm::mat4 projection;
    if (camera->orthographic) {
        // The view size spans the interface's reference box (720 canvas units across its shorter side),
        // so the world keeps its scale against the interface whatever the window's shape.
        const float h = std::max(0.01f, camera->orthographicSize);
        const CanvasLayout layout(width, height);
        // With a layout of 1280 x 720 units and a size of 10, half is about 17.8 x 10. In a window
        // 720 pixels high, worldPerPixel_ is then 20 / 720, about 0.028.
        const engine::Vec2 half = layout.size() * (h / CanvasLayout::kShort);
        projection = glm::ortho(-half.x, half.x, -half.y, half.y, -1000.0f, 1000.0f);
        worldPerPixel_ = 2.0f * half.y / static_cast<float>(std::max(1, height));
        viewReach_ = glm::length(half);
        viewHalf_ = half;
    } else {
        viewHalf_ = engine::Vec2(0.0f);
        projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, 0.3f, 1000.0f);
        worldPerPixel_ = 0.02f;
        viewReach_ = 30.0f;
    }
    viewProj_ = projection * view;
    view_ = view;
    screen_ = engine::Vec2(static_cast<float>(width), static_cast<float>(height));
    cameraRight_ = eye.right();
    cameraUp_ = eye.up();
    forward_ = eye.forward();
    eye_ = eye.position();

    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
    labels_.clear();
    armed_.clear();
    cues_.begin();
    // Only roots start a walk; children are reached through their parents, which hand down the
    // matrix and pose.
    for (const auto& o : world.objects())
        if (!o->transform().parent()) visit(*o, glm::mat4(1.0f), Pose{nullptr, 0.0f, time, 1.0f, false});
    // Runs once the whole tree has been seen. The view is already built, so a change to shake_
    // here shows from the next frame at the earliest.
    cues_.finish(key(camera->id()), time, particles_, shake_);
    // Game time, so a pause holds the particles; a long gap (a scene load) moves them one short step only.
    particles_.step(std::clamp(time - particleTime_, 0.0f, 0.1f));
    particleTime_ = time;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // the view's flip turns the winding around; the shapes are closed anyway
    glDisable(GL_BLEND);
    // The ground last, so what lies on the floor hides it before its pixels are shaded, and front to back
    // (an arena's floor before the wider ground under it); the rest in runs of one program and mesh (one
    // draw each), each run front to back.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Ground draws are compared by depth and order alone, so they may form shorter runs than
        // the rest.
        if (a.ground != b.ground) return b.ground;
        if (!a.ground && !sameRun(a, b)) return runOrder(a, b);
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    // Relies on the sort above: castShadows stops at the first ground draw. Only opaque_ is used,
    // so transparent shapes cast no shadow.
    if (shadowsOn_) castShadows(screen, width, height);
    drawMeshes(opaque_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawSprites();
    // Blending needs far shapes painted before near ones, so depth alone decides here, even if
    // that splits runs.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    // Opaque shapes still hide what follows, but blended things no longer write depth and so
    // cannot cut each other out. drawSprites ends with depth writing on, which is why this comes
    // after it.
    glDepthMask(GL_FALSE);
    drawMeshes(transparent_);
    drawTrails(world.time().unscaledTime());
    drawGlows(time);
    drawParticles();
    // Cues and labels show through whatever stands in front of them; among themselves, the later
    // draw is on top.
    glDisable(GL_DEPTH_TEST);
    for (const engine::GameObject* fighter : armed_) drawArmedCue(*fighter, time);
    batch_->flush();
    drawLabels();
    // glClear obeys the depth mask, so writing must be on again before the next frame clears.
    glDepthMask(GL_TRUE);
    // A trail whose object was not visited is forgotten, so it does not streak across from its old
    // place when the object returns.
    for (auto it = trails_.begin(); it != trails_.end();)
        it = it->second.seen == frame_ ? std::next(it) : trails_.erase(it);
    clock_.endFrame();
}

// model places this object in the world and becomes parent one level down. pose holds what the
// ancestors decided, below what this object passes on. An inactive object takes its whole subtree
// out of the frame.
void WorldRenderer::visit(const engine::GameObject& object, const glm::mat4& parent, const Pose& pose) {
    if (!object.activeSelf()) return;
    const float time = pose.time;
    glm::mat4 local = localMatrix(object.transform());
    // Set only when the direct parent has an Animator, since below starts without one. Limbs are
    // therefore looked for one level under the animated object and no deeper, while fade and rim
    // go on down.
    if (pose.animator) {
        // A limb of an animated model swings about its top end (hip or shoulder).
        const auto limb = AnimatorPose::limbNamed(object.name());
        if (limb != AnimatorPose::Limb::None)
            local =
                AnimatorPose::limb(*pose.animator, limb, engine::Vec3(local * glm::vec4(0, 1, 0, 1)), pose.animated) *
                local;
    }
    Pose below{nullptr, 0.0f, time, pose.fade, pose.rimmed};
    if (object.name() == "deadAnim") {
        // A fallen fighter tips over from standing, then fades away.
        const float shown = clock_.shownFor(key(object.id()), time);
        // The object's own transform is the final pose; the extra turn starts at -90 degrees and
        // shrinks to 0, gaining speed. At 0.175 s fall is 0.5, so the turn is -90 * 0.75 = -67.5
        // degrees.
        const float fall = std::clamp(shown / kFallSeconds, 0.0f, 1.0f);
        // One unit below the centre, in the parent's space because the turn is applied after
        // local.
        const engine::Vec3 pivot(local * glm::vec4(0, -1, 0, 1));
        local = glm::translate(glm::mat4(1.0f), pivot) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f * (1.0f - fall * fall)), engine::Vec3(1, 0, 0)) *
                glm::translate(glm::mat4(1.0f), -pivot) * local;
        // At 2.25 s the second factor is 1 - 0.75 / 1.5 = 0.5. From 3 s on it is 0, and the object
        // is skipped with its children.
        below.fade *= 1.0f - std::clamp((shown - kFadeAfterSeconds) / kFadeSeconds, 0.0f, 1.0f);
        if (below.fade <= 0.0f) return;
    }
    glm::mat4 model = parent * local;
    // The cues get the matrix before the animator's movement is added to it.
    cues_.see(object, model);
    if (const auto* animator = object.getComponent<engine::Animator>()) {
        below.animator = animator;
        below.rimmed = true;
        below.animated = clock_.poseTime(key(animator->id()), animator->enabled(), time);
        model = model * AnimatorPose::matrix(*animator, below.animated);
        if (AnimatorPose::stunned(*animator)) {
            // Three stars circling over the head.
            const engine::Vec3 top = engine::Vec3(model * glm::vec4(0, 0, 0, 1)) + engine::Vec3(0, 2.3f, 0);
            for (int i = 0; i < 3; ++i) {
                // The stars stay a third of a turn apart, and 5 radians a second takes them round
                // in about 1.26 s.
                const float a = time * 5.0f + static_cast<float>(i) * 2.0f * kPi / 3.0f;
                const glm::mat4 star = glm::scale(
                    glm::translate(glm::mat4(1.0f), top + engine::Vec3(std::cos(a) * 0.6f, 0, std::sin(a) * 0.6f)),
                    engine::Vec3(0.22f));
                // Goes straight into opaque_ and not through addMesh, so neither fading nor view
                // culling applies to the stars.
                opaque_.push_back({star, engine::Color(1.0f, 0.9f, 0.2f, 1.0f), engine::Primitive::Sphere, 0.0f});
            }
        }
    }
    if (object.tag() == "Enemy") armed_.push_back(&object);

    const engine::Text3D* text = enabled<engine::Text3D>(object);
    if (text) {
        const auto* order = object.getComponent<engine::MeshRenderer>();
        labels_.push_back({model, text, order ? order->sortingOrder : 0});
    }
    // A text's mesh renderer only carries its sorting order; it has no shape of its own.
    const engine::MeshRenderer* mesh = text ? nullptr : enabled<engine::MeshRenderer>(object);
    const engine::SkinnedMeshRenderer* skinned = enabled<engine::SkinnedMeshRenderer>(object);
    const auto addMesh = [&](engine::Primitive primitive, const std::shared_ptr<engine::Material>& material) {
        if (primitive == engine::Primitive::None) return;
        if (outOfView(model)) return;
        engine::Color color = material ? material->color : engine::Color(1.0f);
        // The inherited fade can move a shape between lists: alpha below 0.999 sends it to
        // transparent_, where it is blended and loses its shadow.
        color.a *= pose.fade;
        const engine::Vec3 centre(model[3]);
        // order counts the draws gathered so far. It settles ties in the opaque sort, since
        // std::sort promises no order for equal elements.
        MeshDraw d{model,
                   color,
                   primitive,
                   glm::dot(centre, forward_),
                   object.layer() == groundLayer_,
                   static_cast<std::uint32_t>(opaque_.size() + transparent_.size()),
                   material.get(),
                   object.layer() == wallLayer_ && primitive == engine::Primitive::Box,
                   pose.rimmed,
                   detailOf(model)};
        (color.a < 0.999f ? transparent_ : opaque_).push_back(d);
    };
    if (mesh) addMesh(mesh->mesh, mesh->sharedMaterial);
    if (skinned) addMesh(skinned->mesh, skinned->sharedMaterial);
    if (const auto* sprite = enabled<engine::SpriteRenderer>(object)) sprites_.push_back({model, sprite, model[3].y});
    if (const auto* trail = enabled<engine::TrailRenderer>(object)) {
        Trail& t = trails_[key(trail->id())];
        t.seen = frame_;
        t.color = trail->color;
        // The lower limit keeps drawTrails from dividing by a zero lifetime.
        t.lifetime = std::max(0.05f, trail->time);
        const engine::Vec3 at(model[3]);
        const double now = object.world().time().unscaledTime();
        // A resting object adds no points, so its trail shrinks away; after emitting stops, the
        // old points go on ageing. The times are unscaled and must match the clock passed to
        // drawTrails.
        if (trail->emitting && (t.points.empty() || glm::distance(t.points.back().position, at) > 0.05f))
            t.points.push_back({at, now});
    }
    for (const engine::GameObject* child : object.transform().children()) visit(*child, model, below);
}

bool WorldRenderer::outOfView(const glm::mat4& model) const {
    if (viewHalf_.x <= 0.0f) return false;
    // A shape beside the view still shades the ground in it: its ball (radius 1 before its scale) is
    // given the reach of a wall's shadow as well.
    constexpr float kShadowReach = 2.5f;
    const float radius = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                   glm::length(glm::vec3(model[2]))}) +
                         kShadowReach;
    // In view space the axes match the picture, so the half extents compare directly. A shape of
    // scale 2 has radius 4.5, and with viewHalf_.x at 17.8 it is dropped once its centre is beyond
    // 22.3.
    const glm::vec4 at = view_ * model[3];
    return std::abs(at.x) > viewHalf_.x + radius || std::abs(at.y) > viewHalf_.y + radius;
}

void WorldRenderer::castShadows(GLint screen, int width, int height) {
    // The sun's box is fitted around what the camera sees of the ground and of everything up to a wall's
    // height on it, plus a shadow's length: a denser map, and casters outside it are not drawn at all.
    constexpr float kTallest = 3.0f, kMargin = 2.5f;
    // Distance along the view to the ground plane y = 0: from height 10 with forward_.y at -0.5 it
    // is 20. A nearly level view has no useful crossing, so the eye itself becomes the centre.
    const float along = std::abs(forward_.y) > 1e-3f ? -eye_.y / forward_.y : 0.0f;
    const glm::vec3 centre = eye_ + forward_ * along;
    // The sun's eye stands 60 units from the centre. With the depth range of 1 to 160 used below,
    // the box reaches 59 units towards the sun and 100 away from it.
    const glm::mat4 lightView = glm::lookAt(centre + kSun * 60.0f, centre, glm::vec3(0, 1, 0));
    glm::vec2 lo(-viewReach_), hi(viewReach_);
    // Each corner of the picture is turned back into a ray from the near to the far plane and
    // followed to two heights; the box encloses those eight points as the sun sees them.
    const glm::mat4 unproject = glm::inverse(viewProj_);
    bool fitted = true;
    glm::vec2 fitLo(1e9f), fitHi(-1e9f);
    for (int corner = 0; corner < 4 && fitted; ++corner) {
        const glm::vec2 ndc(corner % 2 ? 1.0f : -1.0f, corner / 2 ? 1.0f : -1.0f);
        const glm::vec4 nearH = unproject * glm::vec4(ndc, -1.0f, 1.0f), farH = unproject * glm::vec4(ndc, 1.0f, 1.0f);
        const glm::vec3 from = glm::vec3(nearH) / nearH.w, ray = glm::vec3(farH) / farH.w - from;
        if (ray.y > -1e-3f) fitted = false; // this corner sees past the horizon: keep the square box
        for (const float y : {0.0f, kTallest}) {
            if (!fitted) break;
            // ray.y is negative here, so the division is defined. From height 10 with ray.y at
            // -40, the ground is met at 0.25 of the ray and kTallest at 0.175.
            const glm::vec3 at = from + ray * ((y - from.y) / ray.y);
            const glm::vec2 inSun(lightView * glm::vec4(at, 1.0f));
            fitLo = glm::min(fitLo, inSun);
            fitHi = glm::max(fitHi, inSun);
        }
    }
    if (fitted) {
        lo = fitLo;
        hi = fitHi;
    }
    lo -= kMargin;
    hi += kMargin;
    // Kept in a member because drawMeshes must look up shadows with the very matrix they were
    // drawn with.
    lightViewProj_ = glm::ortho(lo.x, hi.x, lo.y, hi.y, 1.0f, 160.0f) * lightView;
    shadows_.begin(lightViewProj_);
    // The ground lies under everything, so it is left out of the sun's view: nothing is under it to shade.
    casters_.clear();
    for (const MeshDraw& d : opaque_) {
        if (d.ground) break; // sorted last
        // Each unit shape fits in a ball of radius 1 before its scale.
        const float radius = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                       glm::length(glm::vec3(d.model[2]))});
        const glm::vec2 at(lightView * d.model[3]);
        // A ball that only touches the box is kept, so shapes cut by its edge still cast.
        if (glm::any(glm::lessThan(at + radius, lo)) || glm::any(glm::greaterThan(at - radius, hi))) continue;
        // The depth program reads just the model matrix; the other fields are fillers.
        // casterMeshes_ grows in step with casters_, so one index serves both.
        casters_.push_back({d.model, glm::mat3(1.0f), d.color, glm::vec4(0.0f)});
        casterMeshes_.push_back(d.mesh);
    }
    instances_.upload(casters_);
    for (std::size_t first = 0, end = 0; first < casters_.size(); first = end) {
        // Depth needs neither pattern nor edges, so neighbours with the same mesh merge even where
        // drawMeshes would split them.
        end = first + 1;
        while (end < casters_.size() && casterMeshes_[end] == casterMeshes_[first]) ++end;
        // Coarser round shapes: inside the drawn ones, so a lit surface never shades itself.
        instances_.draw(casterMeshes_[first], first, end - first, PrimitiveGeometry::Detail::Coarse);
    }
    // casters_ is emptied before filling and this list after use; both must start empty or their
    // indices drift apart.
    casterMeshes_.clear();
    shadows_.end(screen, width, height);
}

PrimitiveGeometry::Detail WorldRenderer::detailOf(const glm::mat4& model) const {
    // Below this many pixels of radius the coarse cut strays from the round outline by under half a pixel.
    constexpr float kCoarsePixels = 12.0f;
    // Half the largest scale. With worldPerPixel_ at 0.02 the limit is 0.24, so shapes scaled
    // below 0.48 get the coarse mesh.
    const float radius = 0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
    return radius < kCoarsePixels * worldPerPixel_ ? PrimitiveGeometry::Detail::Coarse
                                                   : PrimitiveGeometry::Detail::Full;
}

// What a single instanced draw must have in common. Matrix, colour and rim are stored per instance
// and may differ.
bool WorldRenderer::sameRun(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.detail == b.detail && a.edged == b.edged && patternOf(a) == patternOf(b);
}

// Has to separate whatever sameRun separates; otherwise unlike draws would count as equal and
// break up runs. std::less gives pointers a total order, which the plain operator does not
// promise.
bool WorldRenderer::runOrder(const MeshDraw& a, const MeshDraw& b) {
    if (a.edged != b.edged) return b.edged;
    if (a.detail != b.detail) return a.detail < b.detail;
    if (patternOf(a) != patternOf(b)) return std::less<>()(patternOf(a), patternOf(b));
    return a.mesh < b.mesh;
}

// Plain materials count as none, so shapes that differ only in plain colour can share a run.
const engine::Material* WorldRenderer::patternOf(const MeshDraw& d) {
    return d.material && d.material->pattern != engine::Pattern::Plain ? d.material : nullptr;
}

// Keeps the order it is given and merges neighbours only, so the far-to-near order of transparent
// shapes survives.
void WorldRenderer::drawMeshes(const std::vector<MeshDraw>& draws) {
    if (draws.empty()) return;
    instanceData_.clear();
    for (const MeshDraw& d : draws) {
        // Column lengths are the box's scale along its axes; zeros go with shapes that are not
        // edged. The fourth component carries the rim flag.
        const glm::vec3 edges = d.edged
                                    ? glm::vec3(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                                glm::length(glm::vec3(d.model[2])))
                                    : glm::vec3(0.0f);
        // Under uneven scale the model matrix would tilt normals off their surface; its inverse
        // transpose keeps them perpendicular.
        instanceData_.push_back(
            {d.model, glm::inverseTranspose(glm::mat3(d.model)), d.color, glm::vec4(edges, d.rimmed ? 1.0f : 0.0f)});
    }
    // Replaces the casters that castShadows uploaded, and first below counts into this new data.
    instances_.upload(instanceData_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    for (std::size_t first = 0, end = 0; first < draws.size(); first = end) {
        end = first + 1;
        while (end < draws.size() && sameRun(draws[end], draws[first])) ++end;
        const MeshDraw& d = draws[first];
        const engine::Material* pattern = patternOf(d);
        const LitPrograms::Uniforms& at =
            lit_.use({pattern ? pattern->pattern : engine::Pattern::Plain, d.edged, shadowsOn_});
        // Uniform values belong to a program, and a run may switch to another one, so they are set
        // for each run.
        glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
        glUniform3fv(at.light, 1, glm::value_ptr(kSun));
        glUniform3fv(at.toEye, 1, glm::value_ptr(-forward_));
        glUniformMatrix4fv(at.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        if (pattern) {
            glUniform3fv(at.patternColor, 1, glm::value_ptr(glm::vec3(pattern->patternColor)));
            glUniform1f(at.patternSize, pattern->patternSize);
        }
        instances_.draw(d.mesh, first, end - first, d.detail);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void WorldRenderer::drawSprites() {
    // Sorting order decides first, then lower sprites go under higher ones; remaining ties keep
    // the order of the visit.
    std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.height < b.height;
    });
    // Sprites on the same floor would otherwise hide each other through depth instead of blending.
    glDepthMask(GL_FALSE);
    // Sprites lie on the floor under fighters: pulled towards the eye so the floor does not hide them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -8.0f);
    batch_->begin(viewProj_);
    for (const SpriteDraw& s : sprites_) {
        const engine::Vec2 h = s.sprite->size * 0.5f;
        const engine::Vec3 corners[4] = {
            engine::Vec3(s.model * glm::vec4(-h.x, 0, -h.y, 1)), engine::Vec3(s.model * glm::vec4(h.x, 0, -h.y, 1)),
            engine::Vec3(s.model * glm::vec4(h.x, 0, h.y, 1)), engine::Vec3(s.model * glm::vec4(-h.x, 0, h.y, 1))};
        batch_->texture(textures_->get(s.sprite->sprite));
        batch_->quad(corners, {0, 0}, {1, 1}, s.sprite->color);
    }
    // The gathered quads must be drawn while the offset and the depth mask still apply, so this
    // comes before both are restored.
    batch_->flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::drawTrails(double now) {
    batch_->begin(viewProj_);
    batch_->texture(textures_->white());
    for (auto& [id, trail] : trails_) {
        while (!trail.points.empty() && now - trail.points.front().time > trail.lifetime) trail.points.pop_front();
        for (std::size_t i = 1; i < trail.points.size(); ++i) {
            const TrailPoint& a = trail.points[i - 1];
            const TrailPoint& b = trail.points[i];
            const engine::Vec3 along = b.position - a.position;
            // Points this close give no usable direction to normalise.
            if (glm::length(along) < 1e-4f) continue;
            // A flat ribbon on the ground plane, narrowing and fading with age.
            const engine::Vec3 side = glm::normalize(glm::cross(along, engine::Vec3(0, 1, 0)));
            const float lifetime = trail.lifetime; // a structured binding cannot be captured by clang 14
            const auto fade = [&](const TrailPoint& p) {
                return std::clamp(1.0f - static_cast<float>(now - p.time) / lifetime, 0.0f, 1.0f);
            };
            // At half its lifetime a point has fade 0.5: the ribbon reaches 0.175 to each side and
            // the colour's alpha is multiplied by 0.4.
            const float fa = fade(a), fb = fade(b);
            const engine::Vec3 lift(0, 0.3f, 0);
            engine::Color ca = trail.color, cb = trail.color;
            ca.a *= fa * 0.8f;
            cb.a *= fb * 0.8f;
            const QuadBatch::Vertex v0{a.position + lift - side * (0.35f * fa), {0, 0}, ca},
                v1{a.position + lift + side * (0.35f * fa), {0, 0}, ca},
                v2{b.position + lift + side * (0.35f * fb), {0, 0}, cb},
                v3{b.position + lift - side * (0.35f * fb), {0, 0}, cb};
            batch_->triangle(v0, v1, v2);
            batch_->triangle(v0, v2, v3);
        }
    }
    batch_->flush();
}

void WorldRenderer::drawGlows(float time) {
    if (cues_.glows().empty()) return;
    // Looked up once and shared with drawParticles, whichever runs first.
    if (!glowTexture_) glowTexture_ = textures_->get("glow");
    // Added light, so the shield brightens what lies behind it; it breathes a little.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    batch_->begin(viewProj_);
    batch_->texture(glowTexture_);
    // The alpha swings between 0.35 and 0.65.
    const engine::Color color(0.35f, 0.85f, 1.0f, 0.5f + 0.15f * std::sin(time * 6.0f));
    for (const EffectCues::Glow& g : cues_.glows()) {
        const float h = g.radius * 1.7f;
        // Built from the camera's axes, so the quad faces the viewer from any angle.
        const engine::Vec3 r = cameraRight_ * h, u = cameraUp_ * h;
        const engine::Vec3 corners[4] = {g.centre - r - u, g.centre + r - u, g.centre + r + u, g.centre - r + u};
        batch_->quad(corners, {0, 0}, {1, 1}, color);
    }
    batch_->flush();
    // Particles come next and need ordinary blending again.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void WorldRenderer::drawParticles() {
    if (particles_.live() == 0) return;
    if (!glowTexture_) glowTexture_ = textures_->get("glow");
    batch_->begin(viewProj_);
    batch_->texture(glowTexture_);
    for (const ParticlePool::Particle& p : particles_) {
        const float h = 0.5f * p.size();
        const engine::Vec3 r = cameraRight_ * h, u = cameraUp_ * h;
        const engine::Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                         p.position - r + u};
        batch_->quad(corners, {0, 0}, {1, 1}, engine::Color(engine::Vec3(p.color), p.alpha()));
    }
    batch_->flush();
}

void WorldRenderer::drawArmedCue(const engine::GameObject& fighter, float time) {
    const engine::Vec3 at = fighter.transform().position() + engine::Vec3(0, 0.08f, 0);
    batch_->begin(viewProj_);
    batch_->texture(textures_->white());
    // A ring of dashes, black under white, turning slowly: readable on any floor and in any colour vision.
    constexpr int kDashes = 14;
    const auto arcQuad = [&](float a0, float a1, float inner, float outer, const engine::Color& c) {
        const auto p = [&](float a, float r) { return at + engine::Vec3(std::cos(a) * r, 0, std::sin(a) * r); };
        const QuadBatch::Vertex v0{p(a0, inner), {0, 0}, c}, v1{p(a0, outer), {0, 0}, c}, v2{p(a1, outer), {0, 0}, c},
            v3{p(a1, inner), {0, 0}, c};
        batch_->triangle(v0, v1, v2);
        batch_->triangle(v0, v2, v3);
    };
    for (int i = 0; i < kDashes; ++i) {
        // A dash and its gap take 2 * pi / 14, about 0.449 radians, of which the dash covers 60
        // percent, about 0.269. The ring turns 1.5 radians a second.
        const float a0 = time * 1.5f + static_cast<float>(i) * 2.0f * kPi / kDashes;
        const float a1 = a0 + 0.6f * 2.0f * kPi / kDashes;
        // Wider and longer than the white dash on all sides, and drawn first: with the depth test
        // off, order alone keeps it underneath as a border.
        arcQuad(a0 - 0.03f, a1 + 0.03f, 1.02f, 1.38f, engine::Color(0, 0, 0, 0.9f));
        arcQuad(a0, a1, 1.08f, 1.32f, engine::Color(1, 1, 1, 1));
    }
    // A blade beside the head (the name label sits above it): a white diamond with a black edge, facing
    // the camera.
    const engine::Vec3 top = fighter.transform().position() + engine::Vec3(0, 1.5f, 0) + cameraRight_ * 1.7f;
    // The tip is h above top and the hilt 0.35 h below it, with a total width of w, so the shape
    // is longer upwards.
    const auto blade = [&](float w, float h, const engine::Color& c) {
        const engine::Vec3 u = cameraUp_ * h, r = cameraRight_ * w;
        const QuadBatch::Vertex tip{top + u, {0, 0}, c}, left{top - r * 0.5f, {0, 0}, c},
            right{top + r * 0.5f, {0, 0}, c}, hilt{top - u * 0.35f, {0, 0}, c};
        batch_->triangle(left, right, tip);
        batch_->triangle(left, hilt, right);
    };
    blade(0.75f, 1.0f, engine::Color(0, 0, 0, 1));
    blade(0.5f, 0.8f, engine::Color(1, 1, 1, 1));
    batch_->flush();
}

void WorldRenderer::drawLabels() {
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const LabelDraw& a, const LabelDraw& b) { return a.order < b.order; });
    for (LabelDraw& l : labels_) {
        // The length of the matrix's y column brings the object's scale into the line height.
        l.lineWorld = l.text->characterSize * glm::length(engine::Vec3(l.model[1]));
        l.pixels = std::clamp(static_cast<int>(std::lround(l.lineWorld / worldPerPixel_ / 1.2f)), 6, 128);
    }
    // Needs the pixel sizes just worked out, and sets the alpha used below.
    fadeCrowdedLabels();
    batch_->begin(viewProj_);
    for (const LabelDraw& l : labels_) {
        const float unitsPerPixel = l.lineWorld / (1.2f * static_cast<float>(l.pixels));
        const engine::Vec3 centre(l.model[3]);
        if (l.text->outline.a > 0.0f) {
            // A rim of the text drawn eight times around it, a tenth of the line's size out.
            engine::Color rim = l.text->outline;
            rim.a *= l.alpha;
            // Never less than one raster pixel, so small text keeps a visible rim. At size 25 it
            // is 2.5 pixels.
            const float step = std::max(1.0f, static_cast<float>(l.pixels) * 0.1f) * unitsPerPixel;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    const engine::Vec3 shift =
                        (cameraRight_ * static_cast<float>(dx) + cameraUp_ * static_cast<float>(dy)) * step;
                    text_->draw(*batch_, l.text->text, l.pixels,
                                {centre + shift, cameraRight_, cameraUp_, unitsPerPixel}, rim);
                }
        }
        // Drawn after its rim so that the letters lie on top of it.
        engine::Color color = l.text->color;
        color.a *= l.alpha;
        text_->draw(*batch_, l.text->text, l.pixels, {centre, cameraRight_, cameraUp_, unitsPerPixel}, color);
    }
    batch_->flush();
}

void WorldRenderer::fadeCrowdedLabels() {
    crowd_.clear();
    crowdBoxes_.clear();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        LabelDraw& l = labels_[i];
        // Labels that skip the crowd test below stay fully visible, so this is set before any of
        // the exits.
        l.alpha = 1.0f;
        if (!l.text->fadeInCrowd || l.text->text.empty()) continue;
        const glm::vec4 clip = viewProj_ * glm::vec4(engine::Vec3(l.model[3]), 1.0f);
        // A label at or behind the eye has no place on the screen, and dividing by its w would
        // mirror or break the position.
        if (clip.w <= 0.0f) continue;
        const engine::Vec2 ndc = engine::Vec2(clip) / clip.w;
        // Maps -1..1 to pixels: 0, 0 lands at 640, 360 on a 1280 x 720 screen.
        const engine::Vec2 at = (ndc * 0.5f + 0.5f) * screen_;
        crowd_.push_back(i);
        crowdBoxes_.push_back({at, text_->measure(l.text->text, l.pixels)});
    }
    const std::vector<float>& alpha = labelFade_.fade(crowdBoxes_, screen_);
    // crowd_ holds the label index for each box, so the k-th alpha returns to the label that gave
    // the k-th box.
    for (std::size_t k = 0; k < crowd_.size(); ++k) labels_[crowd_[k]].alpha = alpha[k];
}

} // namespace platform
