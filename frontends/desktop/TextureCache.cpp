/*
 * Makes, finds and frees the OpenGL textures that the renderers draw with. The lookups build a
 * string key from what the pixels depend on, and Picture returns the texture stored under that key
 * or loads or paints the image, uploads it and stores it. Render targets sit in their own map,
 * keyed by address, and Target rebuilds their storage when the size changes. Lookups reset age
 * counters that EndFrame advances, so EndFrame belongs once in each frame, and the GL context must
 * be current, for the destructor too.
 */
#include "frontends/desktop/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/IconLibrary.h"
#include "frontends/desktop/ProceduralArt.h"

namespace {
// Render targets unused for this many frames are released.
constexpr int kTargetGraceFrames = 120;
// Pictures nothing asked for in this many frames are released (a level's pictures once the
// menu is back, a panel laid out at a size it no longer has); they are looked over once
// every kPictureSweepFrames.
constexpr unsigned kPictureGraceFrames = 600;
// A picture last asked for in frame 10 is 590 frames old at the sweep of frame 600 and stays; the
// sweep of frame 660 releases it.
constexpr unsigned kPictureSweepFrames = 60;

void WarnOnce(const std::string& key, const std::string& text)
{
    // The set lives as long as the process, so a picture released and loaded again does not repeat
    // its warning.
    static std::set<std::string> warned;
    if (warned.insert(key).second)
        Log::Warning(text);
}

// Procedural pictures are drawn at about their use size, on a ladder of sizes so that
// nearby sizes share one texture; both sides scale together to keep the aspect.
void SnapSize(int& width, int& height)
{
    // A size already snapped comes back unchanged, because its longest side is a step and k is 1.
    // Callers can therefore snap for their key and Picture can snap again.
    static constexpr int kLadder[] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};
    width = std::max(1, width);
    height = std::max(1, height);
    const int longest = std::max(width, height);
    int target = 512;
    for (int s : kLadder)
        if (s >= longest) {
            target = s;
            break;
        }
    // 100 x 50 takes step 128, k = 1.28, and becomes 128 x 64. 1000 x 10 shrinks to 512 and its
    // short side is held at 8, at the cost of the aspect.
    const float k = static_cast<float>(target) / longest;
    width = std::max(8, static_cast<int>(std::lround(width * k)));
    height = std::max(8, static_cast<int>(std::lround(height * k)));
}
} // namespace

TextureCache::TextureCache() : m_pictureGrace(kPictureGraceFrames)
{
    ImageRGBA white(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    m_white = Upload(white, true, false);
}

TextureCache::~TextureCache()
{
    Delete(m_white);
    for (auto& [key, picture] : m_pictures)
        Delete(picture.texture);
    for (auto& [key, target] : m_targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
}

void TextureCache::Delete(unsigned texture)
{
    if (texture)
        glDeleteTextures(1, &texture);
}

// Returns 0 for an empty image; otherwise the caller owns the texture, which is left bound to
// GL_TEXTURE_2D.
unsigned TextureCache::Upload(const ImageRGBA& image, bool repeat, bool mipmaps)
{
    if (image.Empty())
        return 0;
    // Premultiply and flip to bottom-up rows.
    std::vector<uint8_t> rows(image.pixels.size());
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = image.At(0, image.height - 1 - y);
        uint8_t* dst = &rows[y * stride];
        for (int x = 0; x < image.width; ++x) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100, and alpha 255 leaves a colour as it was.
            const unsigned a = src[x * 4 + 3];
            dst[x * 4 + 0] = static_cast<uint8_t>((src[x * 4 + 0] * a + 127) / 255);
            dst[x * 4 + 1] = static_cast<uint8_t>((src[x * 4 + 1] * a + 127) / 255);
            dst[x * 4 + 2] = static_cast<uint8_t>((src[x * 4 + 2] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows are packed without padding. This is context state and stays set after the call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The filter is set before the picture is given: a texture that samples no smaller
    // levels is then stored without room for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

// A hit looks at nothing but the key, so the key must tell apart whatever changes the pixels, the
// wrap mode or the mipmaps. Width, height and cornerRadius matter only when a painter draws; a
// loaded file keeps its own size.
unsigned TextureCache::Picture(const std::string& key, std::string_view path, std::string_view name, int width,
                               int height, bool repeat, float cornerRadius, bool mipmaps)
{
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) {
        it->second.lastAsked = m_frame;
        return it->second.texture;
    }
    ImageRGBA image;
    if (!path.empty()) {
        std::string why;
        if (auto file = IconLibrary::Resolve(path, why)) {
            std::string error;
            if (!Png::Load(*file, image, error)) {
                WarnOnce(key, "renderer: " + file->string() + ": " + error + "; drawing '" + std::string(name) +
                                  "' instead");
                image = ImageRGBA();
            }
        } else {
            WarnOnce(key, "renderer: picture '" + std::string(path) + "': " + why + "; drawing '" + std::string(name) +
                              "' instead");
        }
    }
    float panel = -1.0f;
    // Reached without a path as well as after a failed load, which is why the failed image was
    // reset above.
    if (image.Empty()) {
        SnapSize(width, height);
        image = ProceduralArt::Draw(name.empty() ? path : name, width, height, cornerRadius, &panel);
    }
    const unsigned texture = Upload(image, repeat, mipmaps);
    // A texture of 0 is stored too, so a failed upload is not tried again until the entry is
    // released.
    m_pictures.emplace(key, CachedPicture{texture, m_frame});
    ++m_made;
    // The painter reports its corner in pixels: 12 on a 96 x 48 picture is stored as the shares
    // 0.125 and 0.25.
    if (panel >= 0 && texture)
        m_panels[texture] = {panel / image.width, panel / image.height};
    return texture;
}

unsigned TextureCache::ForTexture(const Texture* texture)
{
    if (!texture)
        return m_white;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        RenderTarget& target = Target(*rt);
        // Showing the target in a material counts as sampling it, which keeps Wanted true for its
        // camera.
        target.unsampledFrames = 0;
        return target.color;
    }
    if (auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
        const bool repeat = t2->wrapMode() == TextureWrapMode::Repeat;
        if (!t2->IsProcedural())
            return Picture("file:" + t2->path() + (repeat ? "#rm" : "#cm"), t2->path(), t2->name(), t2->width(),
                           t2->height(), repeat, -1.0f, true);
        int w = t2->width(), h = t2->height();
        // Snapping before the key is built lets 100 x 50 and 120 x 60 share one 128 x 64 texture.
        SnapSize(w, h);
        return Picture("proc:" + t2->name() + "@" + std::to_string(w) + "x" + std::to_string(h) +
                           (repeat ? "#rm" : "#cm"),
                       {}, t2->name(), w, h, repeat, -1.0f, true);
    }
    return m_white;
}

unsigned TextureCache::ForSprite(const Sprite* sprite)
{
    if (!sprite)
        return m_white;
    if (!sprite->texture.empty())
        return Picture("file:" + sprite->texture + "#c", sprite->texture, sprite->name,
                       static_cast<int>(sprite->size.x), static_cast<int>(sprite->size.y), false, -1.0f, true);
    int w = static_cast<int>(sprite->size.x), h = static_cast<int>(sprite->size.y);
    SnapSize(w, h);
    // A sliced panel's corners are as round as its border is wide.
    const glm::vec4 b = sprite->border;
    float smallest = 0;
    for (float v : {b.x, b.y, b.z, b.w})
        if (v > 0)
            smallest = smallest > 0 ? std::min(smallest, v) : v;
    // Scales the border to the snapped picture: 10 on a 50 x 50 sprite painted at 64 x 64 gives
    // 12.8. The key keeps the whole part, 12, so radii that close share a picture.
    const float radius = smallest > 0 && sprite->size.x > 0 ? smallest * w / sprite->size.x : -1.0f;
    return Picture("proc:" + sprite->name + "@" + std::to_string(w) + "x" + std::to_string(h) + "r" +
                       std::to_string(static_cast<int>(radius)) + "#c",
                   {}, sprite->name, w, h, false, radius);
}

unsigned TextureCache::ForPath(std::string_view path)
{
    if (path.empty())
        return m_white;
    // The key has the same form as a sprite's file key, so both share one texture; 256 x 256 is
    // just the painter's size if loading fails.
    return Picture("file:" + std::string(path) + "#c", path, path, 256, 256, false, -1.0f, true);
}

unsigned TextureCache::ForProcedural(std::string_view name, int width, int height)
{
    int w = width, h = height;
    SnapSize(w, h);
    return Picture("proc:" + std::string(name) + "@" + std::to_string(w) + "x" + std::to_string(h) + "#c", {}, name, w,
                   h, false);
}

const TextureCache::Panel* TextureCache::PanelOf(unsigned texture) const
{
    // The pointer leads into the map and is good until that picture is released.
    auto it = m_panels.find(texture);
    return it == m_panels.end() ? nullptr : &it->second;
}

unsigned TextureCache::ForHandle(const void* handle)
{
    auto it = m_targets.find(handle);
    if (it == m_targets.end())
        return 0;
    it->second.unsampledFrames = 0;
    return it->second.color;
}

bool TextureCache::Wanted(const RenderTexture& texture) const
{
    // A target sampled in frame N counts 1 and 2 in the next two frames and is still wanted; in
    // frame N + 3 it counts 3 and its camera can rest.
    auto it = m_targets.find(&texture);
    // Two frames of grace: what is shown is drawn before it is sampled in the same frame.
    return it == m_targets.end() || !it->second.drawn || it->second.unsampledFrames <= 2;
}

TextureCache::RenderTarget& TextureCache::Target(const RenderTexture& texture)
{
    RenderTarget& t = m_targets[&texture];
    t.unusedFrames = 0;
    if (t.framebuffer && t.width == texture.width() && t.height == texture.height())
        return t;
    // The GL names are made once and kept through a resize, so a colour texture name held
    // elsewhere stays valid while its contents are lost.
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = texture.width();
    t.height = texture.height();
    // Shared by all targets, so one that is released and made again does not repeat its old
    // generation.
    static unsigned generations = 0;
    t.generation = ++generations;
    glBindTexture(GL_TEXTURE_2D, t.color);
    // One level only: the filter comes before the storage.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    // The caller may be in the middle of drawing elsewhere, so its framebuffer binding is put back
    // at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        WarnOnce("fbo:" + texture.name(), "renderer: the render texture '" + texture.name() + "' (" +
                                              std::to_string(t.width) + "x" + std::to_string(t.height) +
                                              ") cannot be drawn into on this GPU");
    // Start from a clear picture, so a material that shows it before its camera ran is not noise.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t;
}

void TextureCache::ReleaseUnasked()
{
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // Unsigned subtraction gives the right age even after m_frame wraps round.
        if (m_frame - it->second.lastAsked > m_pictureGrace) {
            // GL may give the freed name to a new texture, which PanelOf would then take for a
            // panel.
            m_panels.erase(it->second.texture);
            Delete(it->second.texture);
            it = m_pictures.erase(it);
            ++m_releases;
        } else {
            ++it;
        }
    }
}

void TextureCache::EndFrame()
{
    // The frame count advances even when a grace of 0 turns the sweep off.
    if (++m_frame % kPictureSweepFrames == 0 && m_pictureGrace > 0)
        ReleaseUnasked();
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        ++it->second.unsampledFrames;
        // Target resets this count but ForHandle does not; the target goes at the 121st EndFrame
        // after its last use through Target.
        if (++it->second.unusedFrames > kTargetGraceFrames) {
            glDeleteFramebuffers(1, &it->second.framebuffer);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::IsTarget(unsigned texture) const
{
    for (const auto& [handle, target] : m_targets)
        if (target.color == texture)
            return true;
    return false;
}
