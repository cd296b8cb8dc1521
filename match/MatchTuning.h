#pragma once

#include "engine/core/Math.h"

/// The match's tuning: the timings of a match and of the tutorial, where things stand, and the gold a
/// match earns. Values a scene authors (`playerSpeed`, the template lists, the first `countPlayers`) stay in
/// the scenes. Times are seconds of frame time, so the pause stops them.
namespace tuning::match {

// A match's phases.
/// Fighters wait this long after the load before play.
inline constexpr float kStartDelay = 7.0f;
/// The countdown shows once this little of the wait is left.
inline constexpr float kCountdownFrom = 3.5f;
/// Bots enter at intervals drawn from this range.
inline constexpr float kBotIntervalMin = 0.05f, kBotIntervalMax = 0.31f;
/// The first timed drop falls this long after play starts.
inline constexpr float kFirstItemDelay = 2.0f;
/// The results come this long after the end of the match is noticed.
inline constexpr float kEndDelay = 1.5f;
/// "b_nothx" shows this long after the results.
inline constexpr float kNoThanksDelay = 2.2f;
/// The start of a timer counted up while it is not 0, so that it reads running.
inline constexpr float kTimerRunning = 0.01f;
/// `timeRestart` from the first frame on; nothing reads it.
inline constexpr float kRestartTime = 4.0f;

// Storage kept ready at the load for the match's spawns (one bot and hat for every respawn point besides).
/// Air boxes falling or lingering at once.
inline constexpr int kWarmBoxes = 4;
/// Copies of each item and gun model, and of each effect, in play at once.
inline constexpr int kWarmItems = 3;
inline constexpr int kWarmEffects = 4;

// Places.
/// Fighters stand this much below their respawn point.
inline constexpr float kSpawnDrop = 0.2f;
/// The results screen waits this far up along its own up axis until the end.
inline constexpr float kResultsAway = 9999.0f;
/// The camera's view size on the results, reached growing.
inline constexpr float kResultsView = 12.0f;

// Gold and rewards.
/// A match's gold: this much for every fighter the player outlived,
inline constexpr int kGoldPerFighterOutlived = 10;
/// this much for every kill,
inline constexpr int kGoldPerKill = 15;
/// this much for every kill of the best armed period,
inline constexpr int kGoldPerStreakKill = 20;
/// and this much for playing.
inline constexpr int kGoldForPlaying = 50;
/// A claim adds this many times the match's gold while "NotReward" is 3 or less (the video path: 3).
inline constexpr int kClaimFactor = 2;
/// A claim adds this many times the match's gold while "NotReward" is 4 or more.
inline constexpr int kClaimFactorLate = 6;
/// Gold of the reward "200coins".
inline constexpr int kCoinsReward = 200;
/// The player's extra armed time with a weapon start, for the rest of the match.
inline constexpr float kWeaponStartBonus = 7.0f;

// The tutorial.
/// The tutorial arena counts its two fighters from the start.
inline constexpr int kTutorialFighters = 2;
/// The tutorial's countdown, already over: play starts on the first frame.
inline constexpr float kTutorialStartTimer = -0.01f;
/// The pause between the first touch and the weapon pointer.
inline constexpr float kTutorPauseTime = 1.5f;
/// The farewell lasts this long before the menu loads,
inline constexpr float kTutorFarewellTime = 2.5f;
/// and the menu is asked for until the farewell has lasted this long.
inline constexpr float kTutorFarewellUntil = 100.0f;
/// The tutorial's opponent walks at this speed once released, a target that moves.
inline constexpr float kTutorOpponentSpeed = 5.0f;
/// Where the hint panels "tutor1" and "tutor2" are shown.
inline constexpr engine::Vec3 kTutorPanelShown{0.0f, 240.0f, 0.0f};
/// Where the farewell panel "tutor3" is shown.
inline constexpr engine::Vec3 kTutorFarewellShown{0.0f, 85.0f, 0.0f};

} // namespace tuning::match
