/*
 * Draws the optional background over the full rectangle, then the filled part as plain colour or
 * texture.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace rs {

void Image::setFillAmount(float amount) {
    // NaN needs its own test because clamp would return it unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(Draw2D& draw, const UiRect& rect) {
    if (backgroundColor.a > 0) draw.rect(rect.x, rect.y, rect.width, rect.height, backgroundColor);
    float f = filled ? fillAmount_ : 1.0f;
    if (f <= 0) return;
    float w = rect.width * f;
    float x = fillOrigin == FillOrigin::Left ? rect.x : rect.right() - w;
    Color c = finalColor();
    if (texture.id == 0) {
        draw.rect(x, rect.y, w, rect.height, c);
        return;
    }
    // Cropping the texture alongside the rectangle avoids squashing it: a right fill of 0.25 shows
    // u 0.75 to 1.
    float u0 = fillOrigin == FillOrigin::Left ? 0.0f : 1.0f - f;
    float u1 = fillOrigin == FillOrigin::Left ? f : 1.0f;
    draw.image(x, rect.y, w, rect.height, texture, c, u0, 0, u1, 1);
}

}  // namespace rs
