/*
 * Loads a TrueType file, bakes the glyphs that text asks for into one atlas per size band, and
 * places text as textured quads. layout() calls atlasFor(), which adds the text's code points to
 * the band's wanted list and bakes when there is no atlas yet or the list grew; the quads are then
 * scaled from the band's height to the requested one. A renderer may drop an atlas' bytes with
 * releasePixels(), and pixels() bakes them again from the same list. Const methods change this
 * shared state, so calls on one font must not overlap between threads.
 */
#include "platform/render/Font.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/core/Log.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace rs {

namespace {

// Must stay ascending, as band() takes the first one that is large enough. Text is thus scaled
// down from its atlas, except above 112, where it is scaled up.
constexpr float kBands[] = {14, 20, 28, 40, 56, 80, 112};

// Starts at 1, so the default key 0 in Atlas never names a baked one. Atomic, so fonts baking on
// different threads still get distinct keys.
std::atomic<uint64_t> nextKey{1};

}  // namespace

// The font file's bytes. Mapped where the system can, so only the pages the glyphs in use
// read count as memory: a system font holds thousands of glyphs, the game bakes a few
// hundred.
struct FontBytes {
    FontBytes() = default;
    // A copy would unmap the same pages a second time.
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
#ifndef __EMSCRIPTEN__
        if (mapped) ::munmap(mapped, size);
#endif
    }
    bool open(const std::string& path) {
#ifndef __EMSCRIPTEN__
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        // An empty file cannot be mapped, as mmap refuses a length of zero.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p =
                ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                mapped = p;
                size = static_cast<size_t>(st.st_size);
                bytes = static_cast<const unsigned char*>(p);
            }
        }
        ::close(fd);
        if (bytes) return true;
#endif
        // Reached where there is no mmap or it failed. An empty file opens successfully here with
        // size 0; load() then refuses it by its size.
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        copy.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Shrinking may move the buffer, so the pointer is taken only afterwards.
        copy.shrink_to_fit();
        bytes = copy.data();
        size = copy.size();
        return true;
    }
    // Points into either the mapping or copy. stb_truetype keeps this pointer and reads through it
    // at each glyph lookup, so the bytes must live as long as the font.
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> copy;
};

struct Font::Impl {
    FontBytes data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // One slot per band, null until first used. The vector is never resized, and pixels() relies
    // on a slot's index matching its entry in wanted.
    mutable std::vector<std::unique_ptr<Atlas>> atlases{std::size(kBands)};
    // The code points each band has been asked for, sorted; '?' always, for what the font
    // lacks.
    mutable std::vector<std::vector<int>> wanted{std::size(kBands), std::vector<int>{'?'}};

    float scale(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }
    int glyphIndex(uint32_t cp) const {
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing glyph.
        return g ? g : stbtt_FindGlyphIndex(&info, '?');
    }
    std::unique_ptr<Atlas> bake(float px, std::vector<int> cps) const;
    size_t band(float px) const {
        for (size_t b = 0; b < std::size(kBands); ++b)
            if (kBands[b] >= px) return b;
        return std::size(kBands) - 1;
    }
};

// Packs the code points into the first size that fits, then records each glyph's quad and atlas
// coordinates. Entry i of packed belongs to cps[i], so cps must not be reordered before the glyphs
// are built.
std::unique_ptr<Font::Atlas> Font::Impl::bake(float px, std::vector<int> cps) const {
    std::vector<stbtt_packedchar> packed(cps.size());
    auto atlas = std::make_unique<Atlas>();
    atlas->bakeHeight = px;
    atlas->key = nextKey++;
    // Oversampling keeps small, scaled text crisp; large text has the texels already, and
    // twice them each way would take four times the memory (64 MB at the top band).
    unsigned over = px <= 28 ? 2 : 1;
    // The smallest of 64 x 64, 128 x 64, 128 x 128, ... up to 4096 x 4096 that holds them.
    for (int step = 0; step < 13; ++step) {
        // Width doubles on odd steps and height on even ones: step 3 gives 64 << 2 = 256 by 64 <<
        // 1 = 128.
        int w = 64 << ((step + 1) / 2), h = 64 << (step / 2);
        atlas->width = w, atlas->height = h;
        atlas->alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs from
        // bleeding into each other when the texture is filtered.
        if (!stbtt_PackBegin(&pc, atlas->alpha.data(), w, h, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, over, over);
        stbtt_pack_range range{};
        range.font_size = px;
        range.array_of_unicode_codepoints = cps.data();
        range.num_chars = static_cast<int>(cps.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&pc, data.bytes, 0, &range, 1);
        stbtt_PackEnd(&pc);
        // Packing reports 0 if even one glyph found no room, and the next size starts over with a
        // blank buffer.
        if (ok) break;
    }
    for (size_t i = 0; i < cps.size(); ++i) {
        const auto& p = packed[i];
        Glyph g;
        g.codepoint = static_cast<uint32_t>(cps[i]);
        // The offsets are in pixels at the bake height even when oversampled, while the texel box
        // below is about twice as large each way.
        g.x0 = p.xoff, g.y0 = p.yoff, g.x1 = p.xoff2, g.y1 = p.yoff2;
        auto w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
        g.u0 = p.x0 / w, g.v0 = p.y0 / h, g.u1 = p.x1 / w, g.v1 = p.y1 / h;
        atlas->glyphs.push_back(g);
    }
    // find() searches by halves and needs this order.
    std::sort(atlas->glyphs.begin(), atlas->glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    return atlas;
}

const Font::Glyph* Font::Atlas::find(uint32_t cp) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    // The pointer leads into glyphs, so it does not survive another bake of this atlas.
    return it != glyphs.end() && it->codepoint == cp ? &*it : nullptr;
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    auto& im = *font->impl_;
    if (!im.data.open(path)) {
        Log::error("cannot read font file '" + path + "'");
        return nullptr;
    }
    // stb_truetype trusts the offsets it reads: a file too short for its header is refused
    // here, the rest as stb checks it.
    if (im.data.size < 12 ||
        !stbtt_InitFont(&im.info, im.data.bytes, stbtt_GetFontOffsetForIndex(im.data.bytes, 0))) {
        Log::error("font file '" + path + "' is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    return font;
}

// The lock is held through the search and load, so a second caller waits for the result instead of
// loading the file again.
std::shared_ptr<Font> Font::system(bool bold) {
    static std::mutex mutex;
    static std::shared_ptr<Font> cache[2];
    static bool tried[2] = {false, false};
    std::lock_guard<std::mutex> lock(mutex);
    int k = bold ? 1 : 0;
    if (tried[k]) return cache[k];
    // Set before the search, so a failure is remembered too: later calls return null without
    // searching or logging again.
    tried[k] = true;
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const char* dirs[] = {
        "/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",   "/usr/share/fonts/TTF/",
        "/usr/local/share/fonts/",           "/usr/share/fonts/truetype/", "/usr/share/fonts/"};
    for (const char* d : dirs) {
        std::string path = std::string(d) + file;
        // Probing first keeps load() from logging an error for each folder without the font.
        if (std::ifstream(path, std::ios::binary).good()) {
            cache[k] = load(path);
            if (cache[k]) return cache[k];
        }
    }
    Log::error(std::string("no system font found: ") + file +
               " is missing; install the Debian package fonts-dejavu-core");
    return nullptr;
}

// Needs i < s.size(). It moves at least one byte on, so the loops over a text always end.
uint32_t Font::nextCodepoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits. E2 82 AC has extra = 2 and mask 0x0F, so cp goes 0x2,
    // 0x82, 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed: C3 41 gives U+FFFD, then 'A' on the
        // next call.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Adds up advances and kerning exactly as layout() moves its pen; the two must stay in step or
// aligned text drifts. No atlas is baked for it.
float Font::measure(std::string_view utf8, float pixelHeight) const {
    float s = impl_->scale(pixelHeight);
    float w = 0;
    int prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        int g = impl_->glyphIndex(nextCodepoint(utf8, i));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, g, &adv, &lsb);
        if (prev) w += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, prev, g)) * s;
        w += static_cast<float>(adv) * s;
        prev = g;
    }
    return w;
}

float Font::ascent(float px) const {
    return static_cast<float>(impl_->ascent) * impl_->scale(px);
}
float Font::descent(float px) const {
    return static_cast<float>(impl_->descent) * impl_->scale(px);
}
float Font::lineHeight(float px) const {
    // The descent is negative, so subtracting it adds the depth below the baseline.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(px);
}

const Font::Atlas& Font::atlasFor(float pixelHeight) const {
    // With no text nothing is added, but a band's first use still bakes an atlas with at least
    // '?'.
    return atlasFor(pixelHeight, {});
}

const Font::Atlas& Font::atlasFor(float pixelHeight, std::string_view utf8) const {
    size_t band = impl_->band(pixelHeight);
    auto& want = impl_->wanted[band];
    bool added = false;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodepoint(utf8, i);
        // What the font lacks is drawn as its '?', already in every band.
        if (!stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp))) continue;
        auto at = std::lower_bound(want.begin(), want.end(), static_cast<int>(cp));
        // Skipping repeats keeps the list sorted and unique, and avoids a new bake for text
        // already covered.
        if (at != want.end() && *at == static_cast<int>(cp)) continue;
        want.insert(at, static_cast<int>(cp));
        added = true;
    }
    // A new bake is moved into the existing Atlas object, so references returned earlier stay
    // valid, though their contents change.
    auto& slot = impl_->atlases[band];
    if (!slot) {
        slot = impl_->bake(kBands[band], want);
    } else if (added) {
        // Baked again with the new glyphs; the key stays, so a renderer knows it by the
        // revision to upload it again.
        auto fresh = impl_->bake(kBands[band], want);
        fresh->key = slot->key;
        fresh->revision = slot->revision + 1;
        *slot = std::move(*fresh);
    }
    return *slot;
}

// The atlas is recognised by its address, so it must be the font's own object, not a copy.
const std::vector<uint8_t>& Font::pixels(const Atlas& atlas) const {
    if (atlas.alpha.empty())
        for (auto& slot : impl_->atlases)
            if (slot.get() == &atlas) {
                // The same size packs the same way, so the glyph places still hold.
                size_t b = static_cast<size_t>(&slot - impl_->atlases.data());
                // Only the bytes are taken from the new bake; key and revision stay, since the
                // picture is the same.
                slot->alpha = std::move(impl_->bake(atlas.bakeHeight, impl_->wanted[b])->alpha);
                break;
            }
    return atlas.alpha;
}

void Font::releasePixels(const Atlas& atlas) const {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    for (auto& slot : impl_->atlases)
        if (slot.get() == &atlas) std::vector<uint8_t>().swap(slot->alpha);
}

// Appends to out without clearing it. The quads hold atlas coordinates of the current revision, so
// a later bake that adds glyphs makes them stale.
float Font::layout(std::string_view utf8, float x, float y, float px, std::vector<Quad>& out,
                   const Atlas*& atlasOut) const {
    const Atlas& atlas = atlasFor(px, utf8);
    atlasOut = &atlas;
    float s = impl_->scale(px);
    // Two scales are at work: s turns font units into pixels for the pen, k shrinks baked quads.
    // At px = 21 the band is 28 and k = 0.75.
    float k = px / atlas.bakeHeight;
    float baseline = y + ascent(px);
    float pen = x;
    int prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodepoint(utf8, i);
        int g = impl_->glyphIndex(cp);
        if (prev) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, prev, g)) * s;
        const Glyph* gl = atlas.find(cp);
        // Matches the fallback in glyphIndex(), so the picture and the advance belong to the same
        // glyph.
        if (!gl) gl = atlas.find('?');
        // Blank glyphs such as the space have no box to draw but still move the pen.
        if (gl && gl->x1 > gl->x0)
            out.push_back({pen + gl->x0 * k, baseline + gl->y0 * k, pen + gl->x1 * k,
                           baseline + gl->y1 * k, gl->u0, gl->v0, gl->u1, gl->v1});
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, g, &adv, &lsb);
        pen += static_cast<float>(adv) * s;
        prev = g;
    }
    return pen;
}

}  // namespace rs
