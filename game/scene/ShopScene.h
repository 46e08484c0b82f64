#pragma once
// The two shops of the home hall and what they need in the scene.
//
//   "ShopView"       UIView::SHOP        SafeArea/TopBar (CoinsButton with its Money label,
//                                        GenderButton, Title, CloseButton) and
//                                        SafeArea/ShopArea (the sliding panel: Tabs/BADGES,
//                                        HATS, GLASSES, FACIALHAIR, SUITS, and
//                                        IconsBackground/Icons/<item>, one icon per item,
//                                        named after its CustomizationID)
//   "ShopCustoView"  UIView::SHOP_CUSTO  the same top bar without the gender button, and
//                                        ShopArea/Tabs/SCANNERS, GATES, BAGSCANNERS with
//                                        IconsBackground/Icons/<look>
//
// An icon ("ShopIcon" template) is a button carrying the ShopIcon, its Picture and the
// banners EquippedBanner, RewardedBanner, PriceBanner (with PriceText), LockedBanner.
//
// The item shop dresses the hall's officer ("World/HomeScenery/Officer"), whom its camera
// (CM_Shop) frames above the panel; the equipment shop's tabs move the camera to the hall's
// showroom (CM_ShopScanner, CM_ShopGate, CM_ShopBagScanner).
class GameObject;
class Scene;
class ShopCustoView;
class ShopView;

struct ShopScene {
    ShopView* shop = nullptr;
    ShopCustoView* custo = nullptr;
};

// Builds both views under `canvas`; `officer` is the model the item shop dresses (may be
// null: the shop then dresses nobody). Call inside the scene's build.
ShopScene BuildShopScene(GameObject* canvas, GameObject* officer);

// The game scene's form: the hall's officer, and the Player rig component on "Cameras".
ShopScene BuildShopScene(Scene& scene);
