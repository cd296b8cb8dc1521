#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
} // namespace engine

class GameManager;

/// The whole fighter, the player's and every bot's: its state, set-up, running and dashing, pick-ups and
/// timed power-ups, pushes, kills and death. `Bot` picks the branches that differ: the player's stick
/// steers the player's fighter, a BotSteering each frame a bot's. The code is spread by concern over
/// ControllSetup.cpp, ControllMovement.cpp, ControllPickups.cpp and ControllCombat.cpp.
class Controll : public engine::Behaviour {
    /// The bot's controller sets the run flag and uses the scan buffer, as the player's input does.
    friend class BotSteering;

public:
    static constexpr std::string_view kTypeName = "Controll";
    static void describe(engine::ClassBuilder<Controll>& b);

    // Weapon kinds, as `attackType` holds them.
    static constexpr int kKnife = 0;
    static constexpr int kShotgun = 1;
    static constexpr int kFlamegun = 2;
    static constexpr int kSawchain = 3;

    static constexpr float kWeaponTime = 8.0f;
    static constexpr float kPowerUpTime = 8.0f;
    static constexpr float kStunTime = 1.5f;
    static constexpr float kPushImpulse = 5.0f;
    static constexpr float kCameraRestored = -9999.0f;
    /// Camera views asked for by Cam: wider while it lasts, the play view when it ends.
    static constexpr float kViewWide = 11.0f;
    static constexpr float kViewPlay = 9.0f;

    bool tutorial = false;
    std::string Icon;
    bool Bot = false;
    bool Shield = false;
    engine::Ref<engine::GameObject> botTarget;
    float timerHoldTarget = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> pivots;
    std::vector<engine::Ref<engine::GameObject>> weaponSkins;
    int pivotCount = 0;
    float speed = 0.0f;
    float speedBonus = 0.0f;
    engine::Ref<engine::GameObject> weapon;
    engine::Ref<engine::GameObject> jetpackPlayer;
    engine::Ref<engine::GameObject> jetpackDressed;
    int killCount = 0;
    int killCountRowCur = 0;
    int killCountRowMax = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> skin;
    float attackDelay = 0.0f;
    float ad_temp = 0.0f;
    float attackMoveMax = 0.0f;
    float attackMove = 0.0f;
    float am_temp = 0.0f;
    float slashBonus = 0.0f;
    bool impostor = false;
    float iAttack = 0.0f;
    engine::Ref<engine::GameObject> weaponSkin;
    int attackType = 0;
    float iAttackMax = 0.0f;
    float iSpeed = 0.0f;
    float iCamera = 0.0f;
    float iShield = 0.0f;
    float iJetpack = 0.0f;
    int attackRandom = 0;
    bool stopMove = false;
    float stunTimer = 0.0f;
    float slashTimer = 0.0f;
    engine::Ref<engine::GameObject> deadAnim;
    engine::Ref<engine::GameObject> textureSkin;
    engine::Ref<engine::GameObject> downCircle;
    engine::Ref<engine::GameObject> effectSpeed;
    engine::Ref<engine::GameObject> effectSlash;
    engine::Ref<engine::GameObject> wayCircle;
    engine::Ref<engine::GameObject> playerName;
    engine::Ref<engine::GameObject> RefreshSlash;
    engine::Ref<engine::GameObject> RefreshKiller;
    engine::Ref<engine::GameObject> shieldEffect;
    float timerRaycast = 0.0f;
    bool startPlay = false;
    float bonusKillerTime = 0.0f;

    // Engine steps.
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    /// Sets the run velocity from a direction on the ground (x world x, y world z) and turns the fighter
    /// towards it.
    void MovePlayer(engine::Vec2 move);
    /// Freezes the model in its present pose.
    void StopAnimator();
    /// The contact rule between this fighter and another object: push when dashing unarmed, kill when
    /// armed.
    void CollisionDo(engine::GameObject* collision);
    /// Throws this fighter back from the pusher and stuns it, unless it was pushed less than 2 s ago.
    void TakePush(engine::GameObject* fromPlayer);
    /// Enters the fighter in the results and turns it into its death model.
    void YouGotKilled();

private:
    // Set-up (ControllSetup.cpp).
    void findChildren();
    void putOnHat();
    int hatIndex(int hatCount);
    /// The knife's parent, where hats, guns and the jetpack hang.
    engine::GameObject* attachmentPoint() const;
    GameManager* manager();
    void setRingColour(const engine::Color& colour);
    void emitSlashTrail(bool emit);
    static void setShown(const engine::Ref<engine::GameObject>& child, bool shown);
    void playSound(std::string_view name);
    void stopSound(std::string_view name);
    void setFlag(const std::string& flag, bool value);
    bool flag(const std::string& flag) const;

    // Movement and steering (ControllMovement.cpp).
    void countDownTimers(float step);
    void playerInput();
    void stopRequest();
    void dashMotion(float step);

    // Pick-ups and power-ups (ControllPickups.cpp).
    void pickUp(engine::GameObject& item);
    void takeWeapon(engine::GameObject& item, int kind);
    void makeGunCopy();
    void arm(engine::GameObject& item);
    void dressJetpack();
    void showPickUpText(const char* text);
    void endTimedEffects();
    void armedState();
    void setCameraView(float view, float direction);

    // Contacts and death (ControllCombat.cpp).
    void kill(Controll& victim);
    void showKillStreak();

    engine::Ref<engine::GameObject> manager_;
    /// Reused by the tag scans, so that they allocate nothing in a running match.
    std::vector<engine::GameObject*> scan_;
};
