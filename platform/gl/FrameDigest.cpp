/*
 * Folds what is about to be drawn into a running 64-bit hash, so that two frames can be compared
 * by one number. begin() must come first because it resets the hash and the animation flag;
 * world(), canvas() and the public add() overloads then mix in their values, and value() can be
 * read once they are done. The hash depends on order, so the same inputs must be added in the same
 * sequence to give the same number.
 */
#include "platform/gl/FrameDigest.h"

#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Camera.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/Material.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/components/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/gl/CanvasElements.h"

namespace platform {

namespace {

constexpr std::uint64_t kOffset = 1469598103934665603ull; // FNV-1a
constexpr std::uint64_t kPrime = 1099511628211ull;

// Null both when the component is missing and when it is disabled, so switching one off changes
// the digest like removing it.
template <class T> const T* shown(const engine::GameObject& o) {
    const T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

} // namespace

void FrameDigest::begin(int width, int height) {
    hash_ = kOffset;
    animates_ = false;
    add(static_cast<double>(width));
    add(static_cast<double>(height));
}

// Each byte is xored in, then the product wraps modulo 2^64; a size of zero leaves the hash as it
// was.
void FrameDigest::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
}

// The length goes in first so that neighbouring texts cannot run together: "ab" then "c" differs
// from "a" then "bc".
void FrameDigest::add(std::string_view text) {
    add(static_cast<double>(text.size()));
    bytes(text.data(), text.size());
}

// Compares by bytes, not by value: 0.0 and -0.0 give different digests.
void FrameDigest::add(double number) { bytes(&number, sizeof number); }

// Only the address is mixed in, so a change inside the object pointed at has to be added
// separately.
void FrameDigest::add(const void* pointer) { bytes(&pointer, sizeof pointer); }

void FrameDigest::add(engine::Vec3 v) { bytes(&v, sizeof v); }

void FrameDigest::add(const engine::Quat& q) { bytes(&q, sizeof q); }

void FrameDigest::add(const engine::Color& c) { bytes(&c, sizeof c); }

void FrameDigest::world(const engine::World& world) {
    for (const auto& owned : world.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.activeInHierarchy()) continue;
        // Tested before the early exit below, so an object with nothing but a trail still sets the
        // flag.
        if (shown<engine::Animator>(o) || shown<engine::TrailRenderer>(o)) animates_ = true;
        const auto* mesh = shown<engine::MeshRenderer>(o);
        const auto* skinned = shown<engine::SkinnedMeshRenderer>(o);
        const auto* sprite = shown<engine::SpriteRenderer>(o);
        const auto* text = shown<engine::Text3D>(o);
        const auto* camera = shown<engine::Camera>(o);
        if (!mesh && !skinned && !sprite && !text && !camera) continue;
        // The object's identity keeps two objects of equal look and place apart.
        add(&o);
        add(o.transform().position());
        add(o.transform().rotation());
        add(o.transform().lossyScale());
        if (mesh) {
            add(static_cast<double>(mesh->mesh));
            if (mesh->sharedMaterial) add(mesh->sharedMaterial->color);
        }
        if (skinned && skinned->sharedMaterial) add(skinned->sharedMaterial->color);
        if (sprite) {
            add(sprite->sprite);
            add(sprite->color);
            // Widened to three components to go through the Vec3 overload, as the canvas sizes do.
            add(engine::Vec3(sprite->size, 0.0f));
        }
        if (text) {
            add(text->text);
            add(text->color);
        }
        if (camera) {
            add(static_cast<double>(camera->orthographicSize));
            add(camera->backgroundColor);
        }
    }
}

void FrameDigest::canvas(const CanvasElements& elements, const CanvasRenderer::Interaction& interaction) {
    for (const CanvasElement& e : elements.elements()) {
        add(e.object);
        add(engine::Vec3(e.centre, 0.0f));
        add(engine::Vec3(e.scale, 0.0f));
        if (e.image) {
            add(e.image->sprite);
            add(e.image->color);
            add(engine::Vec3(e.image->size, 0.0f));
        }
        if (e.label) {
            add(e.label->text);
            add(e.label->color);
            add(static_cast<double>(e.label->fontSize));
        }
        if (e.button) add(e.button->interactable ? 1.0 : 0.0);
        if (e.field) add(e.field->text);
    }
    add(interaction.pressed);
    add(interaction.focused);
    add(interaction.editing);
    // Edit state counts only while editing, so a leftover text or caret phase cannot change the
    // digest at other times. While editing, each flip of caretOn does change it.
    if (interaction.editing) {
        add(interaction.editText);
        add(interaction.composition);
        add(interaction.editSelected ? 1.0 : 0.0);
        add(interaction.caretOn ? 1.0 : 0.0);
    }
}

} // namespace platform
