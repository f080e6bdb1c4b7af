/*
 * Builds menu widgets by taking plain ones from the UI factory and adding the shared look and
 * click sound. canvas sets the reference size its children are laid out in, chosen from the
 * screen's shape when it is called. The builders return a reference to what they made, so callers
 * can place or restyle it.
 */
#include "scenes/MenuUi.hpp"

#include "frontend/HoverButton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs::menu_ui {

bool portrait(const Scene& scene) {
    // A square screen counts as landscape.
    const Screen& sc = scene.engine().screen();
    return sc.height > sc.width;
}

GameObject& canvas(Scene& scene, const std::string& name, int sortingOrder) {
    Vector2 ref = portrait(scene) ? Vector2{720, 1280} : Vector2{1280, 720};
    return createCanvas(scene, name, ref, sortingOrder);
}

Text& label(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
            float size, Color color) {
    Text& t = createText(s, name, parent, text, size, color);
    t.shadow = true;
    return t;
}

Panel& panel(Scene& s, const std::string& name, GameObject& parent, Color color) {
    Panel& p = createPanel(s, name, parent, color);
    p.borderWidth = 2;
    p.borderColor = {1, 1, 1, 0.18f};
    p.shadowOffset = 6;
    // A panel swallows pointers so nothing behind it reacts to a missed tap.
    p.raycastTarget = true;
    return p;
}

Button& button(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
               Color color, std::function<void()> fn, float fontSize) {
    Button& b = createButton(s, name, parent, text, color, fontSize);
    // The hover component keeps a pointer to this sound source, so both sit on the same object.
    auto& click = b.gameObject().addComponent<AudioSource>();
    click.clip = SoundBank::shared().get("click");
    b.gameObject().addComponent<HoverButton>().clickSound = &click;
    // Calling an empty std::function throws, so a button without fn gets no listener.
    if (fn) b.onClick.addListener(std::move(fn));
    return b;
}

void inkLabel(Scene& s, const std::string& buttonName) {
    // The label is found by the button's name plus "Text", so the button must be made first. If no
    // such object is found, nothing changes.
    if (GameObject* t = s.find(buttonName + "Text")) {
        t->getComponent<Text>()->color = kInk;
        t->getComponent<Text>()->shadow = false;
    }
}

}  // namespace rs::menu_ui
