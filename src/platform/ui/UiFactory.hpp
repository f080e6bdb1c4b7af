#pragma once
#include <string>

#include "platform/math/Vector2.hpp"
#include "platform/render/Color.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

class Button;
class GameObject;
class Image;
class Panel;
class Scene;
class Slider;
class Text;

// Scene set-up helpers: each makes a named object under parent with a RectTransform that
// the caller then places (rt.place / rt.stretch).
GameObject& createCanvas(Scene& scene, std::string name, Vector2 referenceResolution = {1280, 720},
                         int sortingOrder = 0);
GameObject& createUiObject(Scene& scene, std::string name, GameObject& parent);
RectTransform& rectOf(GameObject& obj);

Panel& createPanel(Scene& scene, std::string name, GameObject& parent, Color color);
Text& createText(Scene& scene, std::string name, GameObject& parent, std::string text,
                 float fontSize, Color color = Color::white());
Image& createImage(Scene& scene, std::string name, GameObject& parent, Color color);
Slider& createSlider(Scene& scene, std::string name, GameObject& parent, float minValue,
                     float maxValue, float value);
// A panel-backed button with a centred label child named name + "Text".
Button& createButton(Scene& scene, std::string name, GameObject& parent, std::string label,
                     Color color, float fontSize = 30);

}  // namespace rs
