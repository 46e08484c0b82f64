#pragma once
// Textures as data: a name, a size and where the pixels come from. The desktop renderer
// uploads them; headless never touches pixels.
//   Texture      base of every texture (materials hold them by shared pointer)
//   Texture2D    a picture: a resource path (for example "Icons/katana") or a procedural
//                picture the renderer draws by name when the path is empty
// RenderTexture (the target of a camera) lives in RenderTexture.h.
#include <memory>
#include <string>

enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

protected:
    Texture(std::string name, int width, int height);
    void SetSize(int width, int height);

private:
    std::string m_name;
    int m_width = 1;
    int m_height = 1;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    // `path` is a resource path or empty for a procedural picture named `name`. The size is
    // what the content says; the renderer may learn the real size when it loads the file.
    Texture2D(std::string name, std::string path = {}, int width = 256, int height = 256);

    const std::string& path() const { return m_path; }
    bool IsProcedural() const { return m_path.empty(); }

private:
    std::string m_path;
};

using TexturePtr = std::shared_ptr<Texture>;
using Texture2DPtr = std::shared_ptr<Texture2D>;
