#pragma once
// Writing a file whole or not at all: a save that fails half-way must not cost the file it
// was meant to replace.

#include <cstdint>
#include <span>
#include <string>

struct CWriteOutcome
{
    enum EResult { WRITTEN, NOT_CREATED, NOT_WRITTEN };
    EResult m_result = WRITTEN;
    // The system's words for what went wrong; empty when written.
    std::string m_strReason;

    explicit operator bool() const { return m_result == WRITTEN; }
};

// Writes the bytes to a new file in the target's folder, syncs it to the disk and renames it
// over the target, which keeps its permissions and owner; a link is followed to the file it
// names. On any failure the target is as it was and the new file is gone. A target that
// exists but is no regular file (a device, a pipe) cannot be replaced and is written into.
CWriteOutcome WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);
