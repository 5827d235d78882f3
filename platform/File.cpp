#include "File.h"

bool CFile::Open(const std::string& path, EMode)
{
    Close();
    m_pFile = std::fopen(path.c_str(), "rb");
    return m_pFile != nullptr;
}

bool CFile::Read(uint8_t& byte)
{
    if (!m_pFile)
        return false;
    const int c = std::fgetc(m_pFile);
    if (c == EOF)
        return false;
    byte = static_cast<uint8_t>(c);
    return true;
}

void CFile::Close()
{
    if (!m_pFile)
        return;
    std::fclose(m_pFile);
    m_pFile = nullptr;
}
