// Driver fields and commands of the shops and the customization.
//
// `state` gets "customization" (per category of the catalogue, the items owned and the one
// worn, and the officer's gender, read from the store without writing defaults; and which
// equipment looks the levels show now), and
// "shop" (null unless a shop is open: its view, the tab shown, each icon with its banner).
// `back` presses the phone's back button, as the desktop's Escape does.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/BackButton.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SaveKeys.h"
#include "game/core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "game/meta/InventoryCustomization.h"
#include "game/meta/ShopCustoView.h"
#include "game/meta/ShopData.h"
#include "game/meta/ShopIcon.h"
#include "game/meta/ShopView.h"
#include "game/driver/DriverHooks.h"

using nlohmann::json;

namespace DriverHooks {
namespace {
bool StoredTrue(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }

json CustomizationState()
{
    std::shared_ptr<const ShopData> data;
    try {
        data = ShopData::Shared();
    } catch (const std::exception&) {
        return nullptr; // the start has already reported the bad catalogue
    }
    const bool male = !PlayerPrefs::HasKey(SaveKeys::PlayerGender) || StoredTrue(SaveKeys::PlayerGender);
    json out = {{"gender", male ? "M" : "F"}};
    for (int c = 0; c <= static_cast<int>(CustomizationCategory::BAGSCANNERS); ++c) {
        const auto category = static_cast<CustomizationCategory>(c);
        json owned = json::array();
        json worn = nullptr;
        for (const ShopElement& e : data->List(category)) {
            const int id = static_cast<int>(e.custoId);
            if (StoredTrue(SaveKeys::CustomizationUnlocked(id)))
                owned.push_back(EnumName(e.custoId));
            if (worn.is_null() && StoredTrue(SaveKeys::CustomizationChosen(id)))
                worn = EnumName(e.custoId);
        }
        out[EnumName(category)] = {{"owned", std::move(owned)}, {"worn", std::move(worn)}};
    }
    // What the levels show: per equipment list, the looks whose level model is visible now
    // (its scenery shown and the look in place).
    json shown = json::object();
    if (const InventoryCustomization* inventory = InventoryCustomization::Instance()) {
        const std::pair<const char*, const std::vector<CustomizationElement>*> lists[] = {
            {"SCANNERS", &inventory->m_scanners},
            {"GATES", &inventory->m_gates},
            {"BAGSCANNERS", &inventory->m_bagScanners}};
        for (const auto& [name, list] : lists) {
            json looks = json::array();
            for (const CustomizationElement& e : *list)
                if (const GameObject* model = e.itemObjects.empty() ? nullptr : e.itemObjects.front().get();
                    model && model->activeInHierarchy())
                    looks.push_back(EnumName(e.custoID));
            shown[name] = std::move(looks);
        }
    }
    out["shownInLevels"] = std::move(shown);
    return out;
}

json IconsState(const std::vector<Ref<ShopIcon>>& icons, const ShopData* data)
{
    json out = json::array();
    for (const Ref<ShopIcon>& ref : icons) {
        const ShopIcon* icon = ref.get();
        if (!icon)
            continue;
        const std::string& name = icon->gameObject()->name();
        json entry = {{"id", name}, {"banner", icon->BannerName()}, {"owned", icon->IsUnlocked()}};
        if (const std::optional<CustomizationID> id = EnumFromName<CustomizationID>(name); id && data)
            if (const ShopElement* e = data->Find(*id))
                entry["price"] = e->price;
        out.push_back(std::move(entry));
    }
    return out;
}

json ShopState()
{
    const UIManager* router = UIManager::Instance();
    if (!router)
        return nullptr;
    if (const auto* shop = dynamic_cast<const ShopView*>(router->GetView(UIView::SHOP)); shop && shop->IsOpened())
        return {{"view", "SHOP"},
                {"category", EnumName(shop->m_currentShownCategoryId)},
                {"waitingForVideo", shop->IsWaitingForVideo()},
                {"icons", IconsState(shop->m_currentIcons, shop->m_shopData.get())}};
    if (const auto* custo = dynamic_cast<const ShopCustoView*>(router->GetView(UIView::SHOP_CUSTO));
        custo && custo->IsOpened())
        return {{"view", "SHOP_CUSTO"},
                {"category", EnumName(custo->m_currentShownCategoryId)},
                {"icons", IconsState(custo->m_currentIcons, custo->m_shopData.get())}};
    return nullptr;
}
} // namespace

void InstallShopHooks()
{
    AddStateField([](json& state) {
        state["customization"] = CustomizationState();
        state["shop"] = ShopState();
    });
    AddCommand("back", "back: presses the phone's back button (the desktop's Escape)",
               [](const Args& args, json& reply) {
                   if (!args.empty())
                       throw DriverError("back takes no argument");
                   reply["used"] = BackButton::Press();
               });
}
} // namespace DriverHooks
