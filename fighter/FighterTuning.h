#pragma once

/// The fighter's tuning: every number that sets how fighters run, dash, steer, pick up and fight. Values a
/// template authors (`attackDelay`, `attackMoveMax`, the match's `playerSpeed`, a body's first mass) stay in
/// the templates. Times are seconds; a pair is the two ends of a uniform draw.
namespace tuning::fighter {

// Bodies.
/// Mass of the player's fighter outside a dash, from its set-up on.
inline constexpr float kPlayerMass = 2.0f;
/// Mass of a bot once its first dash has ended (before, the template's).
inline constexpr float kBotMass = 1.0f;
/// Mass of any fighter during a dash, so that it shoves what it runs into.
inline constexpr float kDashMass = 10.0f;

// Running and dashing.
/// The player's stick is scaled up so that a small deflection already runs at full speed.
inline constexpr float kStickGain = 100.0f;
/// The run velocity is `speed` times the step length times this, times `speedBonus`.
inline constexpr float kRunFactor = 10.0f;
/// The heading turns this share of the way to the run direction per second of steps.
inline constexpr float kTurnRate = 10.0f;
/// A dash moves the fighter forward `speed` times this times `slashBonus` units a second.
inline constexpr float kDashFactor = 0.4f;

// Set-up.
/// A player's fighter with a speed start runs this much faster.
inline constexpr float kSpeedStartFactor = 1.4f;
/// `ad_temp` at set-up: far past any cooldown, so the first dash may come at once.
inline constexpr float kFirstDashWait = 999.0f;
/// `am_temp` at set-up: not dashing.
inline constexpr float kNoDash = -1.0f;
/// A bot's first item scan and wall test come after a draw from this range.
inline constexpr float kFirstScanMin = 0.0f, kFirstScanMax = 0.49f;
/// A bot's first dash try comes after a draw from this range.
inline constexpr float kFirstDashTryMin = 0.5f, kFirstDashTryMax = 13.0f;
/// A bot's hat draw starts this far below 0, so that the first hat comes up most often.
inline constexpr int kHatDrawBelowFirst = -10;

// A bot's steering.
/// A target nearer than this is reached: the bot picks a new one.
inline constexpr float kArrivalDistance = 1.0f;
/// Items nearer than this draw a bot to them.
inline constexpr float kItemScanDistance = 5.5f;
/// Time between a bot's item scans and wall tests.
inline constexpr float kScanInterval = 0.3f;
/// A wall nearer than this on the way to the target blocks it.
inline constexpr float kWallRayLength = 2.0f;
/// Waypoints a bot tries, at most, for one not behind a wall.
inline constexpr int kWallPicks = 15;
/// A bot looks out for armed fighters only while it would hold its target longer than this.
inline constexpr float kWatchArmedAbove = 1.5f;
/// Hold time of a new target while armed.
inline constexpr float kHoldArmedMin = 0.5f, kHoldArmedMax = 2.0f;
/// Hold time of a new target while unarmed.
inline constexpr float kHoldUnarmedMin = 0.7f, kHoldUnarmedMax = 8.0f;
/// Hold time drawn for each armed fighter in the match.
inline constexpr float kHoldWatchedMin = 0.5f, kHoldWatchedMax = 1.2f;
/// Hold time after a wall made the bot pick another waypoint.
inline constexpr float kHoldAfterWallMin = 0.8f, kHoldAfterWallMax = 2.0f;
/// Time to a bot's next dash try while unarmed.
inline constexpr float kDashTryUnarmedMin = 0.5f, kDashTryUnarmedMax = 10.0f;
/// Time to a bot's next dash try while armed.
inline constexpr float kDashTryArmedMin = 0.5f, kDashTryArmedMax = 5.0f;

// Pick-ups and power-ups.
/// Armed time of a weapon, before `bonusKillerTime`.
inline constexpr float kWeaponTime = 8.0f;
/// Length of each timed power-up (Speed, Cam, Shield, Jetpack).
inline constexpr float kPowerUpTime = 8.0f;
/// `speedBonus` while Speed lasts.
inline constexpr float kSpeedBonus = 1.5f;
/// Speed's clean-up is repeated until its time has been up this long.
inline constexpr float kSpeedCleanUp = -1.5f;
/// `slashBonus` while Jetpack lasts.
inline constexpr float kJetpackSlashBonus = 2.0f;
/// Scale of the jetpack copy on the fighter.
inline constexpr float kJetpackScale = 0.02f;
/// Scale of the shotgun and the chainsaw copies in the fighter's hand.
inline constexpr float kShotgunScale = 0.008f, kSawchainScale = 0.008f;
/// Scale of the flamegun copy in the fighter's hand.
inline constexpr float kFlamegunScale = 0.005f;
/// The camera's view size while Cam lasts.
inline constexpr float kViewWide = 11.0f;
/// The camera's view size in play, once Cam ends.
inline constexpr float kViewPlay = 9.0f;

// Pushes.
/// A pushed fighter is stunned this long.
inline constexpr float kStunTime = 1.5f;
/// Strength of the push back.
inline constexpr float kPushImpulse = 5.0f;
/// A fighter is pushed again only once its stun has been over this long (`stunTimer` below it).
inline constexpr float kPushableBelow = -0.5f;

} // namespace tuning::fighter
