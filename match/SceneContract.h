#pragma once

/// Every name that ties the code to the authored scenes: scenes, tags, layers, animation flags, joystick
/// axes, named objects of the menu and the arenas, children of templates, template names, sound objects
/// and named messages. Names are compared exactly and are case-sensitive; the scenes use them as they
/// stand here. Each constant is a character array, so it serves as a std::string, a std::string_view or
/// a C string without building anything.
namespace contract {

/// Scenes, loaded by name (the loading scene loads build position 1 instead).
namespace scene {
inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char tutorial[] = "tutorial";
/// The arenas, named by their number in decimal; entry k - 1 is arena k.
inline constexpr const char* arenas[] = {"1", "2", "3", "4"};
inline constexpr int arenaCount = 4;
/// Build position of the scene the loading scene goes on to (the first-start scene).
inline constexpr int firstStartBuildIndex = 1;
} // namespace scene

/// Tags: one per scene object.
namespace tag {
/// A fighter alive and unarmed; every fighter template.
inline constexpr char Player[] = "Player";
/// A fighter alive and armed.
inline constexpr char Enemy[] = "Enemy";
/// A dead fighter; a respawn point about to be destroyed.
inline constexpr char Untagged[] = "Untagged";
/// Item templates and the items on the ground.
inline constexpr char Item[] = "Item";
/// The drop zones of an arena.
inline constexpr char ItemRespawn[] = "ItemRespawn";
/// The bots' waypoints.
inline constexpr char Pivot[] = "Pivot";
/// The respawn points of an arena; their number is the size of the match.
inline constexpr char Respawn[] = "Respawn";
} // namespace tag

/// Layers.
namespace layer {
/// The arena's walls, which the bots' wall test ray is cast against.
inline constexpr char Wall[] = "Wall";
} // namespace layer

/// Boolean flags of a fighter model's animation controller (the "skin" child).
namespace anim {
inline constexpr char Run[] = "Run";
inline constexpr char Attack[] = "Attack";
inline constexpr char Stun[] = "Stun";
} // namespace anim

/// The on-screen joystick's axes, each in [-1, 1].
namespace axis {
inline constexpr char Horizontal[] = "Horizontal";
inline constexpr char Vertical[] = "Vertical";
} // namespace axis

/// Named objects of the main menu.
namespace menu {
inline constexpr char MenuManager[] = "MenuManager";
inline constexpr char GameManager[] = "GameManager";
inline constexpr char InputField[] = "InputField";
/// Optional; receives banner messages.
inline constexpr char ADS[] = "ADS";
inline constexpr char t_gold[] = "t_gold";
inline constexpr char level_bg[] = "level_bg";
inline constexpr char level_lock[] = "level_lock";
inline constexpr char t_stage[] = "t_stage";
inline constexpr char t_description[] = "t_description";
/// Optional; on a locked stage, how many more games open it.
inline constexpr char t_unlockGames[] = "t_unlockGames";
inline constexpr char b_Play[] = "b_Play";
inline constexpr char Loading[] = "Loading";
inline constexpr char rewardWindow2[] = "rewardWindow2";
inline constexpr char mainScreen[] = "mainScreen";
inline constexpr char skinScreen[] = "skinScreen";
inline constexpr char hatScreen[] = "hatScreen";
inline constexpr char b_unlockSkin[] = "b_unlockSkin";
inline constexpr char b_unlockHat[] = "b_unlockHat";
inline constexpr char SkinPlace[] = "SkinPlace";
} // namespace menu

/// Children of a wardrobe grid cell; the cells themselves are named "0", "1", ... by their index.
namespace cell {
inline constexpr char lock[] = "lock";
/// The mark of the skin or hat the player wears.
inline constexpr char fitted[] = "fitted";
inline constexpr char skin_ico[] = "skin_ico";
} // namespace cell

/// Named objects of an arena (the tutorial arena included unless noted).
namespace arena {
inline constexpr char GameManager[] = "GameManager";
inline constexpr char PausePanel[] = "PausePanel";
/// Optional; receives banner and interstitial messages.
inline constexpr char ADS[] = "ADS";
inline constexpr char GameFinished[] = "GameFinished";
inline constexpr char t_countPlayers[] = "t_countPlayers";
inline constexpr char waitPlayers[] = "waitPlayers";
inline constexpr char gameStarting[] = "gameStarting";
/// Optional countdown label.
inline constexpr char t_textStarting[] = "t_textStarting";
inline constexpr char b_nothx[] = "b_nothx";
inline constexpr char b_pause[] = "b_pause";
inline constexpr char tutorialMove[] = "tutorialMove";
/// Cells of the stage-progress display, "c1" to "c9"; entry i - 1 is cell i. Missing ones are skipped.
inline constexpr const char* progressCells[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
inline constexpr int progressCellCount = 9;
inline constexpr char t_levelL[] = "t_levelL";
inline constexpr char t_levelR[] = "t_levelR";
inline constexpr char t_killsMax[] = "t_killsMax";
inline constexpr char t_killsRow[] = "t_killsRow";
inline constexpr char t_endStatus[] = "t_endStatus";
inline constexpr char t_goldEarn[] = "t_goldEarn";
/// Results rows, "place1" to "place12"; entry p - 1 is the row of place p.
inline constexpr const char* placeRows[] = {"place1", "place2", "place3", "place4",  "place5",  "place6",
                                            "place7", "place8", "place9", "place10", "place11", "place12"};
inline constexpr int placeRowCount = 12;
inline constexpr char RateUsWindow[] = "RateUsWindow";
inline constexpr char map[] = "map";
inline constexpr char t_itemUp[] = "t_itemUp";
/// Optional, beside "t_itemUp" on its panel: the name and the picture of the item taken.
inline constexpr char t_itemName[] = "t_itemName";
inline constexpr char itemIcon[] = "itemIcon";
inline constexpr char t_doubleKill[] = "t_doubleKill";
/// Tutorial only: the pre-placed air box.
inline constexpr char Box_air[] = "Box_air";
/// Tutorial only: the opponent placed in the scene.
inline constexpr char Enemy[] = "Enemy";
/// Tutorial only: the weapon pointer and the three hint panels.
inline constexpr char arrowWeapon[] = "arrowWeapon";
inline constexpr char tutor1[] = "tutor1";
inline constexpr char tutor2[] = "tutor2";
inline constexpr char tutor3[] = "tutor3";
} // namespace arena

/// Direct children of a results row, each with a label.
namespace row {
inline constexpr char t_num[] = "t_num";
inline constexpr char t_playerName[] = "t_playerName";
inline constexpr char t_playerKills[] = "t_playerKills";
} // namespace row

/// Direct children of a fighter template.
namespace fighter {
inline constexpr char skin[] = "skin";
inline constexpr char deadAnim[] = "deadAnim";
inline constexpr char texture[] = "texture";
inline constexpr char downCircle[] = "downCircle";
inline constexpr char effect_speed[] = "effect_speed";
inline constexpr char effect_slash[] = "effect_slash";
inline constexpr char wayCircle[] = "wayCircle";
inline constexpr char playerName[] = "playerName";
inline constexpr char RefreshSlash[] = "RefreshSlash";
inline constexpr char RefreshKiller[] = "RefreshKiller";
inline constexpr char shieldEffect[] = "shieldEffect";
} // namespace fighter

/// Item templates, named as the pick-up code tests them; the index is the entry of GameManager.Items.
namespace item {
inline constexpr char Knife[] = "Knife";
inline constexpr char Shotgun[] = "Shotgun";
inline constexpr char Flamegun[] = "Flamegun";
inline constexpr char Sawchain[] = "Sawchain";
inline constexpr char Speed[] = "Speed";
inline constexpr char Cam[] = "Cam";
inline constexpr char Shield[] = "Shield";
inline constexpr char Jetpack[] = "Jetpack";
inline constexpr const char* names[] = {Knife, Shotgun, Flamegun, Sawchain, Speed, Cam, Shield, Jetpack};
/// Entries 0 to weaponCount - 1 are the weapons, the rest the power-ups.
inline constexpr int weaponCount = 4;
} // namespace item

/// Entries of GameManager.Effects.
namespace effect {
inline constexpr int death = 0;
inline constexpr int flameKill = 1;
inline constexpr int shotgunKill = 2;
} // namespace effect

/// Sound objects, found by name and played.
namespace sound {
inline constexpr char s_click[] = "s_click";
inline constexpr char s_rewardWindow[] = "s_rewardWindow";
inline constexpr char s_timer[] = "s_timer";
inline constexpr char s_startPlaying[] = "s_startPlaying";
inline constexpr char s_createPlayer[] = "s_createPlayer";
inline constexpr char s_victory[] = "s_victory";
inline constexpr char s_steps[] = "s_steps";
inline constexpr char s_slide[] = "s_slide";
inline constexpr char s_getSword[] = "s_getSword";
inline constexpr char s_gunreload[] = "s_gunreload";
inline constexpr char s_flame[] = "s_flame";
inline constexpr char s_chainsaw[] = "s_chainsaw";
inline constexpr char s_speedUp[] = "s_speedUp";
inline constexpr char s_iOther[] = "s_iOther";
inline constexpr char s_iShield[] = "s_iShield";
inline constexpr char s_kill[] = "s_kill";
inline constexpr char s_shotgun[] = "s_shotgun";
inline constexpr char s_kickHit[] = "s_kickHit";
inline constexpr char s_death[] = "s_death";
} // namespace sound

/// Named messages: each calls the operation of that name on every behaviour of the target object.
namespace message {
/// To "ADS", from the match manager when created.
inline constexpr char ShowBanner[] = "ShowBanner";
/// To "ADS", from the menu on start.
inline constexpr char HideBanner[] = "HideBanner";
/// To "ADS" with the argument finished_game, from the end-of-match buttons.
inline constexpr char ShowInterstitial[] = "ShowInterstitial";
inline constexpr char finished_game[] = "finished_game";
/// To "rewardWindow2", from the menu's Play.
inline constexpr char ShowRewardWindow[] = "ShowRewardWindow";
/// To "MenuManager", from the reward dispatcher: show the stored gold again after a reward.
inline constexpr char RefreshGold[] = "RefreshGold";
/// To "MenuManager", from the reward dispatcher: start the next match with the head start just earned.
inline constexpr char ButtonNoThx[] = "ButtonNoThx";
/// From the native side to the receiver object, each with one text.
inline constexpr char callMsg[] = "callMsg";
inline constexpr char callFail[] = "callFail";
inline constexpr char callChannel[] = "callChannel";
} // namespace message

} // namespace contract
