#pragma once
#include <array>

#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;
class GameObject;

// The intro: waits for the play control, then wipes the settings store, reveals four
// panels 0.4 s apart with a sound each, plays the logo sound and loads the main menu
// (build index 1) 4.7 s of game time after the press. No skip, no way back.
class IntroSequence : public Component {
public:
    AudioSource* panelSound = nullptr;
    AudioSource* logoSound = nullptr;
    // Shown in this order.
    std::array<GameObject*, 4> panels{};
    GameObject* playButton = nullptr;

    void play();
    // Asks for the scene "mainmenu", which the scene list does not hold: the load is
    // refused with one error in the log and the intro stays. Nothing calls it.
    void loadMenuByName();

private:
    Routine revealPanels();
};

}  // namespace rs
