/*
 * Holds the four settings as fields between the store, the sliders and the audio sources. Reading
 * fills the fields, setSliders passes them on, and while the panel is open update copies the
 * sliders back into the fields each frame. storeSettings saves the fields, not the sliders, so the
 * fields must have been read first. Muting works on a list of sources that gather extends and
 * exists checks before use.
 */
#include "frontend/SettingsPanel.hpp"

#include <algorithm>

#include "match/GameSpeed.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/NumberFormat.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {
// Music sources play at this fraction of the slider value: 50 gives 0.075.
constexpr float kVolumePerUnit = 0.0015f;
}  // namespace

void SettingsPanel::start() {
    startRoutine(startSequence());
}

void SettingsPanel::readStored() {
    soundSetting = prefs().getInt(keys::sound, 1);
    musicVolume = prefs().getFloat(keys::music, keys::kMusicDefault);
    gameSpeed = keys::positive(prefs(), keys::speed, keys::kSpeedDefault);
    fighterMass = keys::positive(prefs(), keys::mass, keys::kMassDefault);
    read_ = true;
}

void SettingsPanel::setSliders() {
    musicSlider->setValue(musicVolume);
    speedSlider->setValue(gameSpeed);
    massSlider->setValue(fighterMass);
}

// The stored values must be read before the sliders and volumes are set, or those would get the
// fields' initial zeros.
Routine SettingsPanel::startSequence() {
    passTime = 0;
    readStored();
    if (inMenu) {
        GameObject* keeper = scene().find(object_names::menuMusic);
        menuMusic = keeper ? keeper->getComponent<AudioSource>() : nullptr;
    }
    setSliders();
    if (music) music->volume = musicVolume * kVolumePerUnit;
    if (inMenu && menuMusic) menuMusic->volume = musicVolume * kVolumePerUnit;
    audioSources.clear();
    // Three passes over about 0.3 s catch sources that appear just after the scene loads.
    for (;;) {
        // Counts passes in steps of 0.1 rather than measuring time: 0.1, 0.2, 0.3, and the third
        // pass ends the loop after its wait.
        passTime += 0.1f;
        soundPass();
        co_await waitSeconds(0.1);
        if (passTime >= 0.3f) break;
        co_await nextFrame();
    }
}

void SettingsPanel::showStoredSettings() {
    readStored();
    setSliders();
    soundPass();
    isOpen = true;
}

void SettingsPanel::storeSettings() {
    prefs().setInt(keys::sound, soundSetting);
    prefs().setFloat(keys::music, musicVolume);
    prefs().setFloat(keys::speed, gameSpeed);
    prefs().setFloat(keys::mass, fighterMass);
    isOpen = false;
}

void SettingsPanel::update() {
    // While closed, the fields keep their values whatever the sliders hold.
    if (!isOpen) return;
    musicVolume = musicSlider->value();
    musicText->text = formatNumber(musicVolume, "F0");
    if (music) music->volume = musicVolume * kVolumePerUnit;
    if (inMenu && menuMusic) menuMusic->volume = musicVolume * kVolumePerUnit;
    gameSpeed = speedSlider->value();
    // Only the label is scaled: speed 1.5 with a factor of 2 shows 3.00, while 1.5 is what gets
    // stored.
    shownSpeed = gameSpeed * shownSpeedFactor;
    speedText->text = formatNumber(shownSpeed, "F2");
    fighterMass = massSlider->value();
    massText->text = formatNumber(fighterMass, "F2");
}

void SettingsPanel::muteSound() {
    soundOffIndicator->setActive(true);
    soundOnIndicator->setActive(false);
    soundSetting = 0;
    prefs().setInt(keys::sound, 0);
    // Gathers again so that sources found since the last pass are muted too.
    gather();
    for (AudioSource* a : audioSources)
        if (exists(a)) a->mute = true;
}

void SettingsPanel::unmuteSound() {
    soundOnIndicator->setActive(true);
    soundOffIndicator->setActive(false);
    soundSetting = 1;
    prefs().setInt(keys::sound, 1);
    gather();
    for (AudioSource* a : audioSources)
        if (exists(a)) a->mute = false;
}

void SettingsPanel::soundPass() {
    gather();
    apply();
}

// Adds newly found sources and removes none, so the list can hold pointers to sources that are
// gone. The search keeps repeated passes from adding one twice.
void SettingsPanel::gather() {
    for (AudioSource* a : scene().findObjectsOfType<AudioSource>())
        if (std::find(audioSources.begin(), audioSources.end(), a) == audioSources.end())
            audioSources.push_back(a);
}

void SettingsPanel::apply() {
    // A stored value other than 1 counts as sound off.
    bool sound = soundSetting == 1;
    if (sound) {
        soundOffIndicator->setActive(false);
        soundOnIndicator->setActive(true);
    }
    for (AudioSource* a : audioSources)
        if (exists(a)) a->mute = !sound;
    if (!sound) {
        soundOnIndicator->setActive(false);
        soundOffIndicator->setActive(true);
    }
}

// Compares addresses and never dereferences the argument, so a dangling pointer can be passed in.
bool SettingsPanel::exists(const AudioSource* source) const {
    // Gathered sources may have gone with their objects since; only live ones are touched.
    for (const auto& o : scene().objects()) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components())
            if (c.get() == source) return true;
    }
    return false;
}

void SettingsPanel::goToMenu() {
    GameSpeed::findtime();
    if (pausePanel) pausePanel->setActive(false);
    if (healthPanel) healthPanel->setActive(false);
    engine().scenes().load(scene_names::mainMenu);
}

// The fields and sliders keep their values; only the store is emptied.
void SettingsPanel::clearAll() {
    prefs().deleteAll();
}

void SettingsPanel::onApplicationQuit() {
    prefs().setFloat(keys::speed, 1);
}

}  // namespace rs
