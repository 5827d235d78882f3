#pragma once
// A small memory file system to fill up, for what a full disk does to a save. Only root can
// mount one; a test without it skips.

#include <filesystem>

class CFullDisk
{
public:
    // Mounts 64 KiB at the folder, which must exist.
    explicit CFullDisk(const std::filesystem::path& folder);
    ~CFullDisk();
    CFullDisk(const CFullDisk&) = delete;
    CFullDisk& operator=(const CFullDisk&) = delete;

    bool IsMounted() const { return m_bMounted; }
    // Takes what room is left by a file of its own, "filler".
    void Fill() const;

private:
    std::filesystem::path m_folder;
    bool m_bMounted = false;
};
