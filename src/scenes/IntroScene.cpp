/*
 * Assembles the opening screen: a camera, the game speed object, the intro script with its two
 * sounds, four hidden cards and a play button. The script is created first and then handed
 * pointers to the sounds, cards and button as they are made; pressing the button calls its play().
 * Positions depend on whether the canvas is portrait or landscape.
 */
#include "scenes/IntroScene.hpp"

#include "frontend/IntroSequence.hpp"
#include "match/GameSpeed.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

using namespace menu_ui;

namespace {

// What differs between the cards; position and size follow from the index in the loop instead.
struct Card {
    const char* name;
    const char* text;
    Color color;
    float size;
};

}  // namespace

void buildIntroScene(Scene& s) {
    auto& cam = s.createObject(object_names::mainCamera);
    cam.tag = tag_names::mainCamera;
    cam.addComponent<Camera>().clearColor = {0.04f, 0.05f, 0.08f, 1};
    // The game speed is applied from the first scene on and survives every load.
    s.createObject(object_names::gameSpeed).addComponent<GameSpeed>();

    auto& intro = s.createObject("Intro");
    auto& script = intro.addComponent<IntroSequence>();
    auto& panelSound = intro.addComponent<AudioSource>();
    panelSound.clip = SoundBank::shared().get("panel");
    auto& logoSound = intro.addComponent<AudioSource>();
    logoSound.clip = SoundBank::shared().get("logo");
    script.panelSound = &panelSound;
    script.logoSound = &logoSound;

    GameObject& ui = canvas(s, "IntroCanvas");
    bool tall = portrait(s);
    // Four cards that stack up: two corners, the promise, the title.
    const Card cards[4] = {{object_names::introPanel1, "RED CORNER", kRed, 44},
                           {object_names::introPanel2, "BLUE CORNER", kBlue, 44},
                           {"IntroPanel3", "ACTIVE RAGDOLL BOXING", kButton, 36},
                           {object_names::introPanel4, "RINGSIDE", kGold, 96}};
    // The index is also the slot in script.panels, so the order of the table matters. In portrait
    // the cards are centred at -240, -80, 80 and 240, which leaves 30 between cards 130 high. In
    // landscape the first two sit side by side, 460 wide at -250 and 250 with 40 between them, and
    // the other two go above.
    for (int i = 0; i < 4; ++i) {
        const Card& c = cards[i];
        Panel& p = panel(s, c.name, ui, c.color);
        if (tall)
            rectOf(p.gameObject()).place({0.5f, 0.5f}, {0, -240.0f + i * 160.0f}, {620, 130});
        else if (i < 2)
            rectOf(p.gameObject()).place({0.5f, 0}, {i == 0 ? -250.0f : 250.0f, 130}, {460, 110});
        else
            rectOf(p.gameObject())
                .place({0.5f, 0}, {0, i == 2 ? 290.0f : 440.0f},
                       {i == 2 ? 720.0f : 860.0f, i == 2 ? 100.0f : 170.0f});
        Text& t = label(s, std::string(c.name) + "Text", p.gameObject(), c.text, c.size,
                        i == 3 ? kInk : Color::white());
        t.bold = true;
        t.shadow = i != 3;
        rectOf(t.gameObject()).stretch(12, 6, 12, 6);
        // Hidden until the script, which gets the pointer next, shows it.
        p.gameObject().setActive(false);
        script.panels[static_cast<size_t>(i)] = &p.gameObject();
    }

    // The callback holds a reference to the script, so the button must not be pressed after the
    // Intro object is gone.
    Button& play = button(
        s, object_names::introPlayButton, ui, "PLAY", kGold, [&script] { script.play(); }, 48);
    inkLabel(s, object_names::introPlayButton);
    rectOf(play.gameObject()).place({0.5f, 0.5f}, {0, tall ? 0.0f : 40.0f}, {360, 120});
    script.playButton = &play.gameObject();
}

}  // namespace rs
