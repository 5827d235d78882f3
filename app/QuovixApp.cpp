#include "QuovixApp.h"

#include <QFile>
#include <QFileInfo>

#include "AboutDlg.h"
#include "MainFrame.h"
#include "QtPlatform.h"
#include "QtTranslations.h"
#include "QuovixDoc.h"
#include "QuovixView.h"
#include "RecentFilesMenu.h"

CQuovixApp::CQuovixApp()
    : m_pPlatform(std::make_unique<CQtPlatform>())
{
}

CQuovixApp::CQuovixApp(std::unique_ptr<CQtPlatform> pPlatform)
    : m_pPlatform(std::move(pPlatform))
{
}

CQuovixApp::~CQuovixApp()
{
    // The frame and view reach the document and the platform until they are gone.
    m_pPlatform->Attach(nullptr, nullptr);
    m_pMainWnd.reset();
    m_pDocument.reset();
}

bool CQuovixApp::InitInstance(const QStringList& arguments)
{
    InstallQtTranslations();
    m_pDocument = std::make_unique<CQuovixDoc>(*m_pPlatform);
    m_pMainWnd = std::make_unique<CMainFrame>(*this, *m_pDocument, *m_pPlatform);
    m_pPlatform->Attach(m_pMainWnd.get(), m_pMainWnd->GetView());
    m_pMainWnd->GetView()->OnInitialUpdate();
    if (!arguments.isEmpty())
        OpenLevelFile(arguments.first());
    m_pMainWnd->UpdateCommandUI();
    m_pMainWnd->show();
    return true;
}

bool CQuovixApp::OpenLevelFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        m_pPlatform->MessageBox(QStringLiteral("无法打开文件“%1”!").arg(path).toStdString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    m_pDocument->LoadLevel(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()), absolutePath.toStdString());
    m_pDocument->SetModifiedFlag(false);
    m_pMainWnd->GetRecentFiles().Add({absolutePath});
    return true;
}

void CQuovixApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainWnd.get());
    dialog.exec();
}
