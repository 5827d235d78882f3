#include "Platform.h"

#include <filesystem>

std::string FileNameOfPath(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}
