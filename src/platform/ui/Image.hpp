#pragma once
#include "platform/render/Draw2D.hpp"
#include "platform/ui/Graphic.hpp"

namespace rs {

enum class FillOrigin { Left, Right };

// A coloured rectangle or a tinted texture. With filled set, only a horizontal part of it
// shows: fillAmount of its width from the fill origin (health and energy bars).
class Image : public Graphic {
public:
    Texture2DHandle texture;  // id 0: a plain colour
    bool filled = false;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Drawn behind the unfilled part, so an empty bar still shows its extent.
    Color backgroundColor = Color::clear();

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1 (NaN reads as 0).
    void setFillAmount(float amount);

    void draw(Draw2D& draw, const UiRect& rect) override;

private:
    float fillAmount_ = 1;
};

}  // namespace rs
