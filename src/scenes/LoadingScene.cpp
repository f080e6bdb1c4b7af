/*
 * Builds the screen between menu and fight: two demo fighters, a camera aimed at them, and a panel
 * with one banner for each kind of opponent. A MainMenu component flagged as belonging to this
 * scene receives pointers to all of these and runs the show. The panel and both banners start
 * hidden.
 */
#include "scenes/LoadingScene.hpp"

#include "frontend/MainMenu.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/DemoFighters.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

using namespace menu_ui;

void buildLoadingScene(Scene& s) {
    bool tall = portrait(s);
    DemoFighters demo = makeDemoFighters(s, false, false);

    GameObject& camObj = s.createObject(object_names::mainCamera);
    camObj.tag = tag_names::mainCamera;
    camObj.addComponent<Camera>().fieldOfView = 45;
    // Portrait moves the camera higher and back from 13 to 22 units, and aims lower.
    camObj.transform().setPosition(tall ? Vector3{0, 8, -22} : Vector3{0, 5.5f, -13});
    camObj.transform().lookAt(Vector3{0, tall ? 1.0f : 3.0f, 0});

    auto& mc = s.createObject(object_names::mainMenu).addComponent<MainMenu>();
    // The same component type is used for menu and loading screen; this flag tells it which one it
    // is in.
    mc.isLoadingScene = true;
    mc.redFighter = demo.red;
    mc.blueFighter = demo.blue;

    GameObject& ui = canvas(s, "LoadingCanvas");
    Panel& p = panel(s, object_names::loadingPanel, ui);
    if (tall)
        rectOf(p.gameObject()).place({0.5f, 1}, {0, -120}, {640, 300});
    else
        rectOf(p.gameObject()).place({0.5f, 1}, {0, -60}, {760, 220});
    Text& loading = label(s, "LoadingText", p.gameObject(), "LOADING...", 44);
    loading.bold = true;
    rectOf(loading.gameObject()).stretchWidth(0, 18, 60);

    // The opponent the player is about to meet; the controller shows one of them.
    auto opponent = [&](const char* name, const char* text, Color right) {
        // Both banners fill the same area under the loading text, so only one should be active at
        // a time.
        GameObject& o = createUiObject(s, name, p.gameObject());
        rectOf(o).stretch(20, tall ? 100 : 90, 20, 20);
        Text& t = label(s, std::string(name) + "Text", o, text, tall ? 48 : 52, right);
        t.bold = true;
        rectOf(t.gameObject()).stretch();
        o.setActive(false);
        return &o;
    };
    mc.cpuBanner = opponent(object_names::loadingCpu, "RED  vs  CPU", kGold);
    mc.twoPlayerBanner = opponent(object_names::loadingPlayer2, "RED  vs  BLUE", kGold);
    // The banners are children of this panel, so showing one takes both the panel and the banner
    // being active.
    p.gameObject().setActive(false);
    mc.loadingPanel = &p.gameObject();
}

}  // namespace rs
