#pragma once
// Text through SDL_ttf: glyphs rasterised on demand into one atlas texture, and the font
// metrics the engine's text layout uses, read from the same font.
//
// The face is DejaVu Sans Bold from Debian's fonts-dejavu-core (read at run time from
// AS_FONT_DIR, /usr/share/fonts/truetype/dejavu by default): friendly and heavy, with Latin,
// Greek and Cyrillic. Bold text adds SDL_ttf's emboldening, italic uses the oblique face.
//
// Glyphs are rasterised at a ladder of pixel sizes (about 8 % apart) and scaled to the exact
// size, so a text whose scale is tweened does not fill the atlas with every size. When the
// atlas is full it is cleared and refilled from what is drawn next.
//
// Layout positions come from the metrics (Metrics()), which measure a 64-pixel reference
// face and scale linearly, so what is drawn matches what was laid out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class FontMetrics;
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

class FontAtlas {
public:
    enum class Face { Regular, Bold, Italic, BoldItalic };

    struct Glyph {
        glm::vec2 offset{0.0f}; // from the pen on the baseline to the bitmap's top-left, +y down, pixels
        glm::vec2 size{0.0f};   // bitmap size in pixels at the rasterised size
        glm::vec4 uv{0.0f};     // atlas rectangle (u0, v0, u1, v1)
        float scale = 1.0f;     // requested size / rasterised size
        bool empty = true;      // spaces and glyphs the font lacks draw nothing
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Opens the faces; false (with the reason) when the font files are missing.
    bool Init(std::string& error);
    bool ready() const { return m_ready; }

    // The glyph at `pixelSize`; its offset and size are already scaled to that size.
    Glyph Get(char32_t codepoint, float pixelSize, Face face);
    unsigned texture() const { return m_texture; }
    // Changes whenever the atlas was cleared (quads made before point at stale places).
    unsigned generation() const { return m_generation; }
    std::size_t glyphCount() const { return m_glyphs.size(); }

    // Metrics from the regular and bold faces, for FontMetrics::Install.
    std::shared_ptr<const FontMetrics> Metrics() const { return m_metrics; }

    static std::filesystem::path FontDir();
    static Face FaceFor(bool bold, bool italic)
    {
        return italic ? (bold ? Face::BoldItalic : Face::Italic) : (bold ? Face::Bold : Face::Regular);
    }

private:
    struct Key {
        char32_t codepoint;
        int size;
        Face face;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<uint64_t>()((uint64_t(k.codepoint) << 24) ^ (uint64_t(k.size) << 4) ^ uint64_t(k.face));
        }
    };

    TTF_Font* FontAt(int size, Face face);
    bool Pack(int w, int h, int& x, int& y);
    void Clear();

    bool m_ready = false;
    std::filesystem::path m_regularFile, m_italicFile;
    // One font per face, set to the size of the glyph being rasterised: a face opened
    // once per size would keep its own copy of the font's tables for every size.
    struct SizedFont {
        TTF_Font* font = nullptr;
        int size = 0;
        bool opened = false;
    };
    SizedFont m_fonts[4];
    std::unordered_map<Key, Glyph, KeyHash> m_glyphs; // at the rasterised size (scale 1)
    unsigned m_texture = 0;
    int m_atlasSize = 1024;
    int m_shelfX = 1, m_shelfY = 1, m_shelfHeight = 0;
    unsigned m_generation = 1;
    std::shared_ptr<const FontMetrics> m_metrics;
};
