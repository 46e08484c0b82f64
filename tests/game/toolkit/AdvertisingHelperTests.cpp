// The advertising module: the interstitial capping window on unscaled time, the merged
// queries, the banner backdrop.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/game/toolkit/ToolkitTestSupport.h"

using namespace toolkit_test;
using QuorvelGames::Wrappers::Advertising::AdvertisingWrapper;

namespace {
// A wrapper that counts show requests and dismisses on demand.
class CountingWrapper : public AdvertisingWrapper {
public:
    // Only counts: no dismissal follows by itself, so a test decides when an ad closes by calling
    // NotifyAdDismissed.
    void ShowInterstitial(const std::string&) override { ++interstitials; }
    void ShowBanner(BannerPosition position) override
    {
        banners.push_back(position);
        // Success is reported within the call, so the backdrop can be checked without stepping a
        // frame.
        NotifySuccess(AdvertisingType::Banner);
    }
    bool IsRewardedReady() override { return rewardedReady; }
    int interstitials = 0;
    std::vector<BannerPosition> banners;
    bool rewardedReady = false;
};

class AdvertisingModule : public ToolkitTest {
protected:
    void Build(float cappingTime)
    {
        // The scene comes first, because the module creates its backdrop canvas there.
        m_scene = std::make_unique<Scene>();
        std::vector<std::unique_ptr<AdvertisingWrapper>> wrappers;
        wrappers.push_back(std::make_unique<CountingWrapper>());
        // Ownership moves to the module on the next line; this pointer is good only until m_module
        // is reset or rebuilt.
        m_wrapper = static_cast<CountingWrapper*>(wrappers.back().get());
        m_module = std::make_unique<AdvertisingHelper>(std::move(wrappers));
        // Connected before Init, so no blocked request goes unrecorded.
        m_module->OnAdBlockedByCappingTime.Subscribe([this](AdvertisingType type) { blocked.push_back(type); });
        m_module->Init(nullptr, cappingTime);
    }
    void TearDown() override
    {
        // The module has to go before the base class takes down the scene that holds its backdrop.
        m_module.reset();
        ToolkitTest::TearDown();
    }

    std::unique_ptr<AdvertisingHelper> m_module;
    CountingWrapper* m_wrapper = nullptr;
    std::vector<AdvertisingType> blocked;
};
} // namespace

TEST_F(AdvertisingModule, CappingWindowRunsOnUnscaledTimeFromTheLastClose)
{
    struct Case {
        const char* name;
        float capping;
        AdvertisingType dismissed; // Unknown: nothing closed before the request
        float showToClose;         // seconds the ad stayed on screen
        float closeToRequest;      // seconds of unscaled time from the close to the request
        float timeScale;
        bool allowed;
    };
    // For example, an ad shown for 25 s and closed 10 s ago started 35 s ago, yet it is blocked
    // because the 30 s run from the close. At a time scale of 100, those 10 s are 1000 s of game
    // time and still too few.
    const Case cases[] = {
        {"first interstitial after start-up", 30, AdvertisingType::Unknown, 0, 0, 1, true},
        {"10 s after an interstitial closed", 30, AdvertisingType::Interstitial, 0, 10, 1, false},
        {"counted from the close, not the start", 30, AdvertisingType::Interstitial, 25, 10, 1, false},
        {"30 s after the close", 30, AdvertisingType::Interstitial, 25, 30.5f, 1, true},
        {"5 s after a rewarded video closed", 30, AdvertisingType::Rewarded, 0, 5, 1, false},
        {"a banner does not start the window", 30, AdvertisingType::Banner, 0, 1, 1, true},
        {"game time stopped: real time still counts", 30, AdvertisingType::Interstitial, 0, 31, 0, true},
        {"fast game time does not shorten it", 30, AdvertisingType::Interstitial, 0, 10, 100, false},
        {"capping time 0", 0, AdvertisingType::Interstitial, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from time zero, so no close or time scale from the case before it
        // counts.
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Build(c.capping);
        Step(1.0f);
        if (c.dismissed != AdvertisingType::Unknown) {
            // Goes straight to the wrapper, so preparing the case isn't subject to capping itself.
            // It is an interstitial in every case; only the type reported as dismissed differs.
            m_wrapper->ShowInterstitial("");
            Step(c.showToClose);
            m_wrapper->NotifyAdDismissed(c.dismissed);
        }
        Step(c.closeToRequest);
        // The preparation may already have raised the counter, so only the difference is checked.
        const int before = m_wrapper->interstitials;
        blocked.clear();
        m_module->ShowInterstitial("ingame");
        // Asked after the request: where it was allowed the answer is still true, as showing an ad
        // doesn't start the window, only closing one does.
        EXPECT_EQ(m_module->IsDisplayAllowedByCapping(), c.allowed);
        EXPECT_EQ(m_wrapper->interstitials - before, c.allowed ? 1 : 0);
        EXPECT_EQ(blocked, c.allowed ? std::vector<AdvertisingType>{}
                                     : std::vector<AdvertisingType>{AdvertisingType::Interstitial});
        if (!c.allowed) {
            EXPECT_TRUE(Logged(LogLevel::Info, "Advertising blocked by time capping"));
        }
        // Released before the next Build replaces the scene under it.
        m_module.reset();
    }
}

TEST_F(AdvertisingModule, QueriesMergeWrappersAndAnEmptyModuleSucceedsAtOnce)
{
    m_scene = std::make_unique<Scene>();
    AdvertisingHelper empty(std::vector<Wrappers::AdvertisingWrapperId>{});
    int successes = 0;
    empty.OnInitSuccess.Subscribe([&] { ++successes; });
    empty.Init(nullptr, 30.0f);
    // Success comes from within Init, with no frame stepped, so start-up doesn't wait for a
    // wrapper that isn't there.
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(empty.IsRewardedReady());
    EXPECT_FALSE(empty.IsInterstitialReady());

    Build(30.0f);
    EXPECT_FALSE(m_module->IsRewardedReady());
    // The query goes to the wrapper each time, so a change shows at once without a new Init.
    m_wrapper->rewardedReady = true;
    EXPECT_TRUE(m_module->IsRewardedReady());
}

TEST_F(AdvertisingModule, BannerBackdropFollowsThePositionAndTheNotch)
{
    Screen::SetResolution(1080, 1920);
    Screen::SetDpi(320.0f);
    // Different insets at the bottom (30) and the top (80) show which edge the backdrop took into
    // account.
    Screen::SetSafeAreaInsets(0.0f, 30.0f, 0.0f, 80.0f);
    Build(30.0f);
    const BannerBackdrop& backdrop = m_module->Backdrop();
    ASSERT_NE(backdrop.CanvasObject(), nullptr);
    EXPECT_EQ(backdrop.CanvasObject()->name(), "BannerBackgroundCanvas");
    EXPECT_EQ(backdrop.Rect()->gameObject()->name(), "BannerBackground");
    EXPECT_FALSE(backdrop.IsVisible()) << "hidden until a banner shows";

    m_module->ShowBanner(BannerPosition::BottomCenter);
    EXPECT_TRUE(backdrop.IsVisible()) << "shown when a wrapper reports banner success";
    RectTransform* rect = backdrop.Rect();
    // The anchors span the full width along the bottom edge, so a width delta of 0 means exactly
    // as wide as the screen.
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(rect->pivot(), glm::vec2(0.5f, 0));
    // At 320 dpi one density-independent unit, 1/160 inch, is 2 pixels, so a 50-unit banner takes
    // 100 and the bottom inset makes it 130.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 30.0f + 2.0f * 50.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 0.0f) << "spans the screen width";

    m_module->ShowBanner(BannerPosition::TopLeft);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 1));
    // The same 100 pixels plus the top inset of 80 give 180.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 80.0f + 100.0f);

    // Centered touches neither edge, so the backdrop stays at the top with its height of 180.
    m_module->ShowBanner(BannerPosition::Centered);
    EXPECT_EQ(m_wrapper->banners.back(), BannerPosition::Centered) << "the wrappers are still asked";
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 1)) << "the backdrop keeps its placement";
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 180.0f);

    m_module->HideBanner();
    EXPECT_FALSE(backdrop.IsVisible());
}
