#pragma once
#include <functional>
#include <string>

#include "platform/math/Vector2.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class Button;
class GameObject;
class Panel;
class Scene;
class Text;

// The look of the menus, shared by the intro, menu, loading, winner and pause screens.
namespace menu_ui {

inline constexpr Color kRed{0.8f, 0.14f, 0.12f, 1};
inline constexpr Color kBlue{0.15f, 0.32f, 0.82f, 1};
inline constexpr Color kGold{0.98f, 0.76f, 0.18f, 1};
inline constexpr Color kPanel{0.07f, 0.08f, 0.12f, 0.88f};
inline constexpr Color kButton{0.2f, 0.23f, 0.32f, 1};
inline constexpr Color kPale{0.82f, 0.85f, 0.92f, 1};
inline constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};

// Buttons at least this tall (reference units) are easy to hit with a thumb on a phone.
inline constexpr float kButtonHeight = 84;

// Portrait screens get their own layouts on a 720 x 1280 canvas; landscape uses 1280 x 720.
bool portrait(const Scene& scene);
GameObject& canvas(Scene& scene, const std::string& name, int sortingOrder = 0);

Text& label(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
            float size, Color color = Color::white());
// A framed panel object (shown and hidden with setActive).
Panel& panel(Scene& s, const std::string& name, GameObject& parent, Color color = kPanel);
// A menu button: hover grow, press shrink, click sound on release; onClick runs fn.
Button& button(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
               Color color, std::function<void()> fn, float fontSize = 32);
// Dark label text for light (gold) buttons.
void inkLabel(Scene& s, const std::string& buttonName);

}  // namespace menu_ui

}  // namespace rs
