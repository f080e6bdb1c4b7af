/*
 * Applies a chosen graphics level and keeps the row's colours in step with it. choose stores the
 * level, hands it to the renderer and repaints; update compares the level in use with the last one
 * painted, so a change made elsewhere repaints the row as well.
 */
#include "frontend/QualityChoice.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

void QualityChoice::choose(int level) {
    // Levels outside 0 to 2 are ignored, leaving store and renderer as they were.
    if (level < 0 || level > 2) return;
    auto q = static_cast<GraphicsQuality>(level);
    if (engine().hasPrefs()) prefs().setInt(kGraphicsQualityKey, level);
    if (auto* r = engine().system<Renderer>()) r->setQuality(q);
    mark();
}

int QualityChoice::current() const {
    if (auto* r = engine().system<Renderer>()) return static_cast<int>(r->quality());
    int stored = engine().hasPrefs() ? prefs().getInt(kGraphicsQualityKey, 2) : 2;
    // A stored value out of range, such as 7, counts as 2.
    return stored >= 0 && stored <= 2 ? stored : 2;
}

void QualityChoice::start() {
    mark();
}

void QualityChoice::update() {
    // The first run's measurement settles a second or so after the panel may have opened.
    if (current() != marked_) mark();
}

void QualityChoice::mark() {
    marked_ = current();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i];
        if (!b) continue;
        bool on = static_cast<int>(i) == marked_;
        if (auto* p = b->gameObject().getComponent<Panel>())
            p->color = on ? markedColor : plainColor;
        for (Text* t : b->gameObject().getComponentsInChildren<Text>(true)) {
            t->color = on ? markedText : plainText;
            t->shadow = !on;
        }
    }
}

}  // namespace rs
