/*
 * Both constructors here and RenderTexture::Resize pass sizes through SetSize, so a stored width
 * or height is at least 1.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

Texture::Texture(std::string name, int width, int height) : m_name(std::move(name)) { SetSize(width, height); }

void Texture::SetSize(int width, int height)
{
    // A bad size is logged and then repaired, not refused: 0x64 is stored as 1x64.
    if (width < 1 || height < 1)
        Log::Error("Texture '" + m_name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not positive; using at least 1x1");
    m_width = std::max(1, width);
    m_height = std::max(1, height);
}

Texture2D::Texture2D(std::string name, std::string path, int width, int height)
    : Texture(std::move(name), width, height), m_path(std::move(path))
{}

// A negative depthBits is stored as 0, without a message.
RenderTexture::RenderTexture(int width, int height, std::string name, int depthBits)
    : Texture(std::move(name), width, height), m_depthBits(std::max(0, depthBits))
{}

void RenderTexture::Resize(int width, int height) { SetSize(width, height); }
