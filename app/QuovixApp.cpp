/*
 * Builds the program's objects in the order of their dependencies and takes them down in reverse.
 * The document needs the platform and the frame needs both, while the platform learns of the frame
 * last, through Attach.
 */
#include "QuovixApp.h"

#include <QFileInfo>

#include "AboutDlg.h"
#include "MainFrame.h"
#include "QtPlatform.h"
#include "QtTranslations.h"
#include "QuovixDoc.h"
#include "QuovixView.h"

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
    // Attach precedes OnInitialUpdate and OpenFile, so that the title and repaints they cause
    // reach the window.
    m_pPlatform->Attach(m_pMainWnd.get(), m_pMainWnd->GetView());
    m_pMainWnd->GetView()->OnInitialUpdate();
    // The result of OpenFile is not used: the window also comes up when the file cannot be read.
    if (!arguments.isEmpty())
        m_pMainWnd->OpenFile(QFileInfo(arguments.first()).absoluteFilePath(), 1);
    m_pMainWnd->UpdateCommandUI();
    m_pMainWnd->show();
    return true;
}

void CQuovixApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainWnd.get());
    dialog.exec();
}
