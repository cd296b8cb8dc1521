#pragma once

#include <string>

/// Every entry the game keeps in the stored settings, and the values the first start writes. A missing
/// integer reads 0 and a missing text reads empty; flags are 1 for on, 0 or missing for off.
namespace keys {

/// Integer. First-start marker, written 1 last; 0 or missing: the first-start values are not written.
inline constexpr char FirstStart[] = "FirstStart";
/// Text. The player's nickname.
inline constexpr char Nickname[] = "Nickname";
/// Integer. The stage the menu shows and, after Play, the arena number loaded; 0 after the tutorial.
inline constexpr char CurrentStage[] = "CurrentStage";
/// Integer. The level counter: groups of nine matches, skipping the multiples of ten.
inline constexpr char Level[] = "Level";
/// Integer. The player's gold.
inline constexpr char Gold[] = "Gold";
/// Integer flag family: "Skin" followed by the skin index in decimal, 1 when owned.
inline constexpr char SkinPrefix[] = "Skin";
/// Integer flag family: "Hat" followed by the hat index in decimal, 1 when owned.
inline constexpr char HatPrefix[] = "Hat";
/// Integer. Index of the skin worn, into GameManager.Skins.
inline constexpr char CurSkin[] = "CurSkin";
/// Integer. Index of the hat worn, into GameManager.Hats.
inline constexpr char CurHat[] = "CurHat";
/// Integer. How many times the menu has started the tutorial or an arena.
inline constexpr char StartGameCount[] = "StartGameCount";
/// Integer flag. 1: the next player fighter starts faster; its set-up resets it to 0.
inline constexpr char SpeedStart[] = "SpeedStart";
/// Integer. 1: a weapon start was earned; 2: handed out in this match; 0: none.
inline constexpr char WeaponStart[] = "WeaponStart";
/// Integer. Matches started; set to 3 by the tripled claim; chooses the claim's multiple.
inline constexpr char NotReward[] = "NotReward";
/// Integer. 99999 once the player chose to rate the game; nothing reads it.
inline constexpr char RatePlayedGame[] = "RatePlayedGame";

/// "Skin" + index, e.g. "Skin0".
inline std::string skin(int index) { return SkinPrefix + std::to_string(index); }
/// "Hat" + index, e.g. "Hat3".
inline std::string hat(int index) { return HatPrefix + std::to_string(index); }

/// The values written on the first start, in the order they are written ("FirstStart" last).
namespace firstStart {
/// "Nickname" is "Player" followed by a uniform integer from nicknameMin to nicknameMax, both included.
inline constexpr char nicknamePrefix[] = "Player";
inline constexpr int nicknameMin = 1111;
inline constexpr int nicknameMax = 9998;
inline constexpr int CurrentStage = 1;
inline constexpr int Skin0 = 1;
inline constexpr int Level = 1;
inline constexpr int Hat0 = 1;
inline constexpr int Hat3 = 0;
inline constexpr int Gold = 300;
inline constexpr int FirstStart = 1;
} // namespace firstStart

/// Values of "WeaponStart".
namespace weaponStart {
inline constexpr int none = 0;
inline constexpr int earned = 1;
inline constexpr int handedOut = 2;
} // namespace weaponStart

} // namespace keys
