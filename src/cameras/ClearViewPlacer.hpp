#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/UiRect.hpp"

namespace rs {

class Camera;
class Transform;

// Keeps a UI box (the round's K.O. and winner texts) off what the player watches. After
// every frame's camera moves it projects the watched points (a fighter's parts, the ring's
// TV, each a sphere of its radius) through the camera, and puts the box, at the largest
// scale down to minScale that fits, on the free spot nearest its preferred one inside the
// stage: the canvas less the reserved bands at the top (HUD) and bottom (thumb buttons).
// Where nothing fits it keeps the smallest scale at the preferred spot. The box's size is
// its RectTransform's size at scale 1; its parent must be the canvas itself. Under a
// renderer that draws nothing (headless runs) the box is left where it is.
class ClearViewPlacer : public Component {
public:
    struct Watched {
        Transform* point = nullptr;
        float radius = 0;
    };
    Camera* view = nullptr;
    std::vector<Watched> watched;
    // Reference units kept clear at the top and bottom of the canvas.
    float topReserved = 0, bottomReserved = 0;
    // The spot the box wants, as a fraction of the stage (0..1 each way).
    Vector2 preferred{0.5f, 0.3f};
    float minScale = 0.35f;

    struct Placement {
        UiRect rect;
        float scale = 1;
        bool clear = false;
    };
    // Where a box of size (pixels at scale 1) goes inside stage, clear of the obstacles
    // (pixel rects). A current placement that is still clear and at least 80 % of the best
    // scale is kept, so the texts do not hop between equal spots as the camera turns.
    static Placement place(UiRect stage, Vector2 size, const std::vector<UiRect>& obstacles,
                           Vector2 preferred, float minScale, const Placement* current = nullptr);

    // The obstacles and placement of the last frame (pixels).
    const std::vector<UiRect>& obstacles() const { return obstacles_; }
    const Placement& placement() const { return placement_; }

    void lateUpdate() override;

private:
    std::vector<UiRect> obstacles_;
    Placement placement_;
    bool placed_ = false;
};

}  // namespace rs
