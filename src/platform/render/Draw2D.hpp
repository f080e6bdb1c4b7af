#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class Font;

// An RGBA8 texture the 2D layer can draw (logos, icons). Created by the renderer.
struct Texture2DHandle {
    uint32_t id = 0;
    int width = 0, height = 0;
};

// Immediate 2D drawing over the 3D frame, in drawable pixels, origin top-left, y down.
// The renderer hands one to every OverlayDrawer after the cameras have drawn. The null
// renderer never calls the drawers.
class Draw2D {
public:
    virtual ~Draw2D() = default;
    virtual Vector2 screenSize() const = 0;
    virtual void rect(float x, float y, float w, float h, const Color& c) = 0;
    virtual void image(float x, float y, float w, float h, const Texture2DHandle& tex,
                       const Color& tint = Color::white(), float u0 = 0, float v0 = 0, float u1 = 1,
                       float v1 = 1) = 0;
    // Draws a single line of text with its top-left at (x, y); pixelHeight is the font size.
    virtual void text(const Font& font, std::string_view utf8, float x, float y, float pixelHeight,
                      const Color& c) = 0;
    // Uploads RGBA8 pixels (width x height x 4 bytes) and returns a handle.
    virtual Texture2DHandle createTexture(const uint8_t* rgba, int width, int height) = 0;
    // Frees a texture made by createTexture (a null handle is ignored).
    virtual void destroyTexture(const Texture2DHandle& /*tex*/) {}
};

// A component that draws on the 2D layer (UI canvases, the house adverts, debug text).
// Drawers run in ascending overlayOrder(), then in creation order.
class OverlayDrawer : public Component {
public:
    virtual int overlayOrder() const { return 0; }
    virtual void drawOverlay(Draw2D& draw) = 0;
};

}  // namespace rs
