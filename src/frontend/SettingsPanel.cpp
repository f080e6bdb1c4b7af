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
    soundOnOffInt = prefs().getInt(keys::sound, 1);
    musicVolume = prefs().getFloat(keys::music, keys::kMusicDefault);
    gameSpeed = keys::positive(prefs(), keys::speed, keys::kSpeedDefault);
    charactersMass = keys::positive(prefs(), keys::mass, keys::kMassDefault);
    read_ = true;
}

void SettingsPanel::setSliders() {
    if (musicSlider) musicSlider->setValue(musicVolume);
    if (gameSpeedslide) gameSpeedslide->setValue(gameSpeed);
    if (masslider) masslider->setValue(charactersMass);
}

Routine SettingsPanel::startSequence() {
    counter = 0;
    readStored();
    if (inmenu) {
        GameObject* keeper = scene().find(object_names::menuMusic);
        ddSource = keeper ? keeper->getComponent<AudioSource>() : nullptr;
    }
    setSliders();
    if (music) music->volume = musicVolume * kVolumePerUnit;
    if (inmenu && ddSource) ddSource->volume = musicVolume * kVolumePerUnit;
    allAudios.clear();
    // Three passes over about 0.3 s catch sources that appear just after the scene loads.
    for (;;) {
        counter += 0.1f;
        soundPass();
        co_await waitSeconds(0.1);
        if (counter >= 0.3f) break;
        co_await nextFrame();
    }
}

void SettingsPanel::getSettings() {
    readStored();
    setSliders();
    soundPass();
    inSettingsBool = true;
}

void SettingsPanel::saveSettings() {
    prefs().setInt(keys::sound, soundOnOffInt);
    prefs().setFloat(keys::music, musicVolume);
    prefs().setFloat(keys::speed, gameSpeed);
    prefs().setFloat(keys::mass, charactersMass);
    inSettingsBool = false;
}

void SettingsPanel::update() {
    if (!inSettingsBool) return;
    if (musicSlider) musicVolume = musicSlider->value();
    if (musicText) musicText->text = formatNumber(musicVolume, "F0");
    if (music) music->volume = musicVolume * kVolumePerUnit;
    if (inmenu && ddSource) ddSource->volume = musicVolume * kVolumePerUnit;
    if (gameSpeedslide) gameSpeed = gameSpeedslide->value();
    fakeSpeed = gameSpeed * fakeMult;
    if (speedText) speedText->text = formatNumber(fakeSpeed, "F2");
    if (masslider) charactersMass = masslider->value();
    if (massText) massText->text = formatNumber(charactersMass, "F2");
}

void SettingsPanel::soundon() {
    if (off) off->setActive(true);
    if (on) on->setActive(false);
    soundOnOffInt = 0;
    prefs().setInt(keys::sound, 0);
    gather();
    for (AudioSource* a : allAudios)
        if (exists(a)) a->mute = true;
}

void SettingsPanel::soundoff() {
    if (on) on->setActive(true);
    if (off) off->setActive(false);
    soundOnOffInt = 1;
    prefs().setInt(keys::sound, 1);
    gather();
    for (AudioSource* a : allAudios)
        if (exists(a)) a->mute = false;
}

void SettingsPanel::soundPass() {
    gather();
    apply();
}

void SettingsPanel::gather() {
    for (AudioSource* a : scene().findObjectsOfType<AudioSource>())
        if (std::find(allAudios.begin(), allAudios.end(), a) == allAudios.end())
            allAudios.push_back(a);
}

void SettingsPanel::apply() {
    bool sound = soundOnOffInt == 1;
    if (sound) {
        if (off) off->setActive(false);
        if (on) on->setActive(true);
    }
    for (AudioSource* a : allAudios)
        if (exists(a)) a->mute = !sound;
    if (!sound) {
        if (on) on->setActive(false);
        if (off) off->setActive(true);
    }
}

bool SettingsPanel::exists(const AudioSource* source) const {
    // Gathered sources may have gone with their objects since; only live ones are touched.
    for (const auto& o : scene().objects()) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components())
            if (c.get() == source) return true;
    }
    return false;
}

void SettingsPanel::goMenu() {
    GameSpeed::findtime();
    if (pausePanel) pausePanel->setActive(false);
    if (healthPanel) healthPanel->setActive(false);
    engine().scenes().load(scene_names::mainMenu);
}

void SettingsPanel::delete_() {
    prefs().deleteAll();
}

void SettingsPanel::onApplicationQuit() {
    prefs().setFloat(keys::speed, 1);
}

}  // namespace rs
