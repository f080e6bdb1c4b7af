#pragma once
#include <cstdint>
#include <vector>

#include "match/MatchHooks.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;
class GameObject;
class Slider;
class Text;

// The settings panel: music volume, game speed and character mass on three sliders, and
// the sound on/off indicators. One instance sits in the main menu (inMenu set) and one in
// each fight scene behind the pause panel.
//
// showStoredSettings opens the live state (the sliders drive the music volume and the labels each
// frame); storeSettings writes the four settings and closes it. The mute state is written
// at once by muteSound/unmuteSound; slider values reach the store only through storeSettings.
// Speed and mass are applied elsewhere (GameSpeed, the match controller's setMass).
//
// The sliders, their labels and the sound indicators are never null: the scene's builder
// makes them with the panel and checks them. The music may be absent (the menu's is found
// at start as menuMusic).
class SettingsPanel : public Component, public SettingsForm {
public:
    AudioSource* music = nullptr;
    GameObject* soundOnIndicator = nullptr;
    GameObject* soundOffIndicator = nullptr;
    Text* musicText = nullptr;
    Text* speedText = nullptr;
    Text* massText = nullptr;
    int32_t soundSetting = 1;
    bool isOpen = false;
    float musicVolume = 0;
    float gameSpeed = 0;
    float fighterMass = 0;
    Slider* musicSlider = nullptr;
    Slider* speedSlider = nullptr;
    Slider* massSlider = nullptr;
    bool inMenu = false;
    AudioSource* menuMusic = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* healthPanel = nullptr;
    float shownSpeedFactor = 1;
    std::vector<AudioSource*> audioSources;

    void showStoredSettings() override;
    void storeSettings() override;
    void muteSound();
    void unmuteSound();
    void goToMenu();
    // Clears the whole settings store ("delete" is taken by the language).
    void clearAll();

    // True once the four settings have been read from the store (start routine or
    // showStoredSettings); until then the fields hold no stored values.
    bool hasRead() const { return read_; }
    // Reads the four settings into the fields, leaving the controls alone.
    void readStored();

    void start() override;
    void update() override;
    void onApplicationQuit() override;

private:
    Routine startSequence();
    void setSliders();
    void soundPass();
    void gather();
    void apply();
    bool exists(const AudioSource* source) const;

    float shownSpeed = 0;
    float passTime = 0;
    bool read_ = false;
};

}  // namespace rs
