/*
 * Paints pictures by name, so that signs, city scenes and interface shapes need no image files of
 * their own. Draw matches the name against the city families, then the sign prefixes, and hands
 * what is left to Shape, whose last resort is a rounded panel. The painters work through Painter,
 * which turns signed distances into anti-aliased coverage and blends it into an ImageRGBA. Emblems
 * come from IconLibrary through a cache of decoded pictures; a missing one is left out and the
 * rest is still drawn.
 */
#include "frontends/desktop/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "frontends/desktop/IconLibrary.h"

namespace {
// Channels run from 0 to 1 and are not multiplied by alpha. The default is opaque white.
struct RGBA {
    float r = 1, g = 1, b = 1, a = 1;
};

// Splits 0xRRGGBB into channels: 0xE8413C gives 232/255, 65/255 and 60/255, about 0.91, 0.25 and
// 0.24.
constexpr RGBA Hex(uint32_t rgb, float a = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Gives x at t = 0 and y at t = 1, alpha included. t is not clamped, so callers keep it within
// that range.
RGBA Mix(RGBA x, RGBA y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// The white or black end of the mix carries the colour's own alpha, so transparency does not
// change.
RGBA Lighter(RGBA c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
RGBA Darker(RGBA c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

const RGBA kWhite{1, 1, 1, 1};
const RGBA kRed = Hex(0xE8413C);

// Painting with anti-aliased signed distances, in pixel units, y down.
class Painter {
public:
    // Keeps a reference, so the image must outlive the painter. Later calls paint over earlier
    // ones.
    explicit Painter(ImageRGBA& image) : m_image(image) {}

    int width() const { return m_image.width; }
    int height() const { return m_image.height; }

    // Composites `c` with `coverage` over the pixel (straight alpha).
    void Blend(int x, int y, RGBA c, float coverage)
    {
        // Pixels outside the image are skipped, so shapes may hang over its edges.
        if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height)
            return;
        const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (sa <= 0)
            return;
        uint8_t* p = m_image.At(x, y);
        const float da = p[3] / 255.0f;
        // The usual "over" rule. Black at half coverage on opaque white gives alpha 0.5 + 1 * 0.5
        // = 1 and channels of 0.5, stored as 128. On a clear pixel da is 0, so the stored black
        // does not darken the new colour.
        const float oa = sa + da * (1 - sa);
        auto channel = [&](uint8_t d, float s) {
            const float dv = d / 255.0f;
            // The division by the new alpha brings the channel back to straight alpha.
            const float v = oa > 0 ? (s * sa + dv * da * (1 - sa)) / oa : 0;
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        p[0] = channel(p[0], c.r);
        p[1] = channel(p[1], c.g);
        p[2] = channel(p[2], c.b);
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }

    // Removes alpha where the shape is (punched holes).
    void Erase(int x, int y, float coverage)
    {
        if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height)
            return;
        uint8_t* p = m_image.At(x, y);
        // Colour bytes stay as they are; only alpha shrinks. Coverage 0.25 turns alpha 200 into
        // 150.
        p[3] = static_cast<uint8_t>(std::lround(p[3] * (1 - std::clamp(coverage, 0.0f, 1.0f))));
    }

    // Calls shade(px, py, distance) for the pixels of a box; coverage from the distance.
    template <typename Distance, typename Color>
    void Fill(float x0, float y0, float x1, float y1, Distance&& distance, Color&& color, bool erase = false)
    {
        // The box grows by a pixel on each side to leave room for the soft edge, then is clipped
        // to the image. `distance` must be negative inside the shape and measured in pixels.
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
        const int ix1 = std::min(m_image.width - 1, static_cast<int>(std::ceil(x1 + 1)));
        const int iy1 = std::min(m_image.height - 1, static_cast<int>(std::ceil(y1 + 1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                // Distances are taken at pixel centres, so pixel 0 is sampled at 0.5.
                const float px = x + 0.5f, py = y + 0.5f;
                const float d = distance(px, py);
                // The edge is one pixel wide: a distance of -0.5 gives full coverage, 0 gives half
                // and 0.5 gives none.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0)
                    continue;
                if (erase)
                    Erase(x, y, coverage);
                else
                    Blend(x, y, color(px, py), coverage);
            }
    }

    // Shrinks the box by r, measures to that inner box and takes r off again, which rounds the
    // corners. For a box from 0 to 10 with r = 2, the point (10, 5) has qx = 5 - 3 = 2, so the
    // result is 2 - 2 = 0, on the edge. The centre gives -3 - 2 = -5.
    static float RoundedBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float r)
    {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
        const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }

    void RoundedRect(float x0, float y0, float x1, float y1, float r, RGBA top, RGBA bottom)
    {
        // A radius over half the short side would turn the inner box inside out: in a 20x10 box, 8
        // becomes 5.
        r = std::clamp(r, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
        Fill(
            x0, y0, x1, y1, [&](float px, float py) { return RoundedBoxDistance(px, py, x0, y0, x1, y1, r); },
            [&](float, float py) {
                // The colour changes from top to bottom only. The lower bound of 1 keeps a box
                // without height from dividing by zero.
                return Mix(top, bottom, std::clamp((py - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f));
            });
    }
    void RoundedRect(float x0, float y0, float x1, float y1, float r, RGBA c) { RoundedRect(x0, y0, x1, y1, r, c, c); }

    // Draws a band just inside the edge of the box. With width 4, box distances of 0 and -4 both
    // map to 0, and -2, the middle of the band, maps to -2.
    void RoundedFrame(float x0, float y0, float x1, float y1, float r, float width, RGBA c)
    {
        Fill(
            x0, y0, x1, y1,
            [&](float px, float py) {
                return std::abs(RoundedBoxDistance(px, py, x0, y0, x1, y1, r) + width * 0.5f) - width * 0.5f;
            },
            [&](float, float) { return c; });
    }

    // With `erase` set, a hole is punched and `c` is not used, which is why callers pass an empty
    // colour.
    void Circle(float cx, float cy, float radius, RGBA c, bool erase = false)
    {
        Fill(
            cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; }, [&](float, float) { return c; },
            erase);
    }

    // The width straddles the radius: radius 40 and width 10 cover 35 to 45 from the centre.
    void Ring(float cx, float cy, float radius, float width, RGBA c)
    {
        Fill(
            cx - radius - width, cy - radius - width, cx + radius + width, cy + radius + width,
            [&](float px, float py) { return std::abs(std::hypot(px - cx, py - cy) - radius) - width * 0.5f; },
            [&](float, float) { return c; });
    }

    void Line(float ax, float ay, float bx, float by, float width, RGBA c)
    {
        const float r = width * 0.5f;
        Fill(
            std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
            [&](float px, float py) {
                const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
                const float len2 = bax * bax + bay * bay;
                // h is the nearest place along the segment, from 0 at a to 1 at b. Clamping it
                // gives the line round ends, and a segment without length becomes a dot.
                const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
                return std::hypot(pax - bax * h, pay - bay * h) - r;
            },
            [&](float, float) { return c; });
    }

    // Exact signed distance to a simple polygon (negative inside).
    void Polygon(const std::vector<std::pair<float, float>>& pts, RGBA c)
    {
        // Fewer than three points enclose nothing. The points may run either way round, and the
        // last one joins up with the first.
        if (pts.size() < 3)
            return;
        float x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
        for (auto [x, y] : pts) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        Fill(
            x0, y0, x1, y1,
            [&](float px, float py) {
                float d = 1e30f;
                bool inside = false;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const auto [xi, yi] = pts[i];
                    const auto [xj, yj] = pts[j];
                    const float ex = xj - xi, ey = yj - yi, wx = px - xi, wy = py - yi;
                    const float len2 = ex * ex + ey * ey;
                    const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                    // The smallest distance to an edge gives the size of the result; the crossing
                    // count below gives its sign.
                    d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
                    // Counts the edges crossed by a ray going right from the point; an odd count
                    // means inside. The first test passes only when yi and yj differ, so the
                    // division cannot be by zero.
                    if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi))
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            [&](float, float) { return c; });
    }

    void Star(float cx, float cy, float outer, float inner, RGBA c)
    {
        std::vector<std::pair<float, float>> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, outer and inner in turn. The first is at -90 degrees,
            // which is straight up because y grows downwards.
            const float a = -static_cast<float>(M_PI) / 2 + i * static_cast<float>(M_PI) / 5;
            const float r = i % 2 == 0 ? outer : inner;
            pts.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        Polygon(pts, c);
    }

    // Bilinear copy of `src` into the box, with an extra alpha.
    void Picture(const ImageRGBA& src, float x0, float y0, float w, float h, float alpha = 1.0f)
    {
        if (src.Empty() || w <= 0 || h <= 0)
            return;
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(m_image.width - 1, static_cast<int>(std::ceil(x0 + w)));
        const int iy1 = std::min(m_image.height - 1, static_cast<int>(std::ceil(y0 + h)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                // Maps the centre of the target pixel to source pixels, whose centres lie at whole
                // numbers. For a 64-pixel source in a 32-pixel box at 0, x = 0 gives 0.5 / 32 * 64
                // - 0.5 = 0.5, halfway between source pixels 0 and 1.
                const float u = (x + 0.5f - x0) / w * src.width - 0.5f;
                const float v = (y + 0.5f - y0) / h * src.height - 0.5f;
                // Drops pixels whose centre lies outside the box, since the loop bounds are
                // rounded outwards.
                if (u < -0.5f || v < -0.5f || u > src.width - 0.5f || v > src.height - 0.5f)
                    continue;
                // Near the border the samples are held to the outermost source pixels, so nothing
                // is read beyond the picture.
                const int u0 = std::clamp(static_cast<int>(std::floor(u)), 0, src.width - 1);
                const int v0 = std::clamp(static_cast<int>(std::floor(v)), 0, src.height - 1);
                const int u1 = std::min(u0 + 1, src.width - 1), v1 = std::min(v0 + 1, src.height - 1);
                const float fu = std::clamp(u - u0, 0.0f, 1.0f), fv = std::clamp(v - v0, 0.0f, 1.0f);
                float acc[4] = {0, 0, 0, 0};
                const auto tap = [&](int sx, int sy, float wgt) {
                    const uint8_t* p = src.At(sx, sy);
                    // Colours are weighted by alpha as well as by nearness; otherwise the hidden
                    // colour of clear pixels would tint the outline.
                    const float a = p[3] / 255.0f * wgt;
                    acc[0] += p[0] / 255.0f * a;
                    acc[1] += p[1] / 255.0f * a;
                    acc[2] += p[2] / 255.0f * a;
                    acc[3] += a;
                };
                tap(u0, v0, (1 - fu) * (1 - fv));
                tap(u1, v0, fu * (1 - fv));
                tap(u0, v1, (1 - fu) * fv);
                tap(u1, v1, fu * fv);
                if (acc[3] <= 0)
                    continue;
                // Dividing by the summed alpha undoes the weighting. That sum, times `alpha`, then
                // serves as the coverage.
                Blend(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], 1.0f}, acc[3] * alpha);
            }
    }

private:
    ImageRGBA& m_image;
};

// --- icons ---------------------------------------------------------------------------------
// An emoji by code points, or any picture name IconLibrary resolves (one with a '/').
const ImageRGBA* Emoji(std::string_view code)
{
    // Decoded pictures stay for the life of the program. Map entries do not move when others are
    // added, so the returned pointers stay valid.
    static std::map<std::string, ImageRGBA, std::less<>> cache;
    if (code.empty())
        return nullptr;
    auto it = cache.find(code);
    if (it == cache.end()) {
        ImageRGBA image;
        std::string why;
        // A slash marks a resource path or a list of alternatives for Resolve; a bare code goes
        // straight to EmojiFile. The reason in `why` is dropped, so a picture that is not found
        // leaves no log line here.
        const auto file =
            code.find('/') != std::string_view::npos ? IconLibrary::Resolve(code, why) : IconLibrary::EmojiFile(code);
        if (file) {
            std::string error;
            if (!Png::Load(*file, image, error))
                Log::Warning("icons: " + file->string() + ": " + error);
        }
        // A failure is stored too, as an empty image, so the search and the warning are not
        // repeated on later calls.
        it = cache.emplace(std::string(code), std::move(image)).first;
    }
    return it->second.Empty() ? nullptr : &it->second;
}

// Fits the picture into a square of side `size` centred on (cx, cy). Without a picture it draws
// nothing.
void DrawEmoji(Painter& p, std::string_view code, float cx, float cy, float size, float alpha = 1.0f)
{
    if (const ImageRGBA* e = Emoji(code))
        p.Picture(*e, cx - size / 2, cy - size / 2, size, size, alpha);
}

// --- cities --------------------------------------------------------------------------------
struct City {
    // FindCity accepts the key or the alias, as with "ny" and "new_york". Code that singles out a
    // city compares the key.
    const char* key;
    const char* alias;
    const char* emoji;
    // Both colours are 0xRRGGBB and go through Hex.
    uint32_t sky;
    uint32_t ground;
};

constexpr City kCities[] = {
    {"ny", "new_york", "1f5fd", 0x8EC5F0, 0x7FB77E},        {"paris", "paris", "1f5fc", 0xF7C4CF, 0x9CCB86},
    {"giza", "giza", "1f42a", 0xFBD38D, 0xE8B96A},          {"rio_de_janeiro", "rio", "1f3d6-fe0f", 0x8FE3D4, 0x6CC58C},
    {"beijing", "beijing", "1f3ee", 0xF6A98F, 0xD98E73},    {"tokyo", "tokyo", "1f5fb", 0xF7B6D2, 0x95C98F},
    {"newdelhi", "new_delhi", "1f54c", 0xFFC78A, 0xD9B26F}, {"moscow", "moscow", "1fa86", 0xB9C6E4, 0xE9EEF6},
};

// Compares the whole name, case included. Null tells Draw and IsKnown that a family prefix was not
// followed by a city.
const City* FindCity(std::string_view key)
{
    for (const City& c : kCities)
        if (key == c.key || key == c.alias)
            return &c;
    return nullptr;
}

// A pseudo-random sequence that is the same for every run (confetti, stars).
float Hash(int i)
{
    // Unsigned arithmetic wraps by definition, so the same index gives the same value on each run.
    // The result lies between 0 and 1.
    uint32_t x = static_cast<uint32_t>(i) * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28) + 4)) ^ x) * 277803737u;
    return ((x >> 22) ^ x) / 4294967295.0f;
}

void Landscape(Painter& p, const City& city, float x0, float y0, float x1, float y1)
{
    const RGBA ground = Hex(city.ground);
    const float w = x1 - x0, h = y1 - y0;
    // Sun, hills, then the ground band.
    p.Circle(x0 + w * 0.2f, y0 + h * 0.28f, h * 0.13f, Hex(0xFFF3B0, 0.9f));
    // The hills are big circles centred below the box. This one has its centre 1.25 h down and
    // radius 0.6 h, so its top is at 0.65 h and 0.15 h of it shows above the ground band. Both
    // hills also reach past the box, so the caller has to trim the corners.
    p.Circle(x0 + w * 0.15f, y1 + h * 0.25f, h * 0.6f, Lighter(ground, 0.25f));
    p.Circle(x0 + w * 0.85f, y1 + h * 0.35f, h * 0.65f, Lighter(ground, 0.1f));
    p.RoundedRect(x0, y0 + h * 0.8f, x1, y1, 0, ground);
    // Comparing the key works whichever spelling was asked for. The pyramids stand on the ground
    // line at 0.8 h.
    if (std::string_view(city.key) == "giza") { // the pyramids are easy to draw
        p.Polygon({{x0 + w * 0.45f, y0 + h * 0.8f}, {x0 + w * 0.62f, y0 + h * 0.42f}, {x0 + w * 0.79f, y0 + h * 0.8f}},
                  Hex(0xE2A85A));
        p.Polygon({{x0 + w * 0.7f, y0 + h * 0.8f}, {x0 + w * 0.8f, y0 + h * 0.58f}, {x0 + w * 0.9f, y0 + h * 0.8f}},
                  Hex(0xD39A4E));
    }
}

ImageRGBA CityPicture(std::string_view family, const City& city, int w, int h)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const RGBA sky = Hex(city.sky);
    // Round parts are sized from the short side, so they stay round and fit in a picture that is
    // not square.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    if (family == "backdrop") {
        // A wide skyline (drawn 4:1 whatever size was asked: backdrops are wide strips).
        // Buildings only, on a clear background: the world's sky shows between them, so the
        // strip has no edge of its own.
        const RGBA far = Mix(sky, Hex(0x5B6B8C), 0.35f), near = Mix(sky, Hex(0x3E4A66), 0.45f);
        // One building for each 28th of the width, shifted at random within its slot, so they
        // spread evenly without looking regular. The offsets added to i keep position, width and
        // height on separate parts of the Hash sequence.
        for (int i = 0; i < 28; ++i) {
            const float x = fw * (i + Hash(i)) / 28.0f, bw = fw * (0.02f + 0.025f * Hash(i + 50));
            const float top = fh * (0.45f + 0.3f * Hash(i + 100));
            p.RoundedRect(x - bw / 2, top, x + bw / 2, fh, 2, far);
        }
        // The nearer row is lower and wider: its roofs start 0.62 to 0.84 of the way down, against
        // 0.45 to 0.75 for the far row. It is drawn second so that it stands in front.
        for (int i = 0; i < 18; ++i) {
            const float x = fw * (i + Hash(i + 200)) / 18.0f, bw = fw * (0.03f + 0.03f * Hash(i + 250));
            const float top = fh * (0.62f + 0.22f * Hash(i + 300));
            p.RoundedRect(x - bw / 2, top, x + bw / 2, fh, 3, near);
        }
        // Covers the feet of both rows, so it has to follow them.
        p.RoundedRect(0, fh * 0.9f, fw, fh, 0, Hex(city.ground));
        DrawEmoji(p, city.emoji, fw * 0.5f, fh * 0.55f, fh * 0.75f);
    } else if (family == "contract" || family == "success" || family == "city") {
        const float r = m * 0.1f;
        p.RoundedRect(0, 0, fw, fh, r, Lighter(sky, 0.5f), sky);
        Landscape(p, city, 0, 0, fw, fh);
        // The scenery spills over the corners: cut them round again.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = Painter::RoundedBoxDistance(x + 0.5f, y + 0.5f, 0, 0, fw, fh, r);
                // Erases the part that Fill would leave uncovered: coverage is 0.5 - d, so d + 0.5
                // goes. Along the straight sides the outermost pixel centres have d = -0.5 and
                // stay whole.
                if (d > -0.5f)
                    p.Erase(x, y, std::clamp(d + 0.5f, 0.0f, 1.0f));
            }
        DrawEmoji(p, city.emoji, fw * 0.5f, fh * 0.55f, m * 0.62f);
        if (family == "success")
            for (int i = 0; i < 26; ++i) {
                const RGBA colors[] = {Hex(0xFF6B6B), Hex(0xFFD93D), Hex(0x6BCB77), Hex(0x4D96FF), Hex(0xC77DFF)};
                // Three Hash values in a row give a piece its x, y and size. The factor 0.7 keeps
                // the centres in the upper part of the picture.
                p.Circle(fw * Hash(i * 3), fh * Hash(i * 3 + 1) * 0.7f, m * (0.015f + 0.02f * Hash(i * 3 + 2)),
                         colors[i % 5]);
            }
        if (family == "contract")
            DrawEmoji(p, "2708-fe0f", fw * 0.84f, fh * 0.2f, m * 0.22f);
    } else if (family == "ticket") {
        const float r = m * 0.12f;
        p.RoundedRect(0, 0, fw, fh, r, kWhite, Hex(0xF1F4F8));
        // The coloured stub covers the left 34 % of the white ticket.
        p.RoundedRect(0, 0, fw * 0.34f, fh, r, Lighter(sky, 0.2f), sky);
        // Six holes down the edge of the stub, at 1/12, 3/12 and so on of the height, cut right
        // through to clear.
        for (int i = 0; i < 6; ++i)
            p.Circle(fw * 0.34f, fh * (i + 0.5f) / 6, m * 0.03f, {}, true);
        // The smaller of the two limits is used, so the emblem stays within the stub on wide and
        // tall tickets alike.
        DrawEmoji(p, city.emoji, fw * 0.17f, fh * 0.5f, std::min(fw * 0.28f, fh * 0.7f));
        DrawEmoji(p, "2708-fe0f", fw * 0.67f, fh * 0.5f, std::min(fw * 0.3f, fh * 0.5f));
    } else if (family == "picto") {
        p.Circle(fw / 2, fh / 2, m * 0.48f, kWhite);
        p.Circle(fw / 2, fh / 2, m * 0.42f, sky);
        DrawEmoji(p, city.emoji, fw / 2, fh / 2, m * 0.6f);
    } else if (family == "luggage_badge") {
        const float r = m * 0.16f;
        p.RoundedRect(m * 0.04f, m * 0.04f, fw - m * 0.04f, fh - m * 0.04f, r, Darker(sky, 0.15f));
        p.RoundedRect(m * 0.1f, m * 0.1f, fw - m * 0.1f, fh - m * 0.1f, r * 0.7f, kWhite);
        // The hole comes after both plates so that it goes through the two of them.
        p.Circle(fw / 2, m * 0.16f, m * 0.05f, {}, true);
        DrawEmoji(p, city.emoji, fw / 2, fh * 0.56f, m * 0.58f);
    } else { // passport_stamp
        const RGBA ink = Darker(sky, 0.4f);
        p.Ring(fw / 2, fh / 2, m * 0.44f, m * 0.05f, {ink.r, ink.g, ink.b, 0.9f});
        p.Ring(fw / 2, fh / 2, m * 0.35f, m * 0.02f, {ink.r, ink.g, ink.b, 0.8f});
        // Twelve dots 30 degrees apart, on radius 0.395, midway between the rings at 0.35 and
        // 0.44.
        for (int i = 0; i < 12; ++i) {
            const float a = i * static_cast<float>(M_PI) / 6;
            p.Circle(fw / 2 + std::cos(a) * m * 0.395f, fh / 2 + std::sin(a) * m * 0.395f, m * 0.012f,
                     {ink.r, ink.g, ink.b, 0.8f});
        }
        DrawEmoji(p, city.emoji, fw / 2, fh / 2, m * 0.45f, 0.92f);
    }
    return img;
}

// --- signs and shapes ----------------------------------------------------------------------
struct Rule {
    // For kRules the key is the start of a rule name; for kDeskItems it is the whole item name.
    const char* key;
    // A code for Emoji. A value with a slash is resolved as a path with alternatives, as the
    // weapons entry does.
    const char* emoji;
};
constexpr Rule kRules[] = {
    {"weapons", "Icons/generated/weapons/pistol|emoji:1f52b"},
    {"animals", "1f436"},
    {"drinks", "1f964"},
    {"tools", "1f527"},
    {"fruits", "1f34e"},
    {"plants", "1fab4"},
    {"food", "1f354"},
    {"electronics", "1f4f1"},
    {"jewelry", "1f48e"},
    {"scissors", "2702-fe0f"},
    {"champagne", "1f37e"},
    {"chainsaws", "1fa9a"},
    {"snakes", "1f40d"},
    {"magnets", "1f9f2"},
    {"max_articles", "1f9f3"},
    {"clothes", "1f455"},
    {"music", "1f3b8"},
    {"sports", "26bd"},
    {"toys", "1f9f8"},
    {"dishes", "1f37d-fe0f"},
    {"toiletery", "1f9fc"},
    {"vip", "1f451"},
};

// An item missing from this table still gets its tile from DeskIcon, but with no emblem.
constexpr Rule kDeskItems[] = {
    {"coffee_mug", "2615"},
    {"family_photo", "1f5bc-fe0f"},
    {"lamp", "1f4a1"},
    {"plant", "1fab4"},
};

ImageRGBA ForbiddenSign(std::string_view rule, int w, int h)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    // Stays in place when no key matches the rule.
    const char* emoji = "2753";
    // Only the start of the rule is compared, so "max_articles_3" finds "max_articles". The loop
    // runs to the end and a later match would win, so no key should be the start of another.
    for (const Rule& r : kRules)
        if (rule.substr(0, std::string_view(r.key).size()) == r.key)
            emoji = r.emoji;
    // 12 is the length of "max_articles". That rule sets a limit and bans nothing, so its ring is
    // orange and has no bar.
    const bool count = rule.substr(0, 12) == "max_articles";
    p.Circle(fw / 2, fh / 2, m * 0.47f, kWhite);
    DrawEmoji(p, emoji, fw / 2, fh / 2, m * 0.56f);
    const RGBA ring = count ? Hex(0xFF9F1C) : kRed;
    p.Ring(fw / 2, fh / 2, m * 0.42f, m * 0.09f, ring);
    if (!count) {
        // 0.7071 is the cosine of 45 degrees, so the bar ends on the middle line of the ring.
        const float d = m * 0.42f * 0.7071f;
        p.Line(fw / 2 - d, fh / 2 - d, fw / 2 + d, fh / 2 + d, m * 0.085f, ring);
    }
    return img;
}

ImageRGBA DeskIcon(std::string_view item, int w, int h)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    p.RoundedRect(m * 0.04f, m * 0.04f, fw - m * 0.04f, fh - m * 0.04f, m * 0.2f, Hex(0xE8F3FF), Hex(0xC9E2FB));
    for (const Rule& r : kDeskItems)
        if (item == r.key)
            DrawEmoji(p, r.emoji, fw / 2, fh / 2, m * 0.66f);
    return img;
}

// --- check-in suitcases ------------------------------------------------------------------
// The symbol that tells a suitcase colour apart without seeing it, centred on (cx, cy) and
// `size` across.
void LuggageSymbol(Painter& p, std::string_view symbol, float cx, float cy, float size, RGBA c)
{
    // The factors below are fractions of this half size, chosen per shape.
    const float r = size * 0.5f;
    if (symbol == "circle") {
        p.Circle(cx, cy, r * 0.82f, c);
    } else if (symbol == "triangle") {
        p.Polygon({{cx, cy - r * 0.9f}, {cx + r * 0.95f, cy + r * 0.72f}, {cx - r * 0.95f, cy + r * 0.72f}}, c);
    } else if (symbol == "square") {
        p.RoundedRect(cx - r * 0.74f, cy - r * 0.74f, cx + r * 0.74f, cy + r * 0.74f, r * 0.12f, c);
    } else if (symbol == "star") {
        // The top point reaches the full outer radius, the lower ones only cos 36 = 0.81 of it, so
        // the star is moved down a little to look centred.
        p.Star(cx, cy + r * 0.06f, r * 0.98f, r * 0.42f, c);
    } else if (symbol == "diamond") {
        p.Polygon({{cx, cy - r * 0.95f}, {cx + r * 0.7f, cy}, {cx, cy + r * 0.95f}, {cx - r * 0.7f, cy}}, c);
    } else if (symbol == "cross") {
        p.Line(cx - r * 0.66f, cy - r * 0.66f, cx + r * 0.66f, cy + r * 0.66f, r * 0.42f, c);
        p.Line(cx + r * 0.66f, cy - r * 0.66f, cx - r * 0.66f, cy + r * 0.66f, r * 0.42f, c);
    } else if (symbol == "heart") {
        // Two lobes and a triangle. The lobes sit 0.4 r off centre with radius 0.44 r, so they
        // overlap in the middle and leave no gap.
        p.Circle(cx - r * 0.4f, cy - r * 0.22f, r * 0.44f, c);
        p.Circle(cx + r * 0.4f, cy - r * 0.22f, r * 0.44f, c);
        p.Polygon({{cx - r * 0.82f, cy - r * 0.05f}, {cx + r * 0.82f, cy - r * 0.05f}, {cx, cy + r * 0.86f}}, c);
    } else {
        // An unknown symbol becomes a ring, which none of the named symbols uses.
        p.Ring(cx, cy, r * 0.7f, r * 0.2f, c);
    }
}

// luggage_symbol_<symbol>: the decal printed on a suitcase, a dark symbol on a white disc.
ImageRGBA LuggageSymbolDecal(std::string_view symbol, int w, int h)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    // The white disc on top leaves a dark rim 0.05 of the short side wide.
    p.Circle(fw / 2, fh / 2, m * 0.48f, Hex(0x1E232A));
    p.Circle(fw / 2, fh / 2, m * 0.43f, kWhite);
    LuggageSymbol(p, symbol, fw / 2, fh / 2, m * 0.56f, Hex(0x1E232A));
    return img;
}

// luggage_color_<symbol>_<RRGGBB>: the colour rule's pictogram, a suitcase of that colour with
// the colour's symbol on it.
ImageRGBA LuggageColorPicto(std::string_view rest, int w, int h)
{
    // Splits at the last underscore, so a symbol may contain one itself: "star_FF8800" gives
    // "star" and 0xFF8800. With no underscore the whole text is the symbol and the default colour
    // stays.
    const std::size_t sep = rest.rfind('_');
    const std::string_view symbol = rest.substr(0, sep);
    uint32_t rgb = 0x8EA4B8;
    // Only a six-character tail is read as a colour. strtoul needs a terminated string, hence the
    // copy; text that is not hex reads as 0, black.
    if (sep != std::string_view::npos && rest.size() - sep - 1 == 6)
        rgb = static_cast<uint32_t>(std::strtoul(std::string(rest.substr(sep + 1)).c_str(), nullptr, 16));
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    const RGBA body = Hex(rgb);
    p.Circle(fw / 2, fh / 2, m * 0.49f, kWhite);
    // The handle, the shell, two wheels.
    p.RoundedFrame(fw * 0.38f, fh * 0.13f, fw * 0.62f, fh * 0.3f, m * 0.05f, m * 0.05f, Darker(body, 0.35f));
    // Drawn after the handle to cover its lower end: the shell starts at 0.26 of the height and
    // the handle reaches 0.3.
    p.RoundedRect(fw * 0.2f, fh * 0.26f, fw * 0.8f, fh * 0.8f, m * 0.09f, Lighter(body, 0.1f), body);
    p.Circle(fw * 0.32f, fh * 0.84f, m * 0.045f, Hex(0x2B3036));
    p.Circle(fw * 0.68f, fh * 0.84f, m * 0.045f, Hex(0x2B3036));
    // A white disc under the dark symbol keeps it readable on a shell of whatever colour.
    p.Circle(fw / 2, fh * 0.53f, m * 0.2f, kWhite);
    LuggageSymbol(p, symbol, fw / 2, fh * 0.53f, m * 0.27f, Hex(0x1E232A));
    return img;
}

// weight_less_than / weight_more_than: a scale with an arrow down or up; the limit is written
// under it by the view.
ImageRGBA WeightSign(bool more, int w, int h)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    p.Circle(fw / 2, fh / 2, m * 0.49f, kWhite);
    p.Ring(fw / 2, fh / 2, m * 0.45f, m * 0.05f, more ? Hex(0x2F9E44) : Hex(0xF08C00));
    DrawEmoji(p, "2696-fe0f", fw * 0.42f, fh * 0.4f, m * 0.44f);
    const RGBA arrow = more ? Hex(0x2F9E44) : Hex(0xF08C00);
    const float x = fw * 0.72f, top = fh * 0.24f, bottom = fh * 0.56f;
    // The shaft is the same for both signs; the head and the colour tell them apart.
    p.Line(x, top, x, bottom, m * 0.07f, arrow);
    // y grows downwards, so the upward tip lies at top - 0.06 m. The base of the head sits 0.08 m
    // back along the shaft and hides its round end.
    if (more)
        p.Polygon({{x - m * 0.1f, top + m * 0.08f}, {x + m * 0.1f, top + m * 0.08f}, {x, top - m * 0.06f}}, arrow);
    else
        p.Polygon({{x - m * 0.1f, bottom - m * 0.08f}, {x + m * 0.1f, bottom - m * 0.08f}, {x, bottom + m * 0.06f}},
                  arrow);
    return img;
}

// substr stops at the end of the text, so a name shorter than the prefix compares unequal and does
// not throw.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Folds ASCII letters for Shape. The prefixes tested in Draw and IsKnown are compared as written,
// so those names must be in lower case.
std::string LowerName(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Family {
    // The text after the prefix must be a city that FindCity knows, or the entry does not apply.
    const char* prefix;
    const char* family;
};
// Shared by Draw and IsKnown. No prefix here begins another, so the order does not matter.
constexpr Family kCityFamilies[] = {
    {"contract_", "contract"},
    {"success_", "success"},
    {"backdrop_", "backdrop"},
    {"city_", "city"},
    {"ticket_", "ticket"},
    {"picto_", "picto"},
    {"luggage_badge_", "luggage_badge"},
    {"passport_stamp_", "passport_stamp"},
};

// `known` tells whether the name has a painter. `panel`, if given, receives the corner radius when
// the result is a plain white panel, and -1 for other pictures. A negative `cornerRadius` leaves
// the choice of radius to this function.
ImageRGBA Shape(std::string_view name, int w, int h, bool& known, float cornerRadius = -1.0f, float* panel = nullptr)
{
    ImageRGBA img(w, h);
    Painter p(img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), m = std::min(fw, fh);
    known = true;
    if (panel)
        *panel = -1.0f;
    if (name == "white" || name == "uimask" || name == "whitetexture") {
        // Setting all the bytes to 255 gives opaque white with square corners, so it is reported
        // as a panel of radius 0.
        std::fill(img.pixels.begin(), img.pixels.end(), 255);
        if (panel)
            *panel = 0.0f;
    } else if (name == "circle" || name == "knob" || name == "dot" || name == "disc") {
        // Half a pixel less than the full radius keeps the soft edge inside the image.
        p.Circle(fw / 2, fh / 2, m * 0.5f - 0.5f, kWhite);
    } else if (name == "particle" || name == "softdot" || name == "glow") {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (x + 0.5f) / fw * 2 - 1, dy = (y + 0.5f) / fh * 2 - 1;
                // Falls from 1 at the centre to 0 at the sides. The curve d * d * (3 - 2 * d)
                // eases both ends: d = 0.5 gives 0.5, an alpha of 128. The colour is white even
                // where alpha is 0, so filtering brings in no dark fringe.
                const float d = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint8_t* px = img.At(x, y);
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<uint8_t>(std::lround(255 * d * d * (3 - 2 * d)));
            }
    } else if (name == "ring") {
        p.Ring(fw / 2, fh / 2, m * 0.42f, m * 0.1f, kWhite);
    } else if (StartsWith(name, "star")) {
        // From here on most names match by their start, so "star_big" is a star too. A new name
        // must be tested before a shorter one that begins it.
        p.Star(fw / 2, fh * 0.53f, m * 0.49f, m * 0.21f, kWhite);
    } else if (StartsWith(name, "coin") && Emoji("1fa99")) {
        // One coin picture everywhere: the coin emoji's.
        DrawEmoji(p, "1fa99", fw / 2, fh / 2, m);
    } else if (StartsWith(name, "coin")) {
        // Reached when the coin emoji cannot be loaded: a rim, a face and three strokes.
        p.Circle(fw / 2, fh / 2, m * 0.48f, Hex(0xE9A514));
        p.Circle(fw / 2, fh / 2, m * 0.4f, Hex(0xFFD34E));
        p.Line(fw * 0.5f, fh * 0.3f, fw * 0.5f, fh * 0.7f, m * 0.09f, Hex(0xE9A514));
        p.Line(fw * 0.4f, fh * 0.38f, fw * 0.6f, fh * 0.38f, m * 0.07f, Hex(0xE9A514));
        p.Line(fw * 0.4f, fh * 0.62f, fw * 0.6f, fh * 0.62f, m * 0.07f, Hex(0xE9A514));
    } else if (StartsWith(name, "check")) {
        // The two strokes share the point (0.42, 0.74), where their round ends make a smooth
        // joint.
        p.Line(fw * 0.2f, fh * 0.52f, fw * 0.42f, fh * 0.74f, m * 0.15f, kWhite);
        p.Line(fw * 0.42f, fh * 0.74f, fw * 0.82f, fh * 0.28f, m * 0.15f, kWhite);
    } else if (StartsWith(name, "cross") || StartsWith(name, "close")) {
        p.Line(fw * 0.25f, fh * 0.25f, fw * 0.75f, fh * 0.75f, m * 0.15f, kWhite);
        p.Line(fw * 0.75f, fh * 0.25f, fw * 0.25f, fh * 0.75f, m * 0.15f, kWhite);
    } else if (StartsWith(name, "arrow")) {
        // Points to the right: a shaft up to 0.55 of the width, then the head with its tip at 0.9.
        p.Polygon({{fw * 0.15f, fh * 0.38f},
                   {fw * 0.55f, fh * 0.38f},
                   {fw * 0.55f, fh * 0.18f},
                   {fw * 0.9f, fh * 0.5f},
                   {fw * 0.55f, fh * 0.82f},
                   {fw * 0.55f, fh * 0.62f},
                   {fw * 0.15f, fh * 0.62f}},
                  kWhite);
    } else if (StartsWith(name, "heart")) {
        p.Circle(fw * 0.33f, fh * 0.36f, m * 0.2f, kWhite);
        p.Circle(fw * 0.67f, fh * 0.36f, m * 0.2f, kWhite);
        p.Polygon({{fw * 0.15f, fh * 0.44f}, {fw * 0.85f, fh * 0.44f}, {fw * 0.5f, fh * 0.86f}}, kWhite);
    } else if (StartsWith(name, "lock")) {
        DrawEmoji(p, "1f512", fw / 2, fh / 2, m * 0.9f);
    } else if (StartsWith(name, "plane")) {
        DrawEmoji(p, "2708-fe0f", fw / 2, fh / 2, m * 0.9f);
    } else if (StartsWith(name, "sky_depth")) {
        // Grey from 0.36 at the top to 0.5 at the horizon: under a doubled tint (the alpha
        // particle shaders) the sky is 72 % of its colour overhead and its colour at the
        // horizon, never washed out to white.
        for (int y = 0; y < h; ++y) {
            const float t = static_cast<float>(y) / std::max(1, h - 1); // 0 at the first row
            // The cast cuts off the fraction: the first row is 255 * 0.36 = 91.8, stored as 91,
            // and the last is 127.5, stored as 127.
            const auto v = static_cast<uint8_t>(255.0f * (0.5f - 0.14f * (1.0f - t)));
            for (int x = 0; x < w; ++x) {
                uint8_t* px = img.At(x, y);
                px[0] = px[1] = px[2] = v;
                px[3] = 255;
            }
        }
    } else if (StartsWith(name, "gradient") || StartsWith(name, "shade")) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* px = img.At(x, y);
                px[0] = px[1] = px[2] = 255;
                // White that fades from alpha 255 in the first row to 0 in the last; with 11 rows,
                // row 5 has 255 - 127 = 128. The bound of 1 keeps a single row from dividing by
                // zero.
                px[3] = static_cast<uint8_t>(255 - 255 * y / std::max(1, h - 1));
            }
    } else {
        // The panel is drawn all the same; the caller decides what an unknown name means.
        known = false;
        // A radius that was asked for is held to half the short side. Otherwise it is 22 % of that
        // side and at most 48: a side of 100 gives 22, and 512 gives 48.
        const float r = cornerRadius >= 0 ? std::min(cornerRadius, m * 0.5f) : std::min(m * 0.22f, 48.0f);
        p.RoundedRect(0, 0, fw, fh, r, kWhite);
        if (panel)
            *panel = r;
    }
    return img;
}
} // namespace

namespace ProceduralArt {
std::string_view CityEmoji(std::string_view city)
{
    const City* c = FindCity(city);
    // The view points into the constant table and stays valid; it is empty for an unknown city.
    return c ? c->emoji : std::string_view();
}

bool IsKnown(std::string_view name)
{
    // Asks Shape itself by drawing a tiny picture and throwing it away, so the list of shape names
    // is kept in one place.
    bool known = false;
    (void)Shape(LowerName(name), 8, 8, known);
    if (known)
        return true;
    for (const Family& f : kCityFamilies)
        if (StartsWith(name, f.prefix) && FindCity(name.substr(std::string_view(f.prefix).size())))
            return true;
    // These prefixes are enough by themselves, whatever follows, because their painters have a
    // fallback for names they do not know.
    return StartsWith(name, "objective_icon_") || StartsWith(name, "desk_icon_") ||
           StartsWith(name, "luggage_symbol_") || StartsWith(name, "luggage_color_") || name == "weight_less_than" ||
           name == "weight_more_than";
}

ImageRGBA Draw(std::string_view name, int width, int height, float cornerRadius, float* panelRadius)
{
    // Set first because the painters below, other than Shape, do not report a radius.
    if (panelRadius)
        *panelRadius = -1.0f;
    // Sizes outside 8 to 1024 are adjusted without notice, so callers should read the size from
    // the returned image.
    const int w = std::clamp(width, 8, 1024), h = std::clamp(height, 8, 1024);
    // A family prefix with an unknown city falls through to the tests below and ends as a rounded
    // panel.
    for (const Family& f : kCityFamilies)
        if (StartsWith(name, f.prefix))
            if (const City* city = FindCity(name.substr(std::string_view(f.prefix).size()))) {
                if (std::string_view(f.family) == "backdrop") {
                    // Backdrops ignore the requested shape: the longer side is doubled, held to
                    // 256 to 1024, and the height is a quarter of that. A request for 300x200
                    // gives 600x150.
                    const int wide = std::clamp(std::max(w, h) * 2, 256, 1024);
                    return CityPicture(f.family, *city, wide, wide / 4);
                }
                return CityPicture(f.family, *city, w, h);
            }
    // The numbers passed to substr are the lengths of the prefixes and must change with them.
    if (StartsWith(name, "objective_icon_"))
        return ForbiddenSign(name.substr(15), w, h);
    if (StartsWith(name, "desk_icon_"))
        return DeskIcon(name.substr(10), w, h);
    if (StartsWith(name, "luggage_symbol_"))
        return LuggageSymbolDecal(name.substr(15), w, h);
    if (StartsWith(name, "luggage_color_"))
        return LuggageColorPicto(name.substr(14), w, h);
    if (name == "weight_less_than" || name == "weight_more_than")
        return WeightSign(name == "weight_more_than", w, h);
    bool known = false;
    ImageRGBA img = Shape(LowerName(name), w, h, known, cornerRadius, panelRadius);
    if (!known) {
        // Remembers the names already reported, so a picture drawn repeatedly is logged once.
        static std::set<std::string, std::less<>> noted;
        if (noted.insert(std::string(name)).second)
            Log::Info("renderer: no painter for the picture '" + std::string(name) + "'; drawing a rounded panel");
    }
    return img;
}
} // namespace ProceduralArt
