// The document's file commands: levels and step files read and written through their formats.

#include <algorithm>
#include <cerrno>

#include "Collection.h"
#include "File.h"
#include "LevelFile.h"
#include "LevelPatch.h"
#include "Platform.h"
#include "QuovixDoc.h"
#include "StepFile.h"
#include "Text.h"

namespace
{
// What the open and save dialogs of levels show. Open lists every kind of level file first:
// collections come as .sok and .txt as often as .xsb.
CFileDialogSpec LevelDialogSpec(const std::string& title, bool bOpen)
{
    const std::string filter = "图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||";
    return {"xsb", title + ".xsb", bOpen ? "关卡文件 (*.xsb *.sok *.txt)|*.xsb;*.sok;*.txt|" + filter : filter};
}

// A step file takes four bytes a move: this is a line of 268 million moves.
constexpr uint64_t STEP_FILE_MAX_BYTES = uint64_t{1} << 30;

enum class EOnDisk { Same, Changed, Gone };

// Whether the file still holds exactly these bytes. A file that is gone overwrites nothing
// when it is written again.
EOnDisk CompareWithDisk(const std::string& path, std::span<const uint8_t> bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return errno == ENOENT ? EOnDisk::Gone : EOnDisk::Changed;
    size_t nRead = 0;
    uint8_t byte;
    while (file.Read(byte))
        if (nRead == bytes.size() || bytes[nRead++] != byte)
            return EOnDisk::Changed;
    return nRead == bytes.size() ? EOnDisk::Same : EOnDisk::Changed;
}

bool StartsLine(std::span<const uint8_t> bytes, size_t at)
{
    return at == 0 || bytes[at - 1] == '\n';
}
} // namespace

CFileDialogSpec CQuovixDoc::StepDialogSpec() const
{
    // Beside the level's file, one name for each level of a file of several.
    const std::string name = m_nLevelNumber > 0 ? FormatText("%s-%d", m_strTitle.c_str(), m_nLevelNumber) : m_strTitle;
    const size_t nSlash = m_strPath.rfind('/');
    const std::string folder = m_bHasPath && nSlash != std::string::npos ? m_strPath.substr(0, nSlash + 1) : "";
    return {"stp", name + ".stp", "推导步骤文件(*.stp)|*.stp|所有文件(*.*)|*.*||", folder};
}

bool CQuovixDoc::SayIfNotRead(const std::string& path, const CReadOutcome& outcome, uint64_t nMaxBytes)
{
    const char* const name = path.c_str();
    switch (outcome.m_result)
    {
    case CReadOutcome::READ: return true;
    case CReadOutcome::NOT_OPENED: m_platform.MessageBox(FormatText("无法打开文件“%s”!", name)); break;
    case CReadOutcome::NOT_REGULAR: m_platform.MessageBox(FormatText("“%s”不是普通文件，无法打开!", name)); break;
    case CReadOutcome::TOO_LARGE:
        m_platform.MessageBox(FormatText("文件“%s”大于%llu MiB，无法打开!", name,
                                         static_cast<unsigned long long>(nMaxBytes >> 20)));
        break;
    case CReadOutcome::NOT_TEXT: m_platform.MessageBox(FormatText("文件“%s”不是文本文件，无法作为关卡打开!", name)); break;
    case CReadOutcome::NOT_READ:
        m_platform.MessageBox(FormatText("读取文件“%s”失败!\n%s", name, outcome.m_strReason.c_str()));
        break;
    }
    return false;
}

bool CQuovixDoc::WriteFileOrSay(const std::string& path, std::span<const uint8_t> bytes)
{
    const CWriteOutcome outcome = m_platform.WriteFile(path, bytes);
    if (outcome)
        return true;
    const char* format = outcome.m_result == CWriteOutcome::NOT_CREATED ? "无法创建文件“%s”!\n%s" : "写入文件“%s”失败!\n%s";
    m_platform.MessageBox(FormatText(format, path.c_str(), outcome.m_strReason.c_str()));
    return false;
}

bool CQuovixDoc::OnOpenLevel()
{
    const auto chosen = m_platform.OpenFileDialog(LevelDialogSpec(m_strTitle, true));
    return chosen && OpenLevelFile(chosen->strPathName);
}

bool CQuovixDoc::OpenLevelFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!SayIfNotRead(path, ReadLevelFile(path, bytes), LEVEL_FILE_MAX_BYTES))
        return false;
    return LoadLevel(bytes, path);
}

bool CQuovixDoc::LoadLevel(std::span<const uint8_t> bytes, const std::string& path, size_t nFrom,
                           size_t nTo)
{
    uint8_t board[BOARD_CELLS];
    std::fill(std::begin(board), std::end(board), CELL_WALL);
    const CLevelRead read = ReadLevel(bytes.first(std::min(nTo, bytes.size())), nFrom, board);
    if (!read.Fits())
    {
        // A cut level is another level: it is neither shown nor saved over the file.
        m_platform.MessageBox(TooLargeText(read));
        return false;
    }
    m_strPath = path;
    std::copy(std::begin(board), std::end(board), m_board);
    m_fileBytes.assign(bytes.begin(), bytes.end());
    m_nLevelBegin = read.m_nBegin;
    m_nLevelEnd = read.m_nEnd;
    m_bLfOnly = read.m_bLfOnly;
    m_strTitle = TitleFromFileName(FileNameOfPath(path));
    m_bHasPath = true;
    m_nLevelNumber = 0;
    CommitBoard();
    SetModified(false);
    m_platform.UpdateAllViews();
    return true;
}

bool CQuovixDoc::WriteLevelOrSay(const uint8_t* board, bool bLfOnly, std::vector<uint8_t>& bytes)
{
    if (WriteLevel(board, m_bounds, bLfOnly, bytes))
        return true;
    m_platform.MessageBox("内存的图形格式不正确！"); // only steps that do not fit leave such a cell
    return false;
}

std::vector<uint8_t> CQuovixDoc::LevelBytes()
{
    std::vector<uint8_t> bytes;
    WriteLevelOrSay(m_board, false, bytes);
    return bytes;
}

// Save and Save As write the level as it starts, with every edit: a game in progress is not
// the level (play and edits share the walls, so the bounding box of either is the same).
bool CQuovixDoc::OnSaveLevel()
{
    if (!m_bHasPath)
        return OnSaveLevelAs();
    // What another program wrote into the file since it was read is not lost unasked.
    const EOnDisk onDisk = CompareWithDisk(m_strPath, m_fileBytes);
    bool bDiskHoldsRead = onDisk == EOnDisk::Same;
    if (onDisk == EOnDisk::Changed)
        switch (m_platform.AskChangedFile(m_strPath))
        {
        case EChangedFileAnswer::Reread:
            if (!RereadForSave())
                return false;
            bDiskHoldsRead = true;
            break;
        case EChangedFileAnswer::Overwrite: break;
        case EChangedFileAnswer::Cancel: return false;
        }
    size_t levelBegin = 0, levelEnd = 0;
    bool bWhole = true;
    std::vector<uint8_t> bytes = FileWithLevel(levelBegin, levelEnd, bWhole);
    // A file that already holds these bytes is left as it is, its time too.
    if (!(bDiskHoldsRead && bytes == m_fileBytes) && !WriteFileOrSay(m_strPath, bytes))
        return false;
    m_fileBytes = std::move(bytes);
    m_nLevelBegin = levelBegin;
    m_nLevelEnd = levelEnd;
    SetModified(!bWhole);
    return bWhole;
}

bool CQuovixDoc::RereadForSave()
{
    std::vector<uint8_t> bytes;
    if (!SayIfNotRead(m_strPath, ReadLevelFile(m_strPath, bytes), LEVEL_FILE_MAX_BYTES))
        return false;
    auto [begin, end] = PlaceOfLevel(bytes);
    if (begin == bytes.size() && !bytes.empty())
    {
        // A level that has no place left goes after the rest, apart from the level above it.
        const std::vector<uint8_t> lineEnd = m_bLfOnly ? std::vector<uint8_t>{'\n'} : std::vector<uint8_t>{'\r', '\n'};
        if (bytes.back() != '\n')
            bytes.insert(bytes.end(), lineEnd.begin(), lineEnd.end());
        bytes.insert(bytes.end(), lineEnd.begin(), lineEnd.end());
        begin = end = bytes.size();
    }
    uint8_t scratch[BOARD_CELLS];
    const CLevelRead read = ReadLevel(std::span(bytes).first(end), begin, scratch);
    if (read.m_nBegin < end)
        m_bLfOnly = read.m_bLfOnly;
    m_fileBytes = std::move(bytes);
    m_nLevelBegin = begin;
    m_nLevelEnd = end;
    return true;
}

std::pair<size_t, size_t> CQuovixDoc::PlaceOfLevel(std::span<const uint8_t> bytes) const
{
    // Where the level's lines, as last read or written, stand now; of several such places the
    // one nearest to where they stood.
    const std::span<const uint8_t> lines = std::span(m_fileBytes).subspan(m_nLevelBegin, m_nLevelEnd - m_nLevelBegin);
    size_t best = bytes.size();
    auto distance = [this](size_t at) { return at > m_nLevelBegin ? at - m_nLevelBegin : m_nLevelBegin - at; };
    for (auto it = bytes.begin(); !lines.empty(); ++it)
    {
        it = std::search(it, bytes.end(), lines.begin(), lines.end());
        if (it == bytes.end())
            break;
        const size_t at = static_cast<size_t>(it - bytes.begin());
        if (StartsLine(bytes, at) && (best == bytes.size() || distance(at) < distance(best)))
            best = at;
    }
    if (best < bytes.size())
        return {best, best + lines.size()};
    // Changed itself: the level of the same number among the file's levels.
    const std::vector<CCollectionLevel> before = SplitCollection(m_fileBytes.data(), m_fileBytes.size());
    const std::vector<CCollectionLevel> now = SplitCollection(bytes.data(), bytes.size());
    for (size_t i = 0; i < before.size() && i < now.size(); ++i)
        if (before[i].m_nBegin == m_nLevelBegin)
            return {now[i].m_nBegin, now[i].m_nEnd};
    return {bytes.size(), bytes.size()};
}

std::vector<uint8_t> CQuovixDoc::FileWithLevel(size_t& levelBegin, size_t& levelEnd, bool& bWhole)
{
    // The level goes back in place of the lines it came from; every other byte of the file
    // stays as it was read, and so do the level's own bytes where its cells did not change.
    std::vector<uint8_t> bytes(m_fileBytes.begin(), m_fileBytes.begin() + m_nLevelBegin);
    const std::span<const uint8_t> lines = std::span(m_fileBytes).subspan(m_nLevelBegin, m_nLevelEnd - m_nLevelBegin);
    std::optional<CBytes> patched;
    if (!lines.empty())
        patched = PatchLevel(lines, m_initialBoard, m_bLfOnly);
    if (m_nLevelBegin == m_fileBytes.size() && !bytes.empty() && bytes.back() != '\n')
    {
        // A file without a level gets it after its last line, not joined to it.
        if (!m_bLfOnly)
            bytes.push_back('\r');
        bytes.push_back('\n');
    }
    levelBegin = bytes.size();
    if (patched)
        bytes.insert(bytes.end(), patched->begin(), patched->end());
    else
        bWhole = WriteLevelOrSay(m_initialBoard, m_bLfOnly, bytes);
    levelEnd = bytes.size();
    bytes.insert(bytes.end(), m_fileBytes.begin() + m_nLevelEnd, m_fileBytes.end());
    return bytes;
}

bool CQuovixDoc::OnSaveLevelAs()
{
    std::vector<uint8_t> bytes;
    bool bWhole = false;
    const auto chosen = SaveBoardAs(m_initialBoard, LevelDialogSpec(m_strTitle, false), bytes, bWhole);
    if (!chosen)
        return false;
    m_strPath = chosen->strPathName;
    m_strTitle = TitleFromFileName(chosen->strFileName);
    m_bHasPath = true;
    m_fileBytes = std::move(bytes);
    m_nLevelBegin = 0;
    m_nLevelEnd = m_fileBytes.size();
    m_bLfOnly = false;
    m_platform.SetTitle(m_strTitle);
    SetModified(!bWhole);
    return bWhole;
}

std::optional<CChosenFile> CQuovixDoc::OnSavePositionAs()
{
    std::vector<uint8_t> bytes;
    bool bWhole = false;
    // Beside the level's own file, not over it.
    auto chosen = SaveBoardAs(m_board, LevelDialogSpec(m_strTitle + "_局面", false), bytes, bWhole);
    if (!bWhole)
        return std::nullopt;
    return chosen;
}

std::optional<CChosenFile> CQuovixDoc::SaveBoardAs(const uint8_t* board, const CFileDialogSpec& spec,
                                                   std::vector<uint8_t>& bytes, bool& bWhole)
{
    auto chosen = m_platform.SaveFileDialog(spec);
    if (!chosen)
        return std::nullopt;
    bWhole = WriteLevelOrSay(board, false, bytes);
    if (!WriteFileOrSay(chosen->strPathName, bytes))
        return std::nullopt;
    return chosen;
}

bool CQuovixDoc::OnSaveSteps()
{
    if (!OnUpdateSaveSteps())
        return false;
    const auto chosen = m_platform.SaveFileDialog(StepDialogSpec());
    return chosen && WriteFileOrSay(chosen->strPathName, WriteStepFile(m_steps.All()));
}

bool CQuovixDoc::OnLoadSteps()
{
    if (!OnUpdateLoadSteps())
        return false;
    const auto chosen = m_platform.OpenFileDialog(StepDialogSpec());
    std::vector<uint8_t> bytes;
    if (!chosen || !SayIfNotRead(chosen->strPathName, ReadWholeFile(chosen->strPathName, STEP_FILE_MAX_BYTES, bytes),
                                 STEP_FILE_MAX_BYTES))
        return false;
    std::optional<CSteps> steps = ReadStepFile(bytes);
    if (steps && ReplaceSteps(std::move(*steps)))
        return true;
    m_platform.MessageBox(
        FormatText("文件“%s”不是能在这个图形上重放的推导步骤!", chosen->strPathName.c_str()));
    return false;
}
