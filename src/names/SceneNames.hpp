#pragma once

// The scenes the game registers, by the names the command line (--scene, --until-scene),
// the scripts and the loads between scenes use.

namespace rs::scene_names {

inline constexpr char intro[] = "intro";
inline constexpr char mainMenu[] = "1_mainMenu";
inline constexpr char loading[] = "LoadingScene";
inline constexpr char singlePlayer[] = "3_singlePlayer";
inline constexpr char twoPlayer[] = "2_twoPlayer";
inline constexpr char winner[] = "WinnerScene";
inline constexpr char lookAt[] = "lookat";
inline constexpr char uiTest[] = "uitest";
inline constexpr char pauseTest[] = "pausetest";
inline constexpr char fighters[] = "fighters";
inline constexpr char orbit[] = "orbit";

// Every scene above, in build-index order first.
inline constexpr const char* all[] = {intro,  mainMenu, loading,   singlePlayer, twoPlayer, winner,
                                      lookAt, uiTest,   pauseTest, fighters,     orbit};

}  // namespace rs::scene_names
