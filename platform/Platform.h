#pragma once
// The windowing operations that the document and the views call. The window program
// implements them with Qt; the headless implementation serves the command line and the tests.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "WholeFile.h"

// Caption of every message box.
inline constexpr const char* APP_NAME = "Merovan解答程序";

// What a file dialog shows: default extension without the dot, the proposed file name, a
// filter in the form "Name(*.ext)|*.ext|Name2|*.*||" and the folder to start in (empty: the
// folder the last dialog ended in, at first "."). The save dialog confirms before
// overwriting.
struct CFileDialogSpec
{
    std::string strDefaultExt;
    std::string strProposedName;
    std::string strFilter;
    std::string strFolder = {};
};

// The file the user chose: the full path and the name with its extension, without folders.
struct CChosenFile
{
    std::string strPathName;
    std::string strFileName;
};

// The answers to "the file changed on disk since it was read: what now?".
enum class EChangedFileAnswer
{
    Reread,     // read the file anew and put the level in its place there
    Overwrite,  // write the file as the document has it
    Cancel,
};

class CPlatform
{
public:
    virtual ~CPlatform() = default;

    // Modal box with one OK button and the caption APP_NAME.
    virtual void MessageBox(const std::string& text) = 0;

    // Empty when the user cancelled.
    virtual std::optional<CChosenFile> OpenFileDialog(const CFileDialogSpec& spec) = 0;
    virtual std::optional<CChosenFile> SaveFileDialog(const CFileDialogSpec& spec) = 0;

    // Modal question about a file that is no longer what the document read from it.
    virtual EChangedFileAnswer AskChangedFile(const std::string& path) = 0;

    // Replaces a file by the bytes, whole or not at all, as WriteWholeFile does.
    virtual CWriteOutcome WriteFile(const std::string& path, std::span<const uint8_t> bytes);

    // Replaces the text of pane 0 of the status bar at once.
    virtual void SetStatusText(const std::string& text) = 0;
    // The document part of the window caption.
    virtual void SetTitle(const std::string& title) = 0;
    // Repaints every view of the document whole.
    virtual void UpdateAllViews() = 0;
    // Repaints one board cell on the document's first view.
    virtual void InvalidateCell(int row, int column) = 0;
    // Whether the level has changes that are not saved: the caption marks them.
    virtual void SetModified(bool bModified) = 0;

    // The view's walk timer: identifier 1, every 20 ms. Starting it again restarts its period.
    virtual void StartWalkTimer() = 0;
    virtual void KillWalkTimer() = 0;
};

// Name with extension of a path, without its folders.
std::string FileNameOfPath(const std::string& path);
