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
// the sound on/off indicators. One instance sits in the main menu (inmenu set) and one in
// each fight scene behind the pause panel.
//
// getSettings opens the live state (the sliders drive the music volume and the labels each
// frame); saveSettings writes the four settings and closes it. The mute state is written
// at once by soundon/soundoff; slider values reach the store only through saveSettings.
// Speed and mass are applied elsewhere (GameSpeed, the match controller's setMass).
class SettingsPanel : public Component, public SettingsForm {
public:
    AudioSource* music = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    Text* musicText = nullptr;
    Text* speedText = nullptr;
    Text* massText = nullptr;
    int32_t soundOnOffInt = 1;
    bool inSettingsBool = false;
    float musicVolume = 0;
    float gameSpeed = 0;
    float charactersMass = 0;
    Slider* musicSlider = nullptr;
    Slider* gameSpeedslide = nullptr;
    Slider* masslider = nullptr;
    bool inmenu = false;
    AudioSource* ddSource = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* healthPanel = nullptr;
    float fakeMult = 1;
    std::vector<AudioSource*> allAudios;

    void getSettings();
    void saveSettings();
    void showStoredSettings() override { getSettings(); }
    void storeSettings() override { saveSettings(); }
    void soundon();
    void soundoff();
    void goMenu();
    // Clears the whole settings store ("delete" is taken by the language).
    void delete_();

    // True once the four settings have been read from the store (start routine or
    // getSettings); until then the fields hold no stored values.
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

    float fakeSpeed = 0;
    float counter = 0;
    bool read_ = false;
};

}  // namespace rs
