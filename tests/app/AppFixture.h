#pragma once
// The whole program on the offscreen platform, with a platform whose modal dialogs answer
// from scripts and record what they were asked, so that no test waits for a person.

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "MainFrame.h"
#include "QtPlatform.h"
#include "QuovixApp.h"
#include "QuovixDoc.h"
#include "QuovixView.h"

class CScriptedPlatform : public CQtPlatform
{
public:
    ESaveAnswer AskSaveChanges(const std::string& title) override;
    EChangedFileAnswer AskChangedFile(const std::string& path) override;

    std::vector<std::string> m_messages;
    std::vector<std::string> m_saveQuestions;   // titles asked about
    std::deque<std::string> m_dialogPaths;      // empty: the user cancels
    std::vector<CFileDialogSpec> m_dialogSpecs;  // what each file dialog was to show
    std::deque<ESaveAnswer> m_saveAnswers;      // empty: Cancel
    std::vector<std::string> m_changedFileQuestions;   // paths asked about
    std::deque<EChangedFileAnswer> m_changedFileAnswers;   // empty: Cancel

protected:
    void ShowMessageBox(const std::string& text) override { m_messages.push_back(text); }
    std::optional<CChosenFile> RunFileDialog(const CFileDialogSpec& spec, bool bSave) override;
};

// Settings live in a folder of the test run's own. Each window starts from none, unless it
// is to find what an earlier one left.
enum class ESettings { Fresh, Kept };

class CAppUnderTest
{
public:
    explicit CAppUnderTest(const QStringList& arguments = {}, ESettings settings = ESettings::Fresh);
    ~CAppUnderTest();

    CScriptedPlatform& Platform() { return *m_pPlatform; }
    CMainFrame& Frame() { return *m_app.GetMainWnd(); }
    CQuovixView& View() { return *Frame().GetView(); }
    CQuovixDoc& Doc() { return *m_app.GetDocument(); }

    // Loads a level given as lines (line ends are added as CR LF) as from the file
    // test.xsb in a temporary folder of its own.
    void LoadLevel(const std::vector<std::string>& lines);
    QString LevelPath() const { return m_folder.filePath(QStringLiteral("test.xsb")); }
    // Loads a level file of the real collections, whose lines end in LF alone.
    void LoadRealLevel(const std::string& fileName);

    // The man's cell (row, column), or (-1, -1).
    std::pair<int, int> ManCell();
    uint8_t Cell(int row, int column) { return Doc().Board()[row * BOARD_COLS + column]; }
    // Steps after the cursor.
    int StepsAhead();
    std::string PaneText();
    // The status bar's passing message.
    std::string MessageText();

    // Input as the user gives it: keys to the view, mouse on its viewport at board pixels.
    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(Qt::MouseButton button, int x, int y);
    void Move(int x, int y);

private:
    QTemporaryDir m_folder;
    CScriptedPlatform* m_pPlatform;
    CQuovixApp m_app;
};

// The solve's progress dialog while it shows, or null.
class CSolveProgressDlg;
CSolveProgressDlg* ShownSolveDialog();

// A level file as the reader wants it: every LF preceded by CR.
std::string WithCrLf(const std::string& text);

// A file of levels in a folder of its own, gone with it.
class CLevelsFile
{
public:
    CLevelsFile(const QByteArray& bytes, const QString& strName);
    const QString& Path() const { return m_path; }
    // What the file holds now.
    QByteArray Bytes() const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

// Opens the file through the Open command, its dialog answered with the path.
void OpenFile(CAppUnderTest& app, const QString& path);
