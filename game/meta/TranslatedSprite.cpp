/*
 * Asks TranslationManager for the picture and hands it to the first display component found, Image
 * before SpriteRenderer; without a manager nothing changes.
 */
#include "game/meta/TranslatedSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/meta/TranslationManager.h"

void TranslatedSprite::Translate()
{
    const TranslationManager* manager = TranslationManager::Instance();
    if (!manager)
        return;
    SpritePtr sprite = manager->GetSprite(m_id);
    if (!sprite)
        return;
    if (Image* image = gameObject()->GetComponent<Image>()) {
        image->SetSprite(std::move(sprite));
        // Comes after SetSprite, so that the native size is that of the new picture.
        if (m_nativeSize)
            image->SetNativeSize();
    } else if (SpriteRenderer* renderer = gameObject()->GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(std::move(sprite));
    }
}
