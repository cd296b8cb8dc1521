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

    /// `iCamera` once the play view is back after Cam.
    static constexpr float kCameraRestored = -9999.0f;

    // The record, in the order the scene files and the driver list it. Each line says who writes the field:
    // the template ("scene"), the fighter's first frame or the manager when it spawns it ("set-up"), or the
    // match as it goes ("play"). Times are seconds, counted down below 0 unless said otherwise.

    /// Set-up: the match is the tutorial (the manager's `tutorial`).
    bool tutorial = false;
    /// Scene: the skin's picture in the wardrobe grid.
    std::string Icon;
    /// Set-up: the fighter is computer-controlled; false in the templates, set by the manager on a bot it spawns.
    bool Bot = false;
    /// Play: cannot be killed (still pushed) while a Shield lasts.
    bool Shield = false;
    /// Play: the bot's steering target, a waypoint, an item or a fighter.
    engine::Ref<engine::GameObject> botTarget;
    /// Play: the bot keeps its target this long; below 0 it picks a new one.
    float timerHoldTarget = 0.0f;
    /// Set-up: every waypoint of the arena (tag "Pivot").
    std::vector<engine::Ref<engine::GameObject>> pivots;
    /// Set-up: the gun models by weapon kind (entries 1 to 3), the manager's `WeaponSkins`.
    std::vector<engine::Ref<engine::GameObject>> weaponSkins;
    /// Set-up: the number of waypoints.
    int pivotCount = 0;
    /// Set-up: the run speed, the manager's `playerSpeed` (more with a speed start; the tutorial's opponent 5).
    float speed = 0.0f;
    /// Play: the run speed multiplier, 1 (from set-up), or more while Speed lasts.
    float speedBonus = 0.0f;
    /// Scene: the knife model; its parent is where hats, guns and the jetpack hang.
    engine::Ref<engine::GameObject> weapon;
    /// Scene: the jetpack model the Jetpack power-up copies.
    engine::Ref<engine::GameObject> jetpackPlayer;
    /// Play: the jetpack copy worn now.
    engine::Ref<engine::GameObject> jetpackDressed;
    /// Play: kills in this match.
    int killCount = 0;
    /// Play: kills in the present armed period.
    int killCountRowCur = 0;
    /// Play: the most kills of one armed period in this match.
    int killCountRowMax = 0;
    /// Set-up: the fighter's own physics body.
    engine::Ref<engine::Rigidbody> rb;
    /// Set-up: the animation controller of the child "skin".
    engine::Ref<engine::Animator> animator;
    /// Set-up: the child "skin", the animated model.
    engine::Ref<engine::GameObject> skin;
    /// Scene: the dash cooldown.
    float attackDelay = 0.0f;
    /// Play: time since the last dash began, counted up (999 from set-up, so the first dash may come at once).
    float ad_temp = 0.0f;
    /// Scene: the length of a dash.
    float attackMoveMax = 0.0f;
    /// Play: the length given to the next dash, `attackMoveMax` again at every step outside a dash.
    float attackMove = 0.0f;
    /// Play: dash time left; below 0 when not dashing (-1 from set-up).
    float am_temp = 0.0f;
    /// Play: the dash speed multiplier, 1 (from set-up), or more while Jetpack lasts.
    float slashBonus = 0.0f;
    /// Play: the armed state is in force (tag "Enemy", red ring).
    bool impostor = false;
    /// Play: weapon time left; above 0 while armed.
    float iAttack = 0.0f;
    /// Play: the gun copy held now (shotgun, flamegun or chainsaw).
    engine::Ref<engine::GameObject> weaponSkin;
    /// Play: the kind of the last weapon taken (kKnife before any); kept when the weapon runs out.
    int attackType = 0;
    /// Play: the weapon time given at the last weapon pick-up, for the weapon bar.
    float iAttackMax = 0.0f;
    /// Play: Speed time left.
    float iSpeed = 0.0f;
    /// Play: Cam time left; kCameraRestored once the play view is back.
    float iCamera = 0.0f;
    /// Play: Shield time left.
    float iShield = 0.0f;
    /// Play: Jetpack time left.
    float iJetpack = 0.0f;
    /// Play: the bot's last chase draw, -1, 0 or 1; 1 while armed chases the nearest unarmed fighter.
    int attackRandom = 0;
    /// Play: stop running, and dash if allowed, at the next physics step.
    bool stopMove = false;
    /// Play: stun time left; stunned while 0 or more.
    float stunTimer = 0.0f;
    /// Play: the bot tries its next dash after this long (set-up draws the first).
    float slashTimer = 0.0f;
    /// Set-up: the child "deadAnim", the death model.
    engine::Ref<engine::GameObject> deadAnim;
    /// Set-up: the child "texture", hidden at death.
    engine::Ref<engine::GameObject> textureSkin;
    /// Set-up: the child "downCircle", the ring on the ground.
    engine::Ref<engine::GameObject> downCircle;
    /// Set-up: the child "effect_speed", shown while Speed lasts.
    engine::Ref<engine::GameObject> effectSpeed;
    /// Set-up: the child "effect_slash", the dash trail.
    engine::Ref<engine::GameObject> effectSlash;
    /// Set-up: the child "wayCircle", the player's marker (destroyed on bots).
    engine::Ref<engine::GameObject> wayCircle;
    /// Set-up: the child "playerName", the nickname label.
    engine::Ref<engine::GameObject> playerName;
    /// Set-up: the child "RefreshSlash", the dash cooldown bar (destroyed on bots).
    engine::Ref<engine::GameObject> RefreshSlash;
    /// Set-up: the child "RefreshKiller", the weapon time bar.
    engine::Ref<engine::GameObject> RefreshKiller;
    /// Set-up: the child "shieldEffect", shown while Shield lasts.
    engine::Ref<engine::GameObject> shieldEffect;
    /// Play: the bot's next item scan and wall test come after this long (set-up draws the first).
    float timerRaycast = 0.0f;
    /// Play: set by the manager when play begins; pick-ups wait for it.
    bool startPlay = false;
    /// Scene, then play: weapon time added to the base weapon time at every weapon pick-up; a weapon start raises it.
    float bonusKillerTime = 0.0f;

    /// Armed: weapon time is left.
    bool armed() const { return iAttack > 0.0f; }
    /// In a dash.
    bool dashing() const { return am_temp > 0.0f; }
    /// Out of a dash and past the cooldown, so the next release dashes.
    bool dashReady() const { return am_temp < 0.0f && ad_temp > attackDelay; }
    /// The stun is over: the fighter steers again.
    bool stunOver() const { return stunTimer < 0.0f; }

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
    void setFlag(std::string_view flag, bool value);
    bool flag(std::string_view flag) const;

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
    /// The pick-up message, with the taken item's name and picture beside it.
    void showPickUpText(const engine::GameObject& item, const char* text);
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
