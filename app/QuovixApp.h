#pragma once
// The application: creates the one document, the main frame with its board view, and the
// Qt platform that connects them; opens a level named on the command line; shows About.

#include <QStringList>

#include <memory>

class CMainFrame;
class CQtPlatform;
class CQuovixDoc;

class CQuovixApp
{
public:
    // With the interactive Qt platform.
    CQuovixApp();
    // With another platform: tests pass one that scripts the dialogs.
    explicit CQuovixApp(std::unique_ptr<CQtPlatform> pPlatform);
    ~CQuovixApp();

    // Start-up; arguments without the program name. False ends the program.
    bool InitInstance(const QStringList& arguments);
    void OnAppAbout();

    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CQuovixDoc* GetDocument() const { return m_pDocument.get(); }

private:
    std::unique_ptr<CQtPlatform> m_pPlatform;
    std::unique_ptr<CQuovixDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
