#include "FullDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <string>

CFullDisk::CFullDisk(const std::filesystem::path& folder) : m_folder(folder)
{
    m_bMounted = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

CFullDisk::~CFullDisk()
{
    if (m_bMounted)
        ::umount(m_folder.c_str());
}

void CFullDisk::Fill() const
{
    std::ofstream filler(m_folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Block by block, so that the last one that fits is kept.
    for (int i = 0; i < 64 && filler; ++i)
        filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
}
