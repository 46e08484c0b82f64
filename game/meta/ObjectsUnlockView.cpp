/*
 * Runs the screen that fills a progress bar towards an unlock entry and, once it is full, offers
 * the reward. Open resets what an earlier showing changed, writes the bar as it stood before the
 * level and listens for video results; OpenComplete then starts the Progression coroutine, which
 * fills the bar and goes on to Reveal or EndLevel. Skip, claim and a granted video reward also
 * lead to EndLevel, where m_levelEnded lets only the first one through. m_fill carries the outcome
 * on to CloseComplete, which moves the list on and clears the track.
 */
#include "game/meta/ObjectsUnlockView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/ProgressionManager.h"
#include "game/meta/ScreenText.h"
#include "game/meta/TranslationManager.h"

namespace {
constexpr const char* kProgressionRoutine = "Progression";

// The look of an entry icon's disc behind the kind's picture, by state.
const Color kIconYellow = Color::Hex(0xFFC933);
const Color kIconGreen = Color::Hex(0x3CCB6B);
const Color kIconGrey = Color::Hex(0xB8C0CC);

Tween FadeImage(Image* image, float alpha, float duration)
{
    // The tween is made of two lambdas, so the image is named as its target; Close relies on that
    // to stop it with DOKill(shine).
    return Tweens::To([image] { return image->color().a; }, [image](float a) { image->SetAlpha(a); }, alpha, duration)
        .SetTarget(image);
}

// Without a TranslationManager the label shows the upper-cased kMissing text instead of staying
// blank.
std::string UpperTranslation(std::string_view id)
{
    const TranslationManager* translations = TranslationManager::Instance();
    return Utf8::Upper(translations ? translations->GetText(id) : std::string(TranslationManager::kMissing));
}

void ShowObject(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Buttons pop in from nothing: shown at scale 0, then grown to 1.
void PopIn(Sequence& sequence, const Ref<Button>& button)
{
    Button* b = button.get();
    if (!b)
        return;
    Transform* t = b->transform();
    // The callback holds the Ref and looks the button up again when it runs, since the button may
    // be gone by then. The scale is set to 0 before the object is activated, so it is not seen at
    // full size first.
    sequence.AppendCallback([button] {
        if (Button* live = button.get()) {
            live->transform()->SetLocalScale(glm::vec3(0.0f));
            live->gameObject()->SetActive(true);
        }
    });
    sequence.Append(DOScale(t, 1.0f, 0.5f));
}
} // namespace

void ObjectsUnlockView::Awake()
{
    AbstractView::Awake();
    if (GameObject* text = gameObject()->Find(kInfoText1Path))
        m_infoText_1 = text->GetComponent<Text>();
    if (GameObject* text = gameObject()->Find(kInfoText2Path))
        m_infoText_2 = text->GetComponent<Text>();
    // Listeners are added here and not in Open, which runs for every showing and would add them
    // again.
    m_currentObjectToUnlockName.clear();
    if (Button* b = m_rewardedButton.get())
        b->onClick().AddListener(this, &ObjectsUnlockView::OnRewardClick);
    if (Button* b = m_skipButton.get())
        b->onClick().AddListener(this, &ObjectsUnlockView::OnSkipButtonClick);
    if (Button* b = m_noRewardedClaimButton.get())
        b->onClick().AddListener(this, &ObjectsUnlockView::OnNextButtonClick);
}

UnlockSpritesStruct ObjectsUnlockView::UnlockStructInfos(UnlockType type) const
{
    switch (type) {
    case UnlockType::Scanner:
        return {m_scannerIndicatorSpriteYellow, m_scannerIndicatorSpriteGreen, m_scannerIndicatorSpriteGrey};
    case UnlockType::Gate: return {m_gateIndicatorSpriteYellow, m_gateIndicatorSpriteGreen, m_gateIndicatorSpriteGrey};
    case UnlockType::BagScanner:
        return {m_bagScannerIndicatorSpriteYellow, m_bagScannerIndicatorSpriteGreen, m_bagScannerIndicatorSpriteGrey};
    case UnlockType::Coin: return {m_coinIndicatorSpriteYellow, m_coinIndicatorSpriteGreen, m_coinIndicatorSpriteGrey};
    }
    // A type that matches no case gets three null sprites, and AddTrackObject then leaves the
    // template's own picture in place.
    return {};
}

float ObjectsUnlockView::Fill() const { return m_fill; }

void ObjectsUnlockView::SetFill(float fill)
{
    // The clamp matters at both ends: Open passes a negative value when no mini-game is done yet,
    // and Progression and CloseComplete take 1 as the mark of a full bar.
    m_fill = std::clamp(fill, 0.0f, 1.0f);
    if (Image* bar = m_progressionImg.get())
        bar->SetFillAmount(m_fill);
}

void ObjectsUnlockView::RefreshPercentage()
{
    // The cast cuts the fraction off, so 2 of 3 mini-games reads 66% and 100% appears only when
    // the bar is really full.
    if (Text* text = m_percentageText.get())
        text->SetText(std::to_string(static_cast<int>(m_fill * 100.0f)) + "%");
}

void ObjectsUnlockView::SetButtonsShown(bool shown)
{
    for (const Ref<Button>& ref : {m_rewardedButton, m_skipButton, m_noRewardedClaimButton})
        if (Button* b = ref.get()) {
            b->gameObject()->SetActive(shown);
            // Clicks in an earlier showing leave buttons disabled, so they are enabled again even
            // while hidden.
            b->SetInteractable(true);
            // Back at rest: the pulse reads its start scale from here.
            b->transform()->SetLocalScale(glm::vec3(1.0f));
        }
}

void ObjectsUnlockView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    ScreenServices& services = ScreenServices::Current();
    m_revealed = false;
    m_levelEnded = false;
    // Kept for the whole showing: Close tests this same value, even if the saved level has changed
    // by then.
    currentLevel = SaveManager::GetLevel();
    if (services.IsRewardedReady() && currentLevel > 1)
        services.ShowInterstitial("progression_beginning");

    // Reveal hides the bar's holder, the track and the percentage, so each opening has to show
    // them again.
    GameObject* barHolder = m_progressionImg ? m_progressionImg->gameObject()->parent() : nullptr;
    ShowObject(barHolder, true);
    ShowObject(m_progressBarParent.get(), true);
    if (Text* text = m_percentageText.get())
        text->gameObject()->SetActive(true);
    if (Text* text = m_infoText_1.get()) {
        text->gameObject()->SetActive(true);
        text->SetText(UpperTranslation("progression_title_1"));
    }
    if (Text* text = m_infoText_2.get()) {
        text->gameObject()->SetActive(true);
        text->SetText(UpperTranslation("progression_title_2"));
    }

    SetButtonsShown(false);
    if (Image* shine = m_shineEffect.get())
        shine->gameObject()->SetActive(false);
    if (Image* reward = m_objectUnlockedImg.get())
        reward->gameObject()->SetActive(false);

    // Has to come after the holder is known but does not depend on the fill; the dots already show
    // the level just played while the bar still starts one step behind.
    BuildTrack();

    const ProgressionManager* progression = ProgressionManager::Instance();
    if (!progression)
        Log::Error("ObjectsUnlockView: no ProgressionManager in the scene; the bar stays empty");
    const int done = progression ? progression->MiniGamesDoneForNextUnlock() : 0;
    // At least 1, so the division below is defined. With 3 of 5 done the bar opens at (3 - 1) / 5
    // = 0.4 and Progression later takes it to 0.6; with 0 done, -0.2 is clamped to 0.
    const int required = progression ? std::max(1, progression->MiniGamesRequiredForNextUnlock()) : 1;
    // A fill tween left from an earlier showing would overwrite the start value set next.
    m_fillTween.Kill();
    // The state before the level just played.
    SetFill(static_cast<float>(done - 1) / static_cast<float>(required));
    RefreshPercentage();
    GameManager* gm = GameManager::Instance();
    if (Text* coins = coinsText.get())
        coins->SetText(MoneyText(gm ? gm->GetMoney() : 0.0f));
    if (Text* date = dateText.get())
        date->SetText(std::to_string(currentLevel));

    // The last two outcomes share OnRewardFail, which makes the buttons usable again. The
    // callbacks hold this view, and the link is cut in Close.
    m_rewards = services.ListenToRewards({[this](const std::string& id) { OnRewardReceived(id); },
                                          [this](const std::string& id) { OnRewardFail(id); },
                                          [this](const std::string& id) { OnRewardFail(id); }});
}

std::vector<int> ObjectsUnlockView::TrackEntries(const ProgressionManager& progression)
{
    // Integer division finds the start of the group of three. With current at 4 the walk starts at
    // 3 and gives 3, 4, 5; if 5 is already owned it gives 3, 4, 6.
    const int current = std::max(0, progression.CurrentIndex());
    std::vector<int> entries;
    // Owned entries are skipped only ahead of the current one; IsObjectUnlockedAtIndex is
    // false past the list's end, so the walk always ends.
    for (int i = (current / 3) * 3; entries.size() < 3; ++i)
        if (i <= current || !progression.IsObjectUnlockedAtIndex(i))
            entries.push_back(i);
    return entries;
}

// Adds one dot or icon at the end of the track and records it for ClearTrack. Returns null when
// the template or the holder is not set; a null sprite keeps the template's picture, as for the
// big dot.
GameObject* ObjectsUnlockView::AddTrackObject(const std::shared_ptr<const Template>& from, const SpritePtr& sprite)
{
    GameObject* parent = m_progressBarParent.get();
    if (!from || !parent)
        return nullptr;
    GameObject* object = scene()->Instantiate(*from, parent);
    if (sprite) {
        // An entry icon shows its picture on the child "Icon"; a dot is its own picture.
        GameObject* holder = object->Find("Icon");
        if (Image* image = (holder ? holder : object)->GetComponent<Image>())
            image->SetSprite(sprite);
    }
    m_progressBarIcons.emplace_back(object);
    return object;
}

void ObjectsUnlockView::BuildTrack()
{
    GameObject* parent = m_progressBarParent.get();
    const ProgressionManager* progression = ProgressionManager::Instance();
    if (!parent || !progression)
        return;
    // Children already marked for destruction do not count, so a track that was just cleared does
    // not stop a new one from being built.
    for (const auto& child : parent->children())
        if (!child->IsMarkedForDestroy())
            return; // still built from an earlier opening
    const int current = std::max(0, progression->CurrentIndex());
    const int done = progression->MiniGamesDoneForNextUnlock();
    const int required = progression->MiniGamesRequiredForNextUnlock();
    for (int e : TrackEntries(*progression)) {
        const UnlockData entry = progression->GetUnlockAtIndex(e);
        // The icon stands for the entry's last mini-game, so there is one dot fewer than
        // mini-games. For a current entry of 4 with 2 done, dot 1 is on, dot 2 is the big one, dot
        // 3 is off and the icon is grey; with 4 done, all three dots are on and the icon is
        // yellow.
        const int dots = entry.miniGamesToUnlock - 1;
        for (int k = 1; k <= dots; ++k) {
            if (e == current && k == done) {
                AddTrackObject(m_bigIndicator, nullptr);
                continue;
            }
            // Entries behind the current one have all their dots on; entries ahead have them all
            // off.
            const bool on = e < current || (e == current && k < done);
            AddTrackObject(m_smallIndicator, on ? m_smallIndicatorOnSprite : m_smallIndicatorOffSprite);
        }
        const UnlockSpritesStruct sprites = UnlockStructInfos(entry.type);
        const bool reached = e == current && done >= required;
        const bool passed = e < current;
        GameObject* icon = AddTrackObject(m_objectIndicator, reached  ? sprites.yellow
                                                             : passed ? sprites.green
                                                                      : sprites.grey);
        // The sprite may have gone to the child "Icon", while the colour goes to the Image on the
        // object itself, the disc behind it.
        if (icon)
            if (Image* disc = icon->GetComponent<Image>())
                disc->SetColor(reached ? kIconYellow : passed ? kIconGreen : kIconGrey);
    }
}

void ObjectsUnlockView::ClearTrack()
{
    for (const Ref<GameObject>& icon : m_progressBarIcons)
        if (GameObject* object = icon.get())
            Destroy(object);
    m_progressBarIcons.clear();
    // Also takes down children of the holder that were not added through AddTrackObject; one left
    // alive would make BuildTrack return early at the next opening.
    if (GameObject* parent = m_progressBarParent.get())
        for (const auto& child : parent->children())
            Destroy(child.get());
}

void ObjectsUnlockView::OpenComplete()
{
    AbstractView::OpenComplete();
    // Started only when the opening has completed, so the bar does not fill during the transition.
    StartCoroutine(Progression(), kProgressionRoutine);
}

Routine ObjectsUnlockView::Progression()
{
    co_await EndOfFrame{};
    co_await WaitForSeconds{0.5f};
    const ProgressionManager* progression = ProgressionManager::Instance();
    const int done = progression ? progression->MiniGamesDoneForNextUnlock() : 0;
    const int required = progression ? std::max(1, progression->MiniGamesRequiredForNextUnlock()) : 1;
    const float target = static_cast<float>(done) / static_cast<float>(required);
    m_fillTween.Kill();
    // The target is capped at 1, so 5 done of 4 required still ends at exactly 1. The percentage
    // is rewritten with each step to keep it level with the bar.
    m_fillTween = Tweens::To([this] { return m_fill; },
                             [this](float v) {
                                 SetFill(v);
                                 RefreshPercentage();
                             },
                             std::min(target, 1.0f), 0.75f)
                      .SetEase(Ease::OutQuint)
                      .SetLink(this);
    // Longer than the 0.75 s tween, so the test below reads the final fill and not a value on the
    // way.
    co_await WaitForSeconds{1.0f};
    if (m_fill >= 1.0f) {
        co_await WaitForSeconds{0.75f};
        Reveal();
    } else {
        co_await WaitForSeconds{1.5f};
        EndLevel();
    }
}

// Swaps the bar and track for the reward and builds two separate sequences: one that runs once and
// brings in the reward and the buttons, and one that pulses the video button for ever. The current
// entry is read here, which works because the list moves on only in CloseComplete.
void ObjectsUnlockView::Reveal()
{
    m_revealed = true;
    const ProgressionManager* progression = ProgressionManager::Instance();
    const UnlockData entry = progression ? progression->GetCurrentObjectToUnlockData() : UnlockData{};
    const bool coins = entry.type == UnlockType::Coin;
    if (Text* text = m_infoText_1.get())
        text->gameObject()->SetActive(false);
    if (Text* text = m_infoText_2.get())
        text->SetText(coins ? MoneyText(static_cast<float>(entry.coinsToGain))
                            : UpperTranslation("progression_new_item"));
    // Kept for the events that OnRewardClick and OnSkipButtonClick log.
    m_currentObjectToUnlockName = coins ? "coins" : EnumName(entry.itemID);

    if (Text* text = m_percentageText.get())
        text->gameObject()->SetActive(false);
    ShowObject(m_progressionImg ? m_progressionImg->gameObject()->parent() : nullptr, false);
    ShowObject(m_progressBarParent.get(), false);

    Image* reward = m_objectUnlockedImg.get();
    if (reward) {
        reward->SetSprite(progression ? progression->GetCurrentObjectToUnlockSprite() : nullptr);
        reward->transform()->SetLocalScale(glm::vec3(0.0f));
        reward->gameObject()->SetActive(true);
    }
    Image* shine = m_shineEffect.get();
    if (shine) {
        shine->SetAlpha(0.0f);
        shine->gameObject()->SetActive(true);
        // Each loop adds one full turn, so the restart shows no jump. This tween is outside
        // m_revealSequence and is stopped on its own in Close.
        DOLocalRotate(shine->transform(), {0.0f, 0.0f, 360.0f}, 4.1f, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }

    m_revealSequence.Kill();
    m_revealSequence = Tweens::Sequence();
    if (shine)
        m_revealSequence.Append(FadeImage(shine, 0.36f, 0.5f));
    if (reward)
        m_revealSequence.Join(DOScale(reward->transform(), 1.5f, 0.6f).SetEase(Ease::OutBack));
    if (shine)
        m_revealSequence.Join(FadeImage(shine, 0.72f, 0.5f));
    m_revealSequence.AppendInterval(0.5f);
    // Coins bring only the claim button. For an item the skip button starts 2 s after the video
    // button: 0.5 s for that one to grow, then the 1.5 s interval.
    if (coins) {
        PopIn(m_revealSequence, m_noRewardedClaimButton);
    } else {
        m_revealSequence.AppendInterval(0.5f);
        PopIn(m_revealSequence, m_rewardedButton);
        m_revealSequence.AppendInterval(1.5f);
        PopIn(m_revealSequence, m_skipButton);
    }
    m_revealSequence.SetLink(this);

    // One round lasts 0.88 s: 0.43 s of rest, then a punch of 0.45 s. It is built for coins as
    // well, where the video button stays hidden.
    m_sequence.Kill();
    m_sequence = Tweens::Sequence();
    m_sequence.AppendInterval(0.43f);
    if (Button* video = m_rewardedButton.get())
        m_sequence.Append(DOPunchScale(video->transform(), glm::vec3(0.3f), 0.45f, 1, 1.0f));
    m_sequence.SetDelay(0.62f).SetLoops(-1).SetLink(this);
}

void ObjectsUnlockView::EndLevel()
{
    if (m_levelEnded)
        return;
    // Set before the call, so that a handler reached from inside OnLevelEnded finds the level
    // already ended.
    m_levelEnded = true;
    if (GameManager* gm = GameManager::Instance())
        gm->OnLevelEnded(false);
    else
        Log::Error("ObjectsUnlockView: no GameManager in the scene; the level cannot end");
}

void ObjectsUnlockView::OnRewardClick()
{
    ScreenServices& services = ScreenServices::Current();
    // Without a ready video the click does nothing and the buttons stay usable.
    if (m_levelEnded || !services.IsRewardedReady())
        return;
    const ProgressionManager* progression = ProgressionManager::Instance();
    const CustomizationID item =
        progression ? progression->GetCurrentObjectToUnlockData().itemID : CustomizationID::UNKNOWN;
    services.LogCustomEvent("item_unlock", false,
                            ScreenServices::Params{{"id", m_currentObjectToUnlockName}, {"video_watched", 1}});
    services.ShowRewarded(REWARD_ID, EnumName(item));
    // Both buttons are locked while the result is awaited, so the player can neither ask for a
    // second video nor skip. OnRewardFail unlocks them; a granted reward ends the level instead.
    if (Button* b = m_rewardedButton.get())
        b->SetInteractable(false);
    if (Button* b = m_skipButton.get())
        b->SetInteractable(false);
}

void ObjectsUnlockView::OnRewardFail(const std::string& id)
{
    // Results of videos requested under another id are ignored.
    if (id != REWARD_ID || m_levelEnded)
        return;
    if (Button* b = m_rewardedButton.get())
        b->SetInteractable(true);
    if (Button* b = m_skipButton.get())
        b->SetInteractable(true);
}

void ObjectsUnlockView::OnRewardReceived(const std::string& id)
{
    // Once the screen has handed back, a late reward must neither grant nor end a level.
    if (id != REWARD_ID || m_levelEnded)
        return;
    // The item is granted before EndLevel hands over to GameManager.
    if (ProgressionManager* progression = ProgressionManager::Instance())
        progression->UnlockObject();
    EndLevel();
}

// Ends the level without calling UnlockObject, so the item is not granted; the list still moves on
// in CloseComplete because the bar was full.
void ObjectsUnlockView::OnSkipButtonClick()
{
    if (m_levelEnded)
        return;
    ScreenServices::Current().LogCustomEvent(
        "item_unlock", false, ScreenServices::Params{{"id", m_currentObjectToUnlockName}, {"video_watched", 0}});
    EndLevel();
    if (Button* b = m_skipButton.get())
        b->SetInteractable(false);
}

// The claim for coins: it grants the entry directly, with no video and no event logged.
void ObjectsUnlockView::OnNextButtonClick()
{
    if (m_levelEnded)
        return;
    if (ProgressionManager* progression = ProgressionManager::Instance())
        progression->UnlockObject();
    EndLevel();
    if (Button* b = m_noRewardedClaimButton.get())
        b->SetInteractable(false);
}

void ObjectsUnlockView::Close()
{
    AbstractView::Close();
    ScreenServices& services = ScreenServices::Current();
    if (services.IsRewardedReady() && currentLevel > 1)
        services.ShowInterstitial("progression_end");
    if (Image* shine = m_shineEffect.get()) {
        // The endless rotation targets the transform and the fades target the image, so each needs
        // its own DOKill.
        DOKill(shine->transform());
        DOKill(shine);
    }
    m_sequence.Kill();
    // The reveal stops with the screen: no button pops in while it fades out.
    m_revealSequence.Kill();
    // Video results that arrive after this no longer reach the view.
    m_rewards.Disconnect();
}

void ObjectsUnlockView::CloseComplete()
{
    AbstractView::CloseComplete();
    // Done only now because Reveal and the handlers read the current entry while the screen is up.
    // The track is cleared after it, so the next opening builds one for the new index.
    if (m_fill >= 1.0f)
        if (ProgressionManager* progression = ProgressionManager::Instance())
            progression->UpdateNextObjectToUnlock();
    ClearTrack();
}
