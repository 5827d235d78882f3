#pragma once
// The windowing operations of the document, carried out by the Qt window: message boxes and
// file dialogs are modal Qt dialogs, the status text goes to pane 0 of the frame's status
// bar, the caption and repaints go to the frame and the board view, and the walk timer is
// the view's.

#include <QString>

#include "Platform.h"

class CMainFrame;
class CQuovixView;
class QFileDialog;
class QWidget;

// The answers to "save the level before it is thrown away?".
enum class ESaveAnswer { Save, Discard, Cancel };

class CQtPlatform : public CPlatform
{
public:
    // The frame and view come after the document; until then a title is only kept.
    void Attach(CMainFrame* pFrame, CQuovixView* pView);

    void MessageBox(const std::string& text) final;
    std::optional<CChosenFile> OpenFileDialog(const CFileDialogSpec& spec) final;
    std::optional<CChosenFile> SaveFileDialog(const CFileDialogSpec& spec) final;
    EChangedFileAnswer AskChangedFile(const std::string& path) override;
    void SetStatusText(const std::string& text) override;
    void SetTitle(const std::string& title) override;
    void UpdateAllViews() override;
    void InvalidateCell(int row, int column) override;
    void SetModified(bool bModified) override;
    void StartWalkTimer() override;
    void KillWalkTimer() override;

    // Modal Yes / No / Cancel question about the unsaved level with the given title.
    virtual ESaveAnswer AskSaveChanges(const std::string& title);

private:
    // After a file dialog: focus back to the board, and the folder kept for the next one.
    std::optional<CChosenFile> RememberFolder(std::optional<CChosenFile> chosen);
    void ReturnFocus();

protected:
    // The dialogs themselves; tests replace them by scripted answers.
    virtual void ShowMessageBox(const std::string& text);
    virtual std::optional<CChosenFile> RunFileDialog(const CFileDialogSpec& spec, bool bSave);
    QWidget* DialogParent() const;

private:
    CMainFrame* m_pFrame = nullptr;
    CQuovixView* m_pView = nullptr;
    std::string m_strTitle;
};

// Gives a file dialog its mode, filter, proposed name and, for saving only, the default
// extension: a file is opened by the name typed, extension or not.
void SetUpFileDialog(QFileDialog& dialog, const CFileDialogSpec& spec, bool bSave);

// A filter "Name(*.ext)|*.ext|Name2|*.*||" in Qt's form "Name(*.ext);;Name2 (*.*)": a name
// that already ends with its pattern in parentheses is kept as it is.
QString QtFilterOf(const std::string& filter);
