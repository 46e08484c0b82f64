#include "game/meta/ShopLayout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ShopLayout {
void PaintTab(Button& button, const ShopCategory& tab, bool active)
{
    if (Image* image = button.GetComponent<Image>()) {
        image->SetSprite(active ? tab.activeSprite : tab.unactiveSprite);
        image->SetColor(active ? Color::White() : Color(0.78f, 0.84f, 0.92f, 1.0f));
    }
}

void ClearIcons(GameObject& parent)
{
    std::vector<GameObject*> old;
    for (const auto& child : parent.children())
        old.push_back(child.get());
    for (GameObject* icon : old) {
        icon->SetActive(false);
        icon->SetName(icon->name() + " (removed)");
        Destroy(icon);
    }
}

void PlaceIcon(GameObject& icon, const ShopIconGrid& grid, int index)
{
    const int columns = std::max(1, grid.columns);
    const int row = index / columns;
    const int column = index % columns;
    const int total = std::max(grid.count, index + 1);
    const int inRow = std::min(columns, total - row * columns);
    RectTransform* rt = RectTransform::Of(&icon);
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * grid.cellWidth;
    rt->SetAnchoredPosition({x, -grid.top - static_cast<float>(row) * grid.cellHeight});
}
} // namespace ShopLayout
