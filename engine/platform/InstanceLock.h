#pragma once
// One running game per data folder: an advisory lock (flock) on "<folder>/instance.lock",
// held for the life of the object and released by the kernel even when the process is
// killed. The file keeps the holder's process id for the message a second start shows.
#include <filesystem>
#include <string>

class InstanceLock {
public:
    enum class Result {
        Acquired,      // this process holds the folder
        HeldElsewhere, // another running process holds it (see holder())
        Unavailable,   // no lock could be taken (read-only folder...): see reason()
    };
    static constexpr const char* kFileName = "instance.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The process id written by the holder when HeldElsewhere (empty when unknown).
    const std::string& holder() const { return m_holder; }
    const std::string& reason() const { return m_reason; }

private:
    int m_fd = -1;
    std::string m_holder;
    std::string m_reason;
};
