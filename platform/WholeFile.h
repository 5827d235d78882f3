#pragma once
// Files read and written whole. A save that fails half-way must not cost the file it was meant
// to replace; a read must not hang on a pipe or fill the memory from an endless device.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

struct CReadOutcome
{
    // NOT_TEXT: a reader of text found a byte that no text holds.
    enum EResult { READ, NOT_OPENED, NOT_REGULAR, TOO_LARGE, NOT_READ, NOT_TEXT };
    EResult m_result = READ;
    // The system's words for a file that could not be opened or read; empty otherwise.
    std::string m_strReason;

    explicit operator bool() const { return m_result == READ; }
};

// Reads a regular file of at most nMaxBytes bytes whole into bytes. A directory, a pipe or a
// device is refused before a byte is read, and so is a file larger than nMaxBytes; opening
// never waits for a pipe's writer.
CReadOutcome ReadWholeFile(const std::string& path, uint64_t nMaxBytes, std::vector<uint8_t>& bytes);
