#include "Platform.h"

#include <filesystem>

std::string FileNameOfPath(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

CWriteOutcome CPlatform::WriteFile(const std::string& path, std::span<const uint8_t> bytes)
{
    return WriteWholeFile(path, bytes);
}
