/*
 * Fills the global type registry with the engine's component classes: the drawing, interface,
 * sound and animation components, then the physics ones. Looking up a component by name, as the
 * binding reader does, depends on these entries.
 */
#include "engine/components/EngineTypes.h"

#include "engine/components/Animation.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Camera.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/components/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Run this before reading content that names these components: the binding reader, for one, throws
// on a component the registry does not find. A new engine component needs its own line here.
void registerEngineTypes() {
    auto& r = TypeRegistry::global();
    r.ensure<Animation>();
    r.ensure<Animator>();
    r.ensure<AudioSource>();
    r.ensure<Button>();
    r.ensure<Camera>();
    r.ensure<Image>();
    r.ensure<InputField>();
    r.ensure<MeshRenderer>();
    r.ensure<SkinnedMeshRenderer>();
    r.ensure<SpriteRenderer>();
    r.ensure<Text3D>();
    r.ensure<TextLabel>();
    r.ensure<TrailRenderer>();
    r.ensure<Rigidbody>();
    r.ensure<Collider>();
    r.ensure<BoxCollider>();
    r.ensure<CapsuleCollider>();
    r.ensure<SphereCollider>();
}

} // namespace engine
