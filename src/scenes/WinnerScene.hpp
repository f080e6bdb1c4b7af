#pragma once

namespace rs {

class Scene;

// A plain winner scene until the front end's celebration comes: the winner stored in
// "Whowin" (1 Red, 2 Blue) in big letters, "WinnerText", over a dark backdrop.
void buildWinnerScene(Scene& scene);

}  // namespace rs
