/*
 * Holds the one current audio back end and implements the silent default, which turns voice calls
 * into timestamped journal entries. Voice ids join the active list in Play and leave it in Stop;
 * the master volume and pause are kept as plain values, outside the journal.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

namespace {
// A long headless run keeps the recent past only.
constexpr std::size_t kJournalCap = 4096;
} // namespace

void HeadlessAudioBackend::Append(Entry entry)
{
    // At 4096 entries the oldest 2048 go in one erase, leaving 2049 after the push, so the cost of
    // shifting is not paid on every call.
    if (m_journal.size() >= kJournalCap)
        m_journal.erase(m_journal.begin(), m_journal.begin() + kJournalCap / 2);
    m_journal.push_back(std::move(entry));
}

void HeadlessAudioBackend::Record(Kind kind, VoiceId voice, float value)
{
    Append(Entry{kind, voice, {}, {}, value, false, Time::time()});
}

VoiceId HeadlessAudioBackend::Play(const VoiceRequest& request)
{
    // Incremented first, so ids start at 1 and 0 stays free for no voice.
    const VoiceId id = ++m_next;
    Append(Entry{Kind::Play, id, request.clip ? request.clip->name() : std::string(), request.source, request.volume,
                 request.loop, Time::time()});
    m_active.push_back(id);
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice)
{
    const auto it = std::find(m_active.begin(), m_active.end(), voice);
    if (it == m_active.end())
        return; // ended already
    m_active.erase(it);
    Record(Kind::Stop, voice);
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) { Record(paused ? Kind::Pause : Kind::Resume, voice); }
void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) { Record(Kind::Volume, voice, volume); }
void HeadlessAudioBackend::SetPitch(VoiceId voice, float pitch) { Record(Kind::Pitch, voice, pitch); }

std::vector<HeadlessAudioBackend::Entry> HeadlessAudioBackend::Plays() const
{
    std::vector<Entry> out;
    for (const Entry& e : m_journal)
        if (e.kind == Kind::Play)
            out.push_back(e);
    return out;
}

namespace {
std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    return backend;
}
} // namespace

namespace Audio {
AudioBackend& Backend() { return *Current(); }

void SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old back end is destroyed here, so references from Backend() and pointers from
    // Headless() must not be kept across a swap.
    Current() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    Current()->SetMasterVolume(AudioListener::volume());
    Current()->SetMasterPaused(AudioListener::pause());
}

HeadlessAudioBackend* Headless() { return dynamic_cast<HeadlessAudioBackend*>(Current().get()); }
} // namespace Audio
