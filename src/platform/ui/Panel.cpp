/*
 * Paints a box from back to front, shadow, fill, then four border strips, turning reference units
 * into pixels with the vertical pixel scale.
 */
#include "platform/ui/Panel.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

namespace {
Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
}  // namespace

void Panel::draw(Draw2D& draw, const UiRect& rect) {
    Color c = finalColor();
    float k = layoutOf(gameObject()).pixelScale().y;
    if (shadowOffset > 0 && shadowColor.a > 0) {
        float o = shadowOffset * k;
        draw.rect(rect.x + o, rect.y + o, rect.width, rect.height, withAlpha(shadowColor, tint.a));
    }
    draw.rect(rect.x, rect.y, rect.width, rect.height, c);
    if (borderWidth > 0 && borderColor.a > 0) {
        // Capping at half of each side keeps opposite strips from overlapping: on a box 10 pixels
        // high, a 2 unit border at scale 3 becomes 5, not 6.
        float b = std::min({borderWidth * k, rect.width * 0.5f, rect.height * 0.5f});
        Color bc = withAlpha(borderColor, tint.a);
        draw.rect(rect.x, rect.y, rect.width, b, bc);
        draw.rect(rect.x, rect.bottom() - b, rect.width, b, bc);
        // The side strips skip the corners already covered, so a translucent border is not blended
        // twice there.
        draw.rect(rect.x, rect.y + b, b, rect.height - 2 * b, bc);
        draw.rect(rect.right() - b, rect.y + b, b, rect.height - 2 * b, bc);
    }
}

}  // namespace rs
