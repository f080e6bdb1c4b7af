#include "scenes/WinnerScene.hpp"

#include "ads/AdManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs {

void buildWinnerScene(Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>().clearColor = {0.06f, 0.07f, 0.1f, 1};
    s.createObject("AdManager").addComponent<AdManager>();
    int who = s.engine().hasPrefs() ? s.engine().prefs().getInt("Whowin", 1) : 1;
    bool blue = who == 2;
    GameObject& canvas = createCanvas(s, "WinnerCanvas");
    Text& t = createText(s, "WinnerText", canvas, blue ? "BLUE WINS!" : "RED WINS!", 110,
                         blue ? Color(0.3f, 0.5f, 1) : Color(1, 0.3f, 0.25f));
    t.bold = true;
    t.shadow = true;
    rectOf(t.gameObject()).place({0.5f, 0.5f}, {0, -30}, {1000, 150});
    Text& sub = createText(s, "WinnerSubText", canvas, "FIVE STARS - THE MATCH IS YOURS", 34,
                           Color(0.98f, 0.76f, 0.18f));
    rectOf(sub.gameObject()).place({0.5f, 0.5f}, {0, 80}, {1000, 50});
}

}  // namespace rs
