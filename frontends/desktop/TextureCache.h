#pragma once
// GPU textures for the engine's texture data, made on first use and kept while used.
//
//   pictures         Texture2D and Sprite by their path (IconLibrary: "emoji:..." or a
//                    resource path) or, without one, by their name (ProceduralArt); keyed by
//                    what they show, so equal pictures share one texture; a picture nothing
//                    asked for in a while is released and made again when next asked for
//   render targets   one framebuffer (colour texture + depth) per RenderTexture, resized to
//                    the texture's size; RawImage handles are matched against them by
//                    address and never dereferenced
//   white            a 1 x 1 white texture for untextured drawing
//
// Every colour texture holds premultiplied alpha (the renderer blends with ONE,
// ONE_MINUS_SRC_ALPHA). Rows are uploaded bottom-up, so uv (0, 0) is the picture's
// bottom-left corner as in the engine. A picture that cannot be loaded is logged once and
// drawn by its name's painter instead.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontends/desktop/Png.h"

class RenderTexture;
class Texture;
struct Sprite;

class TextureCache {
public:
    struct RenderTarget {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
        int unusedFrames = 0;
        int unsampledFrames = 0; // frames since a material or raw image showed it
        bool drawn = false;      // its camera has drawn into it at least once
        unsigned generation = 0; // changes whenever its storage is made anew (contents lost)
        unsigned serial = 0;     // changes whenever its camera draws a new picture into it
    };

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    unsigned White() const { return m_white; }
    // Null texture: white.
    unsigned ForTexture(const Texture* texture);
    // Null sprite: white.
    unsigned ForSprite(const Sprite* sprite);
    // A RawImage's resource path.
    unsigned ForPath(std::string_view path);
    // A picture drawn by name at about this size.
    unsigned ForProcedural(std::string_view name, int width, int height);
    // A RawImage's render-texture handle: the colour texture of that target, or 0 when the
    // handle names no render texture this cache knows.
    unsigned ForHandle(const void* handle);
    // True while the picture of `texture` is being shown (or was never drawn): its camera
    // needs to draw. A camera whose picture nobody shows is skipped.
    bool Wanted(const RenderTexture& texture) const;

    // The framebuffer of a render texture, made or resized as needed.
    RenderTarget& Target(const RenderTexture& texture);
    // Drops render targets that were not used for a while (their texture is gone) and
    // pictures that were not asked for in a while.
    void EndFrame();
    // Counts the pictures released so far: a texture name kept from before may since have
    // been given to another picture.
    unsigned Releases() const { return m_releases; }
    // How many frames a picture may go unasked for before it is released; 0 keeps them all.
    void SetPictureGrace(unsigned frames) { m_pictureGrace = frames; }

    // Uploads RGBA rows (top row first, straight alpha) as a premultiplied texture.
    static unsigned Upload(const ImageRGBA& image, bool repeat, bool mipmaps);
    static void Delete(unsigned texture);

    // A plain white panel picture: solid except in its rounded corners, which take these
    // shares of its width and height. Null for any other texture.
    struct Panel {
        float cornerU = 0, cornerV = 0;
    };
    const Panel* PanelOf(unsigned texture) const;

    std::size_t PictureCount() const { return m_pictures.size(); }
    // Pictures made so far, those made again after their release included.
    unsigned PicturesMade() const { return m_made; }
    std::size_t TargetCount() const { return m_targets.size(); }
    // True when `texture` is the colour of a render target.
    bool IsTarget(unsigned texture) const;

private:
    // Pictures for the UI and sprites are drawn near their size and skip mipmaps (cheaper to
    // sample on a software rasteriser); textures of 3D materials keep them.
    unsigned Picture(const std::string& key, std::string_view path, std::string_view name, int width, int height,
                     bool repeat, float cornerRadius = -1.0f, bool mipmaps = false);

    struct CachedPicture {
        unsigned texture = 0;
        unsigned lastAsked = 0; // frame
    };
    void ReleaseUnasked();

    unsigned m_white = 0;
    unsigned m_frame = 0;
    unsigned m_releases = 0;
    unsigned m_made = 0;
    unsigned m_pictureGrace;
    std::unordered_map<std::string, CachedPicture> m_pictures;
    std::unordered_map<unsigned, Panel> m_panels;
    std::unordered_map<const void*, RenderTarget> m_targets;
};
