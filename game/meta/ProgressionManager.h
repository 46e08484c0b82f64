#pragma once
// The unlock progression: where the player stands in the unlock list and how many finished
// levels (mini-games) count towards the current entry, both kept in the save store, and the
// granting of an entry.
//
//   store       "ObjectToUnlockIndex" (the current entry; at or past the list's end once the
//               list is exhausted), "MiniGamesDonesForNextUnlock" (read and written through
//               MiniGamesDoneForNextUnlock, never cached, so the level framework may count a
//               finished level through either), "MiniGamesCount" (every level ever finished)
//   start-up    at Start, once every component exists (it registers as the singleton then):
//                 index <= 0      SetNextUnlock: the first entry not owned, from zero
//                 index past end  SetDataForCoins: the endless coin reward
//                 otherwise       that entry; done rebuilt from MiniGamesCount
//   advancing   UpdateNextObjectToUnlock, once per full bar (the unlock screen calls it when
//               it closes after having been full)
//   granting    UnlockObject: an item is owned and worn at once (InventoryCustomization puts
//               it on); coins go to the flow controller's money
//
// A start at index 0 when every entry is already owned has no entry left to aim for: it is
// treated as the exhausted list (the index moves to the list's end).
#include <string>

#include "engine/render/Sprite.h"
#include "game/core/SingletonMB.h"
#include "game/meta/ProgressionData.h"

class ProgressionManager : public SingletonMB<ProgressionManager> {
public:
    // --- scene values --------------------------------------------------------------------
    ProgressionData m_progressionData;

    // --- the current entry ---------------------------------------------------------------
    UnlockData m_uData; // a made-up Coin entry once the list is exhausted

    int MiniGamesDoneForNextUnlock() const;
    void SetMiniGamesDoneForNextUnlock(int count);
    int MiniGamesRequiredForNextUnlock() const { return m_miniGamesRequiredForNextUnlock; }
    void SetMiniGamesRequiredForNextUnlock(int count) { m_miniGamesRequiredForNextUnlock = count; }
    // The stored "ObjectToUnlockIndex".
    int CurrentIndex() const;

    // Registration waits for Start (see above).
    void Awake() override;
    void Start() override;

    void UnlockObject();
    void UpdateNextObjectToUnlock();
    void SetNextUnlock();
    void SetDataForCoins();

    // --- queries -------------------------------------------------------------------------
    // False for an index outside the list or a Coin entry; else the store's ownership.
    bool IsObjectUnlockedAtIndex(int i) const;
    bool IsObjectsListComplete() const;
    bool IsObjectListCompleteAtIndex(int i) const;
    // The entry's kind; Coin past the list's end (and before its start).
    UnlockType GetUnlockIdAtIndex(int i) const;
    int GetPostListCoinGain() const { return m_progressionData.coinsToGain; }
    int GetPostListCoinMiniGamesCount() const { return m_progressionData.miniGamesToGainCoins; }
    // The entry at i; the endless coin reward outside the list.
    UnlockData GetUnlockAtIndex(int i) const;
    const UnlockData& GetCurrentObjectToUnlockData() const { return m_uData; }
    // The entry's picture, or the coin picture for a Coin entry.
    SpritePtr GetCurrentObjectToUnlockSprite() const;

    int ListLength() const { return static_cast<int>(m_progressionData.objectsToUnlock.size()); }

private:
    UnlockData PostListCoinEntry() const;
    int m_miniGamesRequiredForNextUnlock = 1;
};
