#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// A TrueType font rasterised with stb_truetype into glyph atlases, one per size band, made
// on first use and holding only the glyphs laid out at that band so far: a title's few large
// letters take a small texture, not the whole alphabet's megabyte. Pixel heights are
// ascent-to-descent, as stb_truetype measures them.
class Font {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        // Quad corners relative to the pen on the baseline, at the atlas' bake height.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    struct Atlas {
        float bakeHeight = 0;
        int width = 0, height = 0;
        // One coverage byte per pixel, rows top-down; empty once released (see pixels()).
        std::vector<uint8_t> alpha;
        std::vector<Glyph> glyphs;  // sorted by codepoint
        // Unique for the life of the process; renderers key their textures on it.
        uint64_t key = 0;
        // Counts the bakes with more glyphs since the first: a renderer holding revision n
        // uploads the atlas again when it has moved on (the glyph places change too).
        uint32_t revision = 0;
        const Glyph* find(uint32_t cp) const;
    };
    // A glyph placed on screen: pixel rectangle and atlas coordinates.
    struct Quad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (and an error in the log) when the file cannot be read or parsed.
    static std::shared_ptr<Font> load(const std::string& path);
    // DejaVu Sans (or its bold face) from the usual system folders, loaded once. Logs an
    // error naming the package to install when no font is found, and returns null.
    static std::shared_ptr<Font> system(bool bold = false);

    // Width in pixels of one line of text at the given pixel height.
    float measure(std::string_view utf8, float pixelHeight) const;
    float ascent(float pixelHeight) const;
    float descent(float pixelHeight) const;  // negative, below the baseline
    float lineHeight(float pixelHeight) const;

    // The atlas used for text of this pixel height, with the glyphs laid out so far.
    const Atlas& atlasFor(float pixelHeight) const;
    // The same, first baked again with any of the text's glyphs it lacks.
    const Atlas& atlasFor(float pixelHeight, std::string_view utf8) const;
    // An atlas' coverage bytes, baked again when they were released.
    const std::vector<uint8_t>& pixels(const Atlas& atlas) const;
    // Frees an atlas' coverage bytes once a renderer holds them as a texture (the glyph
    // places stay).
    void releasePixels(const Atlas& atlas) const;
    // Lays out one line with its top-left at (x, y); returns the pen's end x.
    float layout(std::string_view utf8, float x, float y, float pixelHeight, std::vector<Quad>& out,
                 const Atlas*& atlas) const;

    // Decodes the next UTF-8 code point (U+FFFD for bad bytes) and advances i.
    static uint32_t nextCodepoint(std::string_view s, size_t& i);

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
