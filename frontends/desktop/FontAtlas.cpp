/*
 * Turns characters into textured quads: SDL_ttf rasterises a glyph the first time it is asked for,
 * and it is then packed into one GL texture and remembered. Init must succeed first, with the GL
 * context current; until then Get returns empty glyphs. On a miss Get goes through FontAt, Pack
 * and the upload, with Clear when no room is left. Measuring uses two separate 64-pixel fonts, so
 * resizing the drawing fonts does not disturb layout.
 */
#include "frontends/desktop/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"
#include "frontends/desktop/GL.h"

namespace {
constexpr int kReferenceSize = 64;
constexpr const char* kRegularFile = "DejaVuSans-Bold.ttf";
constexpr const char* kItalicFile = "DejaVuSans-BoldOblique.ttf";

// Rasterised sizes: every size from 6 to 16 pixels, then steps of about 8 %, up to 160.
int RasterSize(float pixelSize)
{
    if (pixelSize <= 16.0f)
        return std::max(6, static_cast<int>(std::lround(pixelSize)));
    // Walks up the ladder to the first rung that reaches the wanted size, then takes the nearer
    // neighbour, the upper one on a tie. For 20 the rungs are 16, 17, 18, 19, 21; both 19 and 21
    // are one away, so 21 is returned.
    int s = 16;
    while (s < 160) {
        const int next = std::max(s + 1, static_cast<int>(std::lround(s * 1.08f)));
        if (next >= pixelSize)
            return (pixelSize - s) < (next - pixelSize) ? s : next;
        s = next;
    }
    return 160;
}

void Emboldened(TTF_Font* font, FontAtlas::Face face)
{
    const bool bold = face == FontAtlas::Face::Bold || face == FontAtlas::Face::BoldItalic;
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
}

// Metrics of the reference faces, scaled linearly to any size.
class TtfFontMetrics : public FontMetrics {
public:
    // Takes over both fonts and closes them in the destructor. They must be open at
    // kReferenceSize, since dividing by it turns their pixel values into factors of the text size.
    // Bold text shares the regular face's line height and ascent.
    TtfFontMetrics(TTF_Font* regular, TTF_Font* bold) : m_regular(regular), m_bold(bold)
    {
        m_lineSkip = static_cast<float>(TTF_FontLineSkip(regular)) / kReferenceSize;
        m_ascent = static_cast<float>(TTF_FontAscent(regular)) / kReferenceSize;
    }
    ~TtfFontMetrics() override
    {
        TTF_CloseFont(m_regular);
        TTF_CloseFont(m_bold);
    }

    float Advance(char32_t codepoint, float size, bool bold) const override
    {
        // The low bit holds the weight: 'A' (65) is 130 regular and 131 bold. Built before a tab
        // becomes a space, so a tab keeps its own entry.
        const uint64_t key = (uint64_t(codepoint) << 1) | (bold ? 1 : 0);
        std::lock_guard lock(m_mutex);
        auto it = m_advances.find(key);
        if (it == m_advances.end()) {
            int advance = 0;
            TTF_Font* font = bold ? m_bold : m_regular;
            if (codepoint == U'\t')
                codepoint = U' ';
            if (TTF_GlyphMetrics32(font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0 ||
                !TTF_GlyphIsProvided32(font, codepoint))
                TTF_GlyphMetrics32(font, U'?', nullptr, nullptr, nullptr, nullptr, &advance);
            // An advance of 48 at the reference size is stored as 0.75, which gives 15 at size 20.
            it = m_advances.emplace(key, static_cast<float>(advance) / kReferenceSize).first;
        }
        return it->second * size;
    }
    float LineHeight(float size) const override { return m_lineSkip * size; }
    float Ascent(float size) const override { return m_ascent * size; }

private:
    TTF_Font* m_regular;
    TTF_Font* m_bold;
    float m_lineSkip = 1.2f;
    float m_ascent = 0.9f;
    mutable std::mutex m_mutex;
    mutable std::unordered_map<uint64_t, float> m_advances;
};
} // namespace

std::filesystem::path FontAtlas::FontDir()
{
    if (const char* env = std::getenv("AS_FONT_DIR"); env && *env)
        return env;
    return AS_FONT_DIR;
}

FontAtlas::FontAtlas() = default;

// The GL context must still be current here. The reference fonts belong to the metrics object,
// which lives as long as anyone shares it.
FontAtlas::~FontAtlas()
{
    for (SizedFont& f : m_fonts)
        if (f.font)
            TTF_CloseFont(f.font);
    if (m_texture)
        glDeleteTextures(1, &m_texture);
}

bool FontAtlas::Init(std::string& error)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    m_regularFile = FontDir() / kRegularFile;
    m_italicFile = FontDir() / kItalicFile;
    TTF_Font* regular = TTF_OpenFont(m_regularFile.c_str(), kReferenceSize);
    // Opened twice because the style is state of the handle: one stays regular, the other bold.
    TTF_Font* bold = TTF_OpenFont(m_regularFile.c_str(), kReferenceSize);
    if (!regular || !bold) {
        error = "cannot open the font " + m_regularFile.string() + " (" + TTF_GetError() +
                "); install fonts-dejavu-core or set AS_FONT_DIR";
        if (regular)
            TTF_CloseFont(regular);
        if (bold)
            TTF_CloseFont(bold);
        return false;
    }
    Emboldened(regular, Face::Regular);
    Emboldened(bold, Face::Bold);
    m_metrics = std::make_shared<TtfFontMetrics>(regular, bold);

    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    std::vector<uint8_t> zero(static_cast<std::size_t>(m_atlasSize) * m_atlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The filter first, so the atlas is stored as one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_atlasSize, m_atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    // Coverage in red becomes premultiplied white: (c, c, c, c).
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    m_ready = true;
    return true;
}

TTF_Font* FontAtlas::FontAt(int size, Face face)
{
    SizedFont& f = m_fonts[static_cast<int>(face)];
    if (!f.opened) {
        // Set before the outcome is known, so a file that will not open is not tried again for
        // every glyph.
        f.opened = true;
        const bool italic = face == Face::Italic || face == Face::BoldItalic;
        f.font = TTF_OpenFont((italic ? m_italicFile : m_regularFile).c_str(), size);
        if (!f.font && italic)
            f.font = TTF_OpenFont(m_regularFile.c_str(), size);
        if (f.font)
            Emboldened(f.font, face);
        f.size = size;
    }
    if (f.font && f.size != size) {
        if (TTF_SetFontSize(f.font, size) != 0)
            return nullptr;
        f.size = size;
    }
    return f.font;
}

void FontAtlas::Clear()
{
    // Only the bookkeeping starts over; the texture object stays. The new generation tells holders
    // of older glyphs that their uv no longer apply.
    m_glyphs.clear();
    m_shelfX = m_shelfY = 1;
    m_shelfHeight = 0;
    ++m_generation;
}

// Fills shelves from left to right, each as tall as its tallest glyph, with a texel between
// neighbours so linear filtering does not mix them. With m_shelfX at 1000, a glyph 30 wide needs
// 1031 of 1024, so a new shelf starts; below a shelf at 1 that is 40 high, it starts at 42.
bool FontAtlas::Pack(int w, int h, int& x, int& y)
{
    if (w + 2 > m_atlasSize || h + 2 > m_atlasSize)
        return false;
    if (m_shelfX + w + 1 > m_atlasSize) {
        m_shelfX = 1;
        m_shelfY += m_shelfHeight + 1;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h + 1 > m_atlasSize)
        return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + 1;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

FontAtlas::Glyph FontAtlas::Get(char32_t codepoint, float pixelSize, Face face)
{
    Glyph out;
    if (!m_ready || pixelSize <= 0.5f)
        return out;
    const int size = RasterSize(pixelSize);
    const Key key{codepoint, size, face};
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        // Stored whatever happens below, so a space or a glyph that could not be rendered stays
        // empty and costs only a lookup next time.
        Glyph g;
        TTF_Font* font = FontAt(size, face);
        if (font && codepoint > U' ') {
            char32_t cp = TTF_GlyphIsProvided32(font, codepoint) ? codepoint : U'?';
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, white);
            // This format puts alpha in the top byte of each 32-bit pixel, where alphaAt reads it;
            // the text is white, so alpha alone is the coverage.
            SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (rendered)
                SDL_FreeSurface(rendered);
            if (surface) {
                // Crop to the inked pixels.
                SDL_LockSurface(surface);
                // The bounds start inside out, so x1 stays below x0 when no pixel has ink and the
                // glyph is left empty.
                int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
                auto alphaAt = [&](int x, int y) {
                    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
                };
                for (int y = 0; y < surface->h; ++y)
                    for (int x = 0; x < surface->w; ++x)
                        if (alphaAt(x, y)) {
                            x0 = std::min(x0, x);
                            y0 = std::min(y0, y);
                            x1 = std::max(x1, x);
                            y1 = std::max(y1, y);
                        }
                if (x1 >= x0) {
                    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                    int ax = 0, ay = 0;
                    if (!Pack(w, h, ax, ay)) {
                        Log::Info("renderer: the glyph atlas is full; starting it again");
                        // Runs before the new glyph is inserted, so its entry belongs to the new
                        // generation. The iterator from the lookup is invalid after this; emplace
                        // sets it anew.
                        Clear();
                        Pack(w, h, ax, ay);
                    }
                    std::vector<uint8_t> coverage(static_cast<std::size_t>(w) * h);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            coverage[y * w + x] = static_cast<uint8_t>(alphaAt(x0 + x, y0 + y));
                    glBindTexture(GL_TEXTURE_2D, m_texture);
                    // Rows are packed without padding: at the default alignment of 4, a glyph 13
                    // wide would be read with a stride of 16.
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
                    // The surface's left edge sits left of the pen by the glyph's overhang.
                    const float shift = static_cast<float>(std::max(0, -minx));
                    // The baseline lies one ascent below the surface's top: with an ascent of 20
                    // and first ink in row 5, y is -15, 15 pixels above the pen.
                    g.offset = {static_cast<float>(x0) - shift, static_cast<float>(y0 - TTF_FontAscent(font))};
                    g.size = {static_cast<float>(w), static_cast<float>(h)};
                    const float inv = 1.0f / static_cast<float>(m_atlasSize);
                    // Atlas rows are stored top-down: v grows downwards here.
                    g.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
                    g.empty = false;
                }
                SDL_UnlockSurface(surface);
                SDL_FreeSurface(surface);
            }
        }
        it = m_glyphs.emplace(key, g).first;
    }
    out = it->second;
    // Scaled on the copy, because other sizes on the same rung share the stored glyph. Text of 20
    // pixels drawn from rung 21 gets 20/21, about 0.95.
    out.scale = pixelSize / static_cast<float>(size);
    out.offset *= out.scale;
    out.size *= out.scale;
    return out;
}
