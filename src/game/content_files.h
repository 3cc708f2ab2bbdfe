#pragma once

// The content files of the app package that the game reads by a fixed name,
// named here once, so that what is read and what a start-up checks stay one.
namespace content_files
{
inline constexpr const char* k_Text = "kvol_scenes/text.data";
inline constexpr const char* k_Tutorials = "kvol_scenes/tutorial.data";
inline constexpr const char* k_Game = "kvol_scenes/game.data";
inline constexpr const char* k_Tiles = "kvol_scenes/tiles.data";
inline constexpr const char* k_MapTemplates = "kvol_scenes/mapstemplate.data";
inline constexpr const char* k_Objects = "kvol_scenes/objects.data";
inline constexpr const char* k_Monsters = "kvol_scenes/monsters.data";
// The texts first: the launch reads them before any other.
inline constexpr const char* k_Definitions[] = {k_Text,         k_Tutorials, k_Game,    k_Tiles,
                                                k_MapTemplates, k_Objects,   k_Monsters};

// The scenes that are no menu, by scene name (the menus' are in the menu table).
inline constexpr const char* k_IntroScene = "introscreen";
inline constexpr const char* k_GameScene = "game";
inline constexpr const char* k_HudScene = "interface";
inline constexpr const char* k_StageScenes[] = {k_IntroScene, k_GameScene, k_HudScene};
}
