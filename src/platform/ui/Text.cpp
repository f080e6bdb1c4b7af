/*
 * Draws a label of one or more lines: it measures them at full size, shrinks them together to the
 * box and places each by the alignment.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/render/Font.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

namespace {
std::vector<std::string_view> splitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        // Without a further newline the count is npos, which substr takes as the rest of the
        // string. A trailing newline gives a last, empty line.
        lines.push_back(s.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Relies on the order of TextAlign, three columns to a row: MiddleRight is 5, so its column is 5 %
// 3 = 2 and its row 5 / 3 = 1.
int column(TextAlign a) {
    return static_cast<int>(a) % 3;
}
int row(TextAlign a) {
    return static_cast<int>(a) / 3;
}
}  // namespace

void Text::draw(Draw2D& draw, const UiRect& rect) {
    if (text.empty()) return;
    if (!font) font = Font::system(bold);
    if (!font) return;
    auto lines = splitLines(text);
    float px = fontSize * layoutOf(gameObject()).pixelScale().y;
    float widest = 0;
    for (auto l : lines) widest = std::max(widest, font->measure(l, px));
    float lineH = font->lineHeight(px);
    // The last line counts as px, not a full line height, so spacing below it does not affect the
    // fit or the vertical alignment.
    float totalH = lineH * static_cast<float>(lines.size() - 1) + px;
    // Shrink to fit the box, never below a legible floor.
    float fit = 1;
    if (widest > rect.width && widest > 0) fit = rect.width / widest;
    if (totalH * fit > rect.height && totalH > 0) fit = std::min(fit, rect.height / totalH);
    // The floor is 8 pixels, and smaller text keeps its size: at 32 the factor stops at 0.25, at 6
    // it stays 1. Text held at the floor may overflow its box.
    fit = std::max(fit, std::min(1.0f, 8.0f / std::max(px, 1.0f)));
    px *= fit;
    lineH *= fit;
    totalH *= fit;

    float y = rect.y;
    if (row(alignment) == 1) y += (rect.height - totalH) * 0.5f;
    if (row(alignment) == 2) y += rect.height - totalH;
    Color c = finalColor();
    Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
    float so = std::max(1.0f, px * 0.06f);
    for (auto l : lines) {
        float w = font->measure(l, px);
        float x = rect.x;
        if (column(alignment) == 1) x += (rect.width - w) * 0.5f;
        if (column(alignment) == 2) x += rect.width - w;
        if (shadow) draw.text(*font, l, x + so, y + so, px, sc);
        draw.text(*font, l, x, y, px, c);
        y += lineH;
    }
}

}  // namespace rs
