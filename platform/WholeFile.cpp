#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace
{

CWriteOutcome Failed(CWriteOutcome::EResult result, int nErrno)
{
    return {result, std::strerror(nErrno)};
}

// Writes everything; false with errno set otherwise.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty())
    {
        const ssize_t nWritten = ::write(fd, bytes.data(), bytes.size());
        if (nWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(nWritten));
    }
    return true;
}

CWriteOutcome WriteInto(const std::string& path, std::span<const uint8_t> bytes)
{
    // A pipe nobody reads is refused at once instead of waiting for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failed(CWriteOutcome::NOT_CREATED, errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool bWritten = WriteAll(fd, bytes);
    const int nErrno = errno;
    if (::close(fd) != 0 && bWritten)
        return Failed(CWriteOutcome::NOT_WRITTEN, errno);
    return bWritten ? CWriteOutcome{} : Failed(CWriteOutcome::NOT_WRITTEN, nErrno);
}

// A name of our own beside the target; a crash leaves it hidden and named after its target.
int CreateTemporary(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> s_nCounter{0};
    const std::filesystem::path where(target);
    // Short enough that the name stays within the system's limit whatever the target's.
    const std::string name = where.filename().string().substr(0, 100);
    for (int nTry = 0; nTry < 100; ++nTry)
    {
        const std::string suffix = "." + std::to_string(::getpid()) + "-" + std::to_string(s_nCounter++) + "~";
        temporary = (where.parent_path() / ("." + name + suffix)).string();
        // As a new file, its mode comes from the umask as any other new file's.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

CWriteOutcome WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes)
{
    std::string target = path;
    struct stat old;
    const bool bExists = ::stat(path.c_str(), &old) == 0;
    if (bExists && !S_ISREG(old.st_mode))
        return WriteInto(path, bytes);
    if (bExists)
    {
        // Renaming over a link would put a file in its place: replace the file it names.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (real)
            target = real.get();
    }

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return Failed(CWriteOutcome::NOT_CREATED, errno);
    bool bDone = WriteAll(fd, bytes);
    if (bDone && bExists)
    {
        bDone = ::fchmod(fd, old.st_mode & 07777) == 0;
        // Only root may give a file away; anyone else's save keeps the owner it can.
        if (bDone && ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            bDone = false;
    }
    bDone = bDone && ::fsync(fd) == 0;
    int nErrno = errno;
    if (::close(fd) != 0 && bDone)
    {
        bDone = false;
        nErrno = errno;
    }
    if (bDone && ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        bDone = false;
        nErrno = errno;
    }
    if (!bDone)
    {
        ::unlink(temporary.c_str());
        return Failed(CWriteOutcome::NOT_WRITTEN, nErrno);
    }
    // The rename itself reaches the disk with its folder.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

CReadOutcome ReadWholeFile(const std::string& path, uint64_t nMaxBytes, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {CReadOutcome::NOT_OPENED, std::strerror(errno)};
    CReadOutcome outcome;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        outcome = {CReadOutcome::NOT_READ, std::strerror(errno)};
    else if (!S_ISREG(info.st_mode))
        outcome.m_result = CReadOutcome::NOT_REGULAR;
    else if (static_cast<uint64_t>(info.st_size) > nMaxBytes)
        outcome.m_result = CReadOutcome::TOO_LARGE;
    else
    {
        bytes.reserve(static_cast<size_t>(info.st_size));
        uint8_t buffer[65536];
        for (;;)
        {
            const ssize_t nRead = ::read(fd, buffer, sizeof buffer);
            if (nRead < 0 && errno == EINTR)
                continue;
            if (nRead < 0)
            {
                outcome = {CReadOutcome::NOT_READ, std::strerror(errno)};
                break;
            }
            if (nRead == 0)
                break;
            // A file that grows while it is read is held to the same bound.
            if (bytes.size() + static_cast<size_t>(nRead) > nMaxBytes)
            {
                outcome.m_result = CReadOutcome::TOO_LARGE;
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + nRead);
        }
    }
    ::close(fd);
    if (!outcome)
        bytes.clear();
    return outcome;
}
