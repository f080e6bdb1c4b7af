#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Font.hpp"

using namespace rs;

// Each size band's atlas holds the glyphs laid out at it and no others, grows when new ones
// are laid out (a new revision under the same key) and stays as it is for text it holds.
TEST(FontAtlas, HoldsOnlyTheGlyphsLaidOutAndGrowsByRevision) {
    auto font = Font::system(true);
    ASSERT_TRUE(font);
    std::vector<Font::Quad> quads;
    const Font::Atlas* atlas = nullptr;
    font->layout("2", 0, 0, 112, quads, atlas);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->find('2'));
    EXPECT_FALSE(atlas->find('A'));
    // One large digit and the '?' stand-in: far below the whole alphabet's 1024 x 1024.
    EXPECT_LE(atlas->width * atlas->height, 256 * 256);
    const uint64_t key = atlas->key;
    const uint32_t first = atlas->revision;

    struct Case {
        const char* text;
        bool grows;
    };
    const Case cases[] = {{"2", false}, {"FIGHT", true}, {"TIGHF", false}, {"KO!", true}};
    uint32_t revision = first;
    for (const Case& c : cases) {
        quads.clear();
        font->layout(c.text, 0, 0, 112, quads, atlas);
        EXPECT_EQ(atlas->key, key) << c.text;
        EXPECT_EQ(atlas->revision, c.grows ? revision + 1 : revision) << c.text;
        revision = atlas->revision;
        for (char ch : std::string(c.text))
            EXPECT_TRUE(atlas->find(static_cast<uint32_t>(ch))) << ch;
    }
    // The digit laid out first is still in the grown atlas, where the new bake put it.
    EXPECT_TRUE(atlas->find('2'));
    EXPECT_FALSE(atlas->find('A'));
}

// A code point the font lacks is drawn as its '?', one quad a character as before.
TEST(FontAtlas, MissingGlyphDrawsAsQuestionMark) {
    auto font = Font::system();
    ASSERT_TRUE(font);
    std::vector<Font::Quad> quads;
    const Font::Atlas* atlas = nullptr;
    // U+E000 is a private-use code point, in no DejaVu face.
    font->layout(
        "a\xEE\x80\x80"
        "b",
        0, 0, 20, quads, atlas);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_FALSE(atlas->find(0xE000));
    const Font::Glyph* q = atlas->find('?');
    ASSERT_TRUE(q);
    EXPECT_FLOAT_EQ(quads[1].u0, q->u0);
    EXPECT_FLOAT_EQ(quads[1].v0, q->v0);
}

// Released pixels come back the same from a new bake of the same glyphs.
TEST(FontAtlas, ReleasedPixelsBakeAgainTheSame) {
    auto font = Font::system();
    ASSERT_TRUE(font);
    std::vector<Font::Quad> quads;
    const Font::Atlas* atlas = nullptr;
    font->layout("Round 3", 0, 0, 40, quads, atlas);
    ASSERT_TRUE(atlas);
    std::vector<uint8_t> before = font->pixels(*atlas);
    font->releasePixels(*atlas);
    EXPECT_TRUE(atlas->alpha.empty());
    EXPECT_EQ(font->pixels(*atlas), before);
}
