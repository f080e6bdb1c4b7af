// Draws the application icon at build time: app_icon SIZE FILE.png. Two gloves, red and
// blue, touching over a dark ring canvas; drawn in code so the repository keeps no bitmap.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba over(Rgba top, Rgba under) {
    float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Coverage of a shape edge at signed distance d (pixels): one pixel of anti-aliasing.
float cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// A glove seen from the front: a round fist with a thumb bump and a cuff, lit from the top
// left.
Rgba glove(float x, float y, float cx, float cy, float r, Rgba base, bool mirrored) {
    float dx = (x - cx) * (mirrored ? -1.0f : 1.0f), dy = y - cy;
    float fist = std::hypot(dx, dy) - r;
    float thumb = std::hypot(dx - 0.8f * r, dy - 0.2f * r) - 0.38f * r;
    float cuffX = std::fabs(dx) - 0.62f * r, cuffY = std::fabs(dy - 0.95f * r) - 0.3f * r;
    float cuff = std::max(cuffX, cuffY);
    float d = std::min({fist, thumb, cuff});
    float a = cover(d);
    if (a <= 0) return {0, 0, 0, 0};
    float light = 0.75f + 0.45f * std::clamp(-(dx * 0.6f + dy * 0.8f) / r, -1.0f, 1.0f);
    Rgba c{base.r * light, base.g * light, base.b * light, a};
    if (cuff < 0 && fist > 0 && thumb > 0) c = {0.95f, 0.95f, 0.92f, a};  // white cuff
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
        return 2;
    }
    const int n = std::atoi(argv[1]);
    if (n < 16 || n > 1024) {
        std::fprintf(stderr, "app_icon: size must be 16..1024\n");
        return 2;
    }
    const float s = static_cast<float>(n);
    std::vector<unsigned char> px(static_cast<size_t>(n) * n * 4);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(i) + 0.5f, y = static_cast<float>(j) + 0.5f;
            // A rounded square, dark blue-grey, with the ring's ropes across it.
            float m = 0.06f * s, rr = 0.16f * s;
            float qx = std::max(std::fabs(x - s / 2) - (s / 2 - m - rr), 0.0f);
            float qy = std::max(std::fabs(y - s / 2) - (s / 2 - m - rr), 0.0f);
            float tile = std::hypot(qx, qy) - rr;
            Rgba c{0, 0, 0, 0};
            float shade = 0.16f + 0.10f * (1 - y / s);
            c = over({shade, shade * 1.1f, shade * 1.5f, cover(tile)}, c);
            for (float rope : {0.30f, 0.50f, 0.70f})
                if (tile < 0 && std::fabs(y - rope * s) < 0.012f * s)
                    c = over({0.85f, 0.85f, 0.8f, 0.35f}, c);
            c = over(glove(x, y, 0.35f * s, 0.45f * s, 0.2f * s, {0.86f, 0.12f, 0.10f, 1}, false),
                     c);
            c = over(glove(x, y, 0.65f * s, 0.45f * s, 0.2f * s, {0.12f, 0.30f, 0.88f, 1}, true),
                     c);
            unsigned char* p = &px[(static_cast<size_t>(j) * n + i) * 4];
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    if (!stbi_write_png(argv[2], n, n, 4, px.data(), n * 4)) {
        std::fprintf(stderr, "app_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
