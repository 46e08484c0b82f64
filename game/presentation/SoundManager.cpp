/*
 * Builds a pool of audio sources per sound in Awake, then serves play and stop requests from it.
 * m_audioSources leads from an identifier to the child holding its sources, while FindAsset
 * supplies the volume and loop flag from m_soundList. PlaySound needs both, so an asset added to
 * the list after Awake counts as not registered.
 */
#include "game/presentation/SoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace {
std::string IdText(SoundId id) { return std::to_string(static_cast<int32_t>(id)); }
} // namespace

void SoundManager::Awake()
{
    SingletonMB<SoundManager>::Awake();
    if (IsDuplicate())
        return;
    m_audioSources.clear();
    for (const SoundAsset& asset : m_soundList) {
        const std::string name = IdText(asset.id);
        // Keeping the first entry matches FindAsset, which also returns the first match, so the
        // sources and the settings come from the same asset.
        if (m_audioSources.contains(asset.id)) {
            Log::Warning("[SoundManager] SoundAsset " + name + " is listed twice; the first one is used");
            continue;
        }
        if (!asset.clip)
            Log::Warning("[SoundManager] SoundAsset " + name + " has no clip");
        int sources = asset.maxSources;
        if (sources < 1) {
            Log::Warning("[SoundManager] SoundAsset " + name + " has maxSources " + std::to_string(sources) +
                         "; one source is used");
            sources = 1;
        }
        GameObject* holder = gameObject()->CreateChild(name);
        for (int i = 0; i < sources; ++i) {
            auto* source = holder->AddComponent<AudioSource>();
            source->SetPlayOnAwake(false);
            source->SetClip(asset.clip);
            source->SetVolume(asset.volume);
            source->SetLoop(asset.loop);
        }
        m_audioSources[asset.id] = holder;
    }
}

// The pointer leads into m_soundList and holds only until that vector is changed.
const SoundAsset* SoundManager::FindAsset(SoundId id) const
{
    for (const SoundAsset& asset : m_soundList)
        if (asset.id == id)
            return &asset;
    return nullptr;
}

void SoundManager::PlaySound(SoundId id, float volume)
{
    const SoundAsset* asset = FindAsset(id);
    const auto holder = m_audioSources.find(id);
    if (!asset || holder == m_audioSources.end() || !holder->second) {
        Log::Warning("SoundAsset " + IdText(id) + " not registered");
        return;
    }
    for (AudioSource* source : holder->second->GetComponents<AudioSource>()) {
        // Busy sources are passed over so that a new copy does not cut off one still sounding. A
        // looping source stays busy until StopSound.
        if (source->isPlaying())
            continue;
        // Set again at each play because a pooled source keeps the volume of its last use: an
        // asset volume of 0.8 played at 0.5 gives 0.4.
        source->SetVolume(asset->volume * volume);
        source->SetLoop(asset->loop);
        source->Play();
        return;
    }
    // Every source of the effect is playing: the sound is dropped.
}

void SoundManager::StopSound(SoundId id)
{
    const auto holder = m_audioSources.find(id);
    // Stopping an unknown identifier is silent, whereas playing one logs a warning.
    if (holder == m_audioSources.end() || !holder->second)
        return;
    for (AudioSource* source : holder->second->GetComponents<AudioSource>())
        if (source->isPlaying())
            source->Stop();
}
