/*
 * Tracks which reward the player is working towards and hands it out. The save store holds the
 * index in the list and the count of levels done, while m_uData and
 * m_miniGamesRequiredForNextUnlock mirror the entry at that index. Once the index reaches the end
 * of the list, a coin entry built from the list's own values takes its place. UnlockObject pays
 * what m_uData holds, so it has to run before UpdateNextObjectToUnlock replaces it.
 */
#include "game/meta/ProgressionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/InventoryCustomization.h"

void ProgressionManager::Awake()
{
    // Registered at Start, once every component of the scene has been created.
}

void ProgressionManager::Start()
{
    SingletonMB<ProgressionManager>::Awake();
    // A duplicate stops here, before it can write progress to the save store.
    if (IsDuplicate())
        return;
    const int index = CurrentIndex();
    // At index 0 the list is searched from the top, so entries already owned are passed over.
    if (index <= 0) {
        SetNextUnlock();
    } else if (IsObjectListCompleteAtIndex(index)) {
        SetDataForCoins();
    } else {
        m_uData = m_progressionData.objectsToUnlock[static_cast<std::size_t>(index)];
        // Progress is the total of finished levels less those the earlier entries took. With
        // entries needing 2 and 3 levels, index 2 and 6 levels finished, 6 - 5 leaves 1. The
        // result never goes below zero.
        int before = 0;
        for (int i = 0; i < index; ++i)
            before += m_progressionData.objectsToUnlock[static_cast<std::size_t>(i)].miniGamesToUnlock;
        SetMiniGamesDoneForNextUnlock(std::max(0, SaveManager::GetMiniGamesCount() - before));
        m_miniGamesRequiredForNextUnlock = m_uData.miniGamesToUnlock;
    }
}

int ProgressionManager::MiniGamesDoneForNextUnlock() const { return SaveManager::GetMiniGamesDoneForNextUnlock(); }

void ProgressionManager::SetMiniGamesDoneForNextUnlock(int count) { SaveManager::SetMiniGamesDoneForNextUnlock(count); }

int ProgressionManager::CurrentIndex() const { return SaveManager::GetObjectToUnlockIndex(); }

void ProgressionManager::SetNextUnlock()
{
    const int n = ListLength();
    int i = 0;
    // Stops at the first entry not owned. Coin entries never count as unlocked, so they are not
    // skipped: owned, owned, coin gives 2.
    while (i < n && IsObjectUnlockedAtIndex(i))
        ++i;
    // May store the list length itself, which IsObjectsListComplete reads as complete.
    SaveManager::SetObjectToUnlockIndex(i);
    SetMiniGamesDoneForNextUnlock(0);
    if (i >= n) {
        // Every entry is owned already: nothing left to aim for but the endless coins.
        SetDataForCoins();
        return;
    }
    m_uData = m_progressionData.objectsToUnlock[static_cast<std::size_t>(i)];
    m_miniGamesRequiredForNextUnlock = m_uData.miniGamesToUnlock;
}

// Lets the endless coin reward pass for an ordinary list entry, so callers need no special case
// past the end.
UnlockData ProgressionManager::PostListCoinEntry() const
{
    UnlockData coins;
    coins.name = "coins";
    coins.type = UnlockType::Coin;
    coins.itemSprite = m_progressionData.coinsSprite;
    coins.coinsToGain = m_progressionData.coinsToGain;
    coins.miniGamesToUnlock = m_progressionData.miniGamesToGainCoins;
    return coins;
}

void ProgressionManager::SetDataForCoins()
{
    m_uData = PostListCoinEntry();
    m_miniGamesRequiredForNextUnlock = m_progressionData.miniGamesToGainCoins;
}

void ProgressionManager::UnlockObject()
{
    if (m_uData.type != UnlockType::Coin) {
        // Ownership and the worn flag are stored first, so the reward is kept even when the scene
        // has no inventory to show it.
        SaveManager::SetCustomizationUnlocked(m_uData.itemID);
        SaveManager::SetIsCustomizationChosen(m_uData.itemID, true);
        if (InventoryCustomization* inventory = InventoryCustomization::Instance())
            inventory->UpdateElement(m_uData.itemID);
        else
            Log::Warning("[Progression] no InventoryCustomization in the scene: " + EnumName(m_uData.itemID) +
                         " is owned and worn but not shown");
        return;
    }
    if (GameManager* gm = GameManager::Instance())
        gm->AddMoney(static_cast<float>(m_uData.coinsToGain));
    else
        Log::Error("[Progression] no GameManager in the scene: the reward of " + std::to_string(m_uData.coinsToGain) +
                   " coins was not paid");
}

void ProgressionManager::UpdateNextObjectToUnlock()
{
    SaveManager::IncrementObjectToUnlokIndex();
    const int index = CurrentIndex();
    // The completeness test is true only from the list length up, so a negative index needs its
    // own check before it is used on the vector. In a list of 3, index 2 is the last entry and 3
    // brings the coins.
    if (!IsObjectListCompleteAtIndex(index) && index >= 0) {
        m_uData = m_progressionData.objectsToUnlock[static_cast<std::size_t>(index)];
        m_miniGamesRequiredForNextUnlock = m_uData.miniGamesToUnlock;
    } else {
        SetDataForCoins();
    }
    // The count starts again for the new target, coins included, which is what makes the coin
    // reward come round repeatedly.
    SetMiniGamesDoneForNextUnlock(0);
}

bool ProgressionManager::IsObjectUnlockedAtIndex(int i) const
{
    if (i < 0 || i >= ListLength())
        return false;
    const UnlockData& entry = m_progressionData.objectsToUnlock[static_cast<std::size_t>(i)];
    if (entry.type == UnlockType::Coin)
        return false;
    return SaveManager::GetCustomizationUnlockStatus(entry.itemID);
}

bool ProgressionManager::IsObjectsListComplete() const { return IsObjectListCompleteAtIndex(CurrentIndex()); }

bool ProgressionManager::IsObjectListCompleteAtIndex(int i) const { return i >= ListLength(); }

// Any index outside the list answers Coin, in line with the entry GetUnlockAtIndex returns for it.
UnlockType ProgressionManager::GetUnlockIdAtIndex(int i) const
{
    if (i < 0 || i >= ListLength())
        return UnlockType::Coin;
    return m_progressionData.objectsToUnlock[static_cast<std::size_t>(i)].type;
}

UnlockData ProgressionManager::GetUnlockAtIndex(int i) const
{
    if (i < 0 || i >= ListLength())
        return PostListCoinEntry();
    return m_progressionData.objectsToUnlock[static_cast<std::size_t>(i)];
}

SpritePtr ProgressionManager::GetCurrentObjectToUnlockSprite() const
{
    // Coin entries may come without a sprite of their own, so the common coin picture is used for
    // all of them.
    if (m_uData.type == UnlockType::Coin)
        return m_progressionData.coinsSprite;
    return m_uData.itemSprite;
}
