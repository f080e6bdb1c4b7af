/*
 * Builds interface objects for a scene, each with its components attached and given their first
 * settings. createCanvas makes an object without a parent, while the other create functions hang
 * theirs from a given one through createUiObject, which adds the RectTransform. They return
 * references to the new object or its main component, so the caller can go on to place and tune
 * it.
 */
#include "platform/ui/UiFactory.hpp"

#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

GameObject& createCanvas(Scene& scene, std::string name, Vector2 referenceResolution,
                         int sortingOrder) {
    GameObject& o = scene.createObject(std::move(name));
    auto& c = o.addComponent<Canvas>();
    c.referenceResolution = referenceResolution;
    c.sortingOrder = sortingOrder;
    return o;
}

GameObject& createUiObject(Scene& scene, std::string name, GameObject& parent) {
    GameObject& o = scene.createObject(std::move(name), &parent.transform());
    o.addComponent<RectTransform>();
    return o;
}

// Adds a RectTransform only when the object has none, so repeated calls return the same one.
RectTransform& rectOf(GameObject& obj) {
    auto* rt = obj.getComponent<RectTransform>();
    return rt ? *rt : obj.addComponent<RectTransform>();
}

Panel& createPanel(Scene& scene, std::string name, GameObject& parent, Color color) {
    auto& p = createUiObject(scene, std::move(name), parent).addComponent<Panel>();
    p.color = color;
    return p;
}

Text& createText(Scene& scene, std::string name, GameObject& parent, std::string text,
                 float fontSize, Color color) {
    auto& t = createUiObject(scene, std::move(name), parent).addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Image& createImage(Scene& scene, std::string name, GameObject& parent, Color color) {
    auto& i = createUiObject(scene, std::move(name), parent).addComponent<Image>();
    i.color = color;
    return i;
}

Slider& createSlider(Scene& scene, std::string name, GameObject& parent, float minValue,
                     float maxValue, float value) {
    auto& s = createUiObject(scene, std::move(name), parent).addComponent<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    // The limits must be set first, because the value is constrained as it is stored: 50 on a 0 to
    // 100 slider would otherwise be cut to the default maximum of 1. No listener is called.
    s.setValueWithoutNotify(value);
    return s;
}

Button& createButton(Scene& scene, std::string name, GameObject& parent, std::string label,
                     Color color, float fontSize) {
    // Copied before name is moved into createUiObject, after which its content can no longer be
    // relied on.
    std::string labelName = name + "Text";
    GameObject& o = createUiObject(scene, std::move(name), parent);
    auto& panel = o.addComponent<Panel>();
    panel.color = color;
    panel.borderWidth = 2;
    panel.shadowOffset = 4;
    auto& b = o.addComponent<Button>();
    if (!label.empty()) {
        auto& t = createText(scene, labelName, o, std::move(label), fontSize);
        t.bold = true;
        t.shadow = true;
        // The insets keep the label clear of the 2 unit border: a 200 x 60 button leaves it 184 x
        // 52.
        rectOf(t.gameObject()).stretch(8, 4, 8, 4);
    }
    return b;
}

}  // namespace rs
