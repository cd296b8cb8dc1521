#pragma once

/// The placement codes of the native ads, the parameter of "ADShowNative" (`AD::Native`). They mean nothing
/// to the game: the native side decides what each shows. Each is named by the moment that asks for it.
namespace placement {

/// Pausing a match (asked twice, first through the test form).
inline constexpr char Pause[] = "101";
/// The loading scene, right after it asks for the next scene.
inline constexpr char Loading[] = "102";
/// The results coming into view.
inline constexpr char Results[] = "103";
/// A random skin draw in the wardrobe.
inline constexpr char SkinDraw[] = "105";
/// Back to the menu from the pause panel.
inline constexpr char PauseToMenu[] = "106";
/// The wardrobe's screen buttons and a random hat draw.
inline constexpr char Wardrobe[] = "107";
/// Continuing or restarting from the pause panel.
inline constexpr char PauseResume[] = "108";

} // namespace placement
