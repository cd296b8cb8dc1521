/*
 * Builds the small arena the fighter tests play in, from code instead of content files. The
 * constructor sets up a world with real physics but scripted input, recorded audio and settings in
 * memory, then a floor, the sound objects and the templates for fighters, hats, guns and effects.
 * A test adds the manager, spawns fighters as copies of the template, runs a frame and then starts
 * their play. The world owns all of these objects; the pointers handed out or kept here only refer
 * to them.
 */
#include "FighterScene.h"

#include "engine/components/Animation.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Camera.h"
#include "engine/components/EngineTypes.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "engine/components/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "fighter/CameraMovement.h"
#include "fighter/FighterTypes.h"
#include "fighter/NameMoveToHero.h"
#include "fighter/RefreshKiller.h"
#include "fighter/RefreshSlash.h"
#include "match/GameManager.h"
#include "match/MatchTypes.h"
#include "match/SceneContract.h"
#include "platform/bullet/BulletPhysics.h"
#include "presentation/PresentationTypes.h"

#include <memory>

namespace testing_support {

// Called while world_ is being initialised, so the pointers set here must belong to members that
// are not initialised after world_, or their values would be lost.
engine::Services FighterScene::services() {
    // Runs again for each scene built in the same process, so registering the types must bear
    // being repeated.
    engine::registerEngineTypes();
    registerFighterTypes();
    registerMatchTypes();
    registerPresentationTypes();
    engine::Services s;
    s.physics = std::make_unique<platform::BulletPhysics>();
    auto inputDouble = std::make_unique<platform::ScriptedInput>();
    // The plain pointer is taken before the move, because afterwards the local owner is empty. It
    // stays valid as long as the world keeps its services.
    input = inputDouble.get();
    s.input = std::move(inputDouble);
    auto audioDouble = std::make_unique<platform::RecordingAudio>();
    audio = audioDouble.get();
    s.audio = std::move(audioDouble);
    auto settingsDouble = std::make_unique<engine::MemorySettingsStore>();
    settings = settingsDouble.get();
    s.settings = std::move(settingsDouble);
    return s;
}

namespace {

// One object with an audio source is made for each name, so a sound shows up in the record under
// the name of its object.
const char* const kSounds[] = {
    contract::sound::s_steps,   contract::sound::s_slide,    contract::sound::s_getSword, contract::sound::s_gunreload,
    contract::sound::s_flame,   contract::sound::s_chainsaw, contract::sound::s_speedUp,  contract::sound::s_iOther,
    contract::sound::s_iShield, contract::sound::s_kill,     contract::sound::s_shotgun,  contract::sound::s_kickHit,
    contract::sound::s_death,
};

} // namespace

FighterScene::FighterScene(std::uint64_t seed) : world_(services(), seed) {
    world_.log().setEcho(false);
    // The physics step is as long as a frame of run(), so a test can count physics steps in
    // frames.
    world_.time().setFixedDeltaTime(kStep);

    engine::GameObject* floor = world_.createObject("Floor");
    // Centred on the origin, so its top is at y 0.5. A fighter's capsule is 2 high and therefore
    // stands with its centre at 1.5.
    floor->addComponent<engine::BoxCollider>()->size = engine::Vec3(60, 1, 60);
    for (const char* name : kSounds) {
        auto* source = world_.createObject(name)->addComponent<engine::AudioSource>();
        // The steps go on until they are stopped; the other sounds play through once.
        source->loop = std::string(name) == contract::sound::s_steps;
    }
    // Must come before addManager, which puts this template in the manager's list of skins.
    fighterTemplate_ = makeFighterTemplate();
    for (int i = 0; i < 2; ++i) hats.push_back(prototype("Hat" + std::to_string(i)));
    // Gun models as a fighter holds them scaled down: a trigger of one unit, one unit ahead of the hand.
    const float heldScale[] = {1.0f, 0.008f, 0.005f, 0.008f};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* gun = prototype("Gun" + std::to_string(i));
        auto* trigger = gun->addComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Dividing by the scale cancels it once the gun is held: for 0.008 the size is 125, and
        // 125 * 0.008 is one unit again. The centre is treated the same way.
        trigger->size = engine::Vec3(1.0f / heldScale[i]);
        trigger->center = engine::Vec3(0, 0, 1.0f / heldScale[i]);
        guns.push_back(gun);
    }
    for (int i = 0; i < 3; ++i) effects.push_back(prototype("Effect" + std::to_string(i)));
}

engine::GameObject* FighterScene::prototype(const std::string& name, engine::GameObject* parent) {
    return world_.createPrototype(name, parent);
}

engine::GameObject* FighterScene::makeFighterTemplate() {
    engine::GameObject* root = prototype("Fighter");
    root->setTag(contract::tag::Player);
    auto* record = root->addComponent<Controll>();
    record->attackDelay = kAttackDelay;
    record->attackMoveMax = kAttackMoveMax;
    auto* body = root->addComponent<engine::Rigidbody>();
    body->drag = 8.0f;
    // Contacts cannot tip or spin the body, so it stays upright and turns only when code turns it.
    body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
    auto* capsule = root->addComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;

    engine::GameObject* skin = prototype(contract::fighter::skin, root);
    skin->addComponent<engine::Animator>();
    // The knife hangs at the end of skin, rig and hand, so it is hidden together with the skin
    // when the fighter dies.
    engine::GameObject* rig = prototype("rig", skin);
    engine::GameObject* hand = prototype("hand", rig);
    hand->transform().setLocalPosition(engine::Vec3(0.3f, 0.2f, 0.2f));
    engine::GameObject* knife = prototype("knife", hand);
    knife->addComponent<engine::Animation>()->clip = "slash";
    record->weapon = knife;
    // Has no parent, so unlike the parts around it the jetpack is not in a fighter until something
    // puts it there.
    record->jetpackPlayer = prototype("Jetpack");

    // From here on, the children take their names from the scene contract, and a renamed child
    // would no longer be found under the name the game uses. Those without components only need to
    // exist, to be switched on and off.
    prototype(contract::fighter::deadAnim, root);
    prototype(contract::fighter::texture, root);
    prototype(contract::fighter::downCircle, root)->addComponent<engine::SpriteRenderer>();
    prototype(contract::fighter::effect_speed, root);
    prototype(contract::fighter::effect_slash, root)->addComponent<engine::TrailRenderer>();
    prototype(contract::fighter::wayCircle, root);
    engine::GameObject* label = prototype(contract::fighter::playerName, root);
    label->addComponent<NameMoveToHero>();
    prototype("text", label)->addComponent<engine::Text3D>();
    prototype("shadow", label)->addComponent<engine::Text3D>();
    // The component sits on the bar inside the holder, so switching off the holder hides the bar
    // and stops it as well.
    engine::GameObject* slashHolder = prototype(contract::fighter::RefreshSlash, root);
    prototype("bar", slashHolder)->addComponent<RefreshSlash>();
    engine::GameObject* killerHolder = prototype(contract::fighter::RefreshKiller, root);
    prototype("bar", killerHolder)->addComponent<RefreshKiller>();
    prototype(contract::fighter::shieldEffect, root);
    return root;
}

void FighterScene::run(int frames) {
    for (int i = 0; i < frames; ++i) world_.frame(kStep);
}

GameManager* FighterScene::addManager(bool inMenu) {
    engine::GameObject* holder = world_.createObject(contract::arena::GameManager);
    // Kept inactive while the fields and lists are filled, so that the manager does not start half
    // set up. It is switched on again at the end.
    holder->setActive(false);
    auto* gm = holder->addComponent<GameManager>();
    gm->inMenu = inMenu;
    gm->playerSpeed = kPlayerSpeed;
    gm->Skins.emplace_back(fighterTemplate_);
    for (auto* hat : hats) gm->Hats.emplace_back(hat);
    for (auto* gun : guns) gm->WeaponSkins.emplace_back(gun);
    for (auto* effect : effects) gm->Effects.emplace_back(effect);
    // Only a holder of templates and the target of the fighters' calls: its own match steps stay off.
    gm->setEnabled(false);
    holder->setActive(true);
    // Set after the activation, so this value holds whatever the activation did.
    gm->tutorial = false;
    return gm;
}

Controll* FighterScene::spawnFighter(const engine::Vec3& groundPosition, bool bot) {
    engine::GameObject* fighter =
        world_.spawn(*fighterTemplate_, groundPosition + engine::Vec3(0, kStandHeight, 0), engine::Quat(1, 0, 0, 0));
    auto* record = fighter->getComponent<Controll>();
    // The copy is made before this is set, so a caller must not run a frame in between; the first
    // frame then already sees whether the fighter is a bot.
    record->Bot = bot;
    return record;
}

// Call it after at least one frame has passed since the spawn, as the helpers of the tests do.
void FighterScene::startPlay(Controll& fighter) {
    fighter.setEnabled(true);
    fighter.startPlay = true;
}

engine::GameObject* FighterScene::wall(const engine::Vec3& position, const engine::Vec3& size) {
    engine::GameObject* o = world_.createObject("Wall");
    // The layer sets walls apart from the floor, which keeps the default one, so a test for walls
    // need not hit the ground.
    o->setLayer(engine::Layers::fromName(contract::layer::Wall));
    o->transform().setLocalPosition(position);
    o->addComponent<engine::BoxCollider>()->size = size;
    return o;
}

engine::GameObject* FighterScene::pivot(const engine::Vec3& groundPosition) {
    engine::GameObject* o = world_.createObject("Pivot");
    o->setTag(contract::tag::Pivot);
    // At the height of a standing fighter's centre, so the distance between the two is measured
    // along the ground.
    o->transform().setLocalPosition(groundPosition + engine::Vec3(0, kStandHeight, 0));
    return o;
}

engine::GameObject* FighterScene::item(const std::string& name, const engine::Vec3& groundPosition) {
    engine::GameObject* o = world_.createObject(name);
    o->setTag(contract::tag::Item);
    // With a radius of 0.6 the trigger reaches from 0.4 to 1.6 above the ground position, across
    // the lower half of a standing fighter.
    o->transform().setLocalPosition(groundPosition + engine::Vec3(0, 1.0f, 0));
    auto* trigger = o->addComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.6f;
    return o;
}

CameraMovement* FighterScene::addCamera(float viewSize) {
    engine::GameObject* o = world_.createObject("Main Camera");
    o->addComponent<engine::Camera>()->orthographicSize = viewSize;
    auto* follow = o->addComponent<CameraMovement>();
    // At 0.02 s a frame, the camera covers a tenth of the remaining way in each frame.
    follow->speed = 5.0f;
    return follow;
}

engine::GameObject* FighterScene::addPickUpLabel() {
    engine::GameObject* panel = world_.createObject("itemPanel");
    // The label hangs under a panel of its own, so code that works on the label's parent finds
    // one.
    engine::GameObject* label = world_.createObject(contract::arena::t_itemUp, panel);
    label->addComponent<engine::TextLabel>();
    return label;
}

engine::GameObject* FighterScene::addStreakLabel() {
    engine::GameObject* label = world_.createObject(contract::arena::t_doubleKill);
    label->addComponent<engine::TextLabel>();
    return label;
}

engine::GameObject* FighterScene::child(engine::GameObject& root, const std::string& path) {
    return root.transform().find(path);
}

std::vector<std::string> FighterScene::sounds() {
    std::vector<std::string> out;
    // Taking the events empties the record, so a second call returns only what came after the
    // first. An entry reads like "play s_kill".
    for (const auto& e : audio->takeEvents()) out.push_back(e.event + " " + e.object);
    return out;
}

} // namespace testing_support
