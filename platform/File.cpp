#include "File.h"

bool CFile::Open(const std::string& path, EMode mode)
{
    Close();
    m_bWriteFailed = false;
    m_pFile = std::fopen(path.c_str(), mode == modeRead ? "rb" : "wb");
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

bool CFile::Write(uint8_t byte)
{
    if (!m_pFile || std::fputc(byte, m_pFile) == EOF)
        m_bWriteFailed = true;
    return !m_bWriteFailed;
}

bool CFile::Close()
{
    if (!m_pFile)
        return true;
    const bool bFlushed = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return bFlushed && !m_bWriteFailed;
}
