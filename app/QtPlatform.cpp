#include "QtPlatform.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "AppSettings.h"
#include "MainFrame.h"
#include "QuovixView.h"

void CQtPlatform::Attach(CMainFrame* pFrame, CQuovixView* pView)
{
    m_pFrame = pFrame;
    m_pView = pView;
    // Sends the frame the title that was set before it existed. The argument is m_strTitle itself,
    // so SetTitle assigns the string to itself, which std::string allows.
    SetTitle(m_strTitle);
}

QWidget* CQtPlatform::DialogParent() const
{
    return m_pFrame;
}

void CQtPlatform::MessageBox(const std::string& text)
{
    ShowMessageBox(text);
    ReturnFocus();
}

void CQtPlatform::ShowMessageBox(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(APP_NAME), QString::fromStdString(text),
                    QMessageBox::Ok, DialogParent());
    // Set by hand, the label is Chinese even where InstallQtTranslations found no translations.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

void CQtPlatform::ReturnFocus()
{
    if (m_pFrame)
        m_pFrame->ReturnFocusToBoard();
}

ESaveAnswer CQtPlatform::AskSaveChanges(const std::string& title)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(APP_NAME),
                    QStringLiteral("图形“%1”已经修改，是否保存？").arg(QString::fromStdString(title)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    const int nAnswer = box.exec();
    ReturnFocus();
    switch (nAnswer)
    {
    case QMessageBox::Yes: return ESaveAnswer::Save;
    case QMessageBox::No: return ESaveAnswer::Discard;
    default: return ESaveAnswer::Cancel;
    }
}

EChangedFileAnswer CQtPlatform::AskChangedFile(const std::string& path)
{
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(APP_NAME),
                    QStringLiteral("文件“%1”在读入以后被别的程序改过了。\n"
                                   "重新读入：读入改过的文件，把这一关放进去；\n覆盖：用这里的内容覆盖它。")
                        .arg(QString::fromStdString(path)),
                    QMessageBox::NoButton, DialogParent());
    QPushButton* pReread = box.addButton(QStringLiteral("重新读入(&R)"), QMessageBox::AcceptRole);
    QPushButton* pOverwrite = box.addButton(QStringLiteral("覆盖(&O)"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(pReread);
    box.exec();
    if (box.clickedButton() == pReread)
        return EChangedFileAnswer::Reread;
    if (box.clickedButton() == pOverwrite)
        return EChangedFileAnswer::Overwrite;
    return EChangedFileAnswer::Cancel;
}

std::optional<CChosenFile> CQtPlatform::OpenFileDialog(const CFileDialogSpec& spec)
{
    return RememberFolder(RunFileDialog(spec, false));
}

std::optional<CChosenFile> CQtPlatform::SaveFileDialog(const CFileDialogSpec& spec)
{
    return RememberFolder(RunFileDialog(spec, true));
}

std::optional<CChosenFile> CQtPlatform::RememberFolder(std::optional<CChosenFile> chosen)
{
    ReturnFocus();
    // The next dialog starts where this one ended.
    if (chosen)
        CAppSettings::SetDialogFolderOf(QString::fromStdString(chosen->strPathName));
    return chosen;
}

std::optional<CChosenFile> CQtPlatform::RunFileDialog(const CFileDialogSpec& spec, bool bSave)
{
    QFileDialog dialog(DialogParent(), QString(), CAppSettings::DialogFolder());
    SetUpFileDialog(dialog, spec, bSave);
    // The list is tested for emptiness because first() requires an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::string path = dialog.selectedFiles().first().toStdString();
    return CChosenFile{path, FileNameOfPath(path)};
}

void CQtPlatform::SetStatusText(const std::string& text)
{
    if (!m_pFrame)
        return;
    m_pFrame->SetPaneText(QString::fromStdString(text));
    // The counts change with every step, reset and new level, whoever asked for it (a key, a
    // timer tick, the level list, a recent file): the enable rules may have changed too.
    m_pFrame->UpdateCommandUI();
}

void CQtPlatform::SetTitle(const std::string& title)
{
    m_strTitle = title;
    if (m_pFrame)
        m_pFrame->SetDocumentTitle(QString::fromStdString(title));
}

void CQtPlatform::UpdateAllViews()
{
    if (m_pView)
        m_pView->UpdateLayout();
}

void CQtPlatform::InvalidateCell(int row, int column)
{
    if (m_pView)
        m_pView->InvalidateCell(row, column);
}

void CQtPlatform::SetModified(bool bModified)
{
    if (m_pFrame)
        m_pFrame->setWindowModified(bModified);
}

void CQtPlatform::StartWalkTimer()
{
    if (m_pView)
        m_pView->StartWalkTimer();
}

void CQtPlatform::KillWalkTimer()
{
    if (m_pView)
        m_pView->KillWalkTimer();
}

void SetUpFileDialog(QFileDialog& dialog, const CFileDialogSpec& spec, bool bSave)
{
    dialog.setNameFilter(QtFilterOf(spec.strFilter));
    if (!spec.strFolder.empty())
        dialog.setDirectory(QString::fromStdString(spec.strFolder));
    dialog.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (bSave)
        dialog.setDefaultSuffix(QString::fromStdString(spec.strDefaultExt));
    dialog.selectFile(QString::fromStdString(spec.strProposedName));
}

QString QtFilterOf(const std::string& filter)
{
    const QStringList fields = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
    {
        const QString& name = fields[i];
        const QString& pattern = fields[i + 1];
        if (name.isEmpty())
            break;
        // Qt separates several patterns by spaces where the file dialogs of Windows use ';'.
        const QString qtPattern = QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (name.endsWith(QLatin1Char('(') + qtPattern + QLatin1Char(')')))
            filters << name;
        else
            filters << name + QStringLiteral(" (") + qtPattern + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
