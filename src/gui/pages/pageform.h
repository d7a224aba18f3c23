#pragma once

#include "core/pages/htmlpage.h"
#include "core/pages/pagefile.h"
#include "core/util/result.h"

#include <QDialog>

class QAction;
class QPrinter;
class QToolBar;

namespace Gorvane {

namespace Gui {
class PageBrowser;
}

// A window that shows a page built by the core in its embedded browser and saves it as HTML,
// exports it as a JPEG picture and prints it: the tree page, the generation list and the book.
// The page stays as built until the next one.
class TPageForm : public QDialog
{
    Q_OBJECT

public:
    ~TPageForm() override;

    Gui::PageBrowser *browser() const { return m_browser; }
    const HtmlPage &page() const { return m_page; }
    QToolBar *toolBar() const { return m_toolBar; }

    // Save, JPEG export and Print without their dialogs.
    PageSaveReport saveTo(const QString &path) const;
    Status exportJpeg(const QString &path) const;
    Status printTo(QPrinter &printer);

protected:
    // What a page window saves: its page's encoding and the file names its dialogs offer.
    struct PageFiles
    {
        PageEncoding encoding;
        const char *pageFile;    // "Gorvane.html"
        const char *pictureFile; // "Gorvane.jpg"
    };
    // One toolbar button: its object name, the toolbar picture, and its hint's key (none: null).
    struct Button
    {
        const char *name;
        const char *picture;
        const char *hintKey;
    };
    // The buttons in order: save, JPEG, print, preferences, help, back.
    TPageForm(QWidget *parent, const QString &objectName, const PageFiles &files, const QList<Button> &buttons);

    // Shows PAGE in the browser.
    Status showPage(HtmlPage page);

    void showEvent(QShowEvent *event) override;

private:
    void SaveButtonClick();
    void JPEGButtonClick();
    void PrintButtonClick();
    void TuneButtonClick();
    void HelpButtonClick();

    PageFiles m_files;
    QToolBar *m_toolBar = nullptr;
    Gui::PageBrowser *m_browser = nullptr;
    HtmlPage m_page;
};

namespace Gui {

// Marks a page build as the long operation that runs, under the busy cursor, so that no second
// page, tree or other long operation starts from a window that stays usable meanwhile.
class PageBuildScope
{
public:
    PageBuildScope();
    ~PageBuildScope();
    PageBuildScope(const PageBuildScope &) = delete;
    PageBuildScope &operator=(const PageBuildScope &) = delete;

    // False when another long operation ran already: nothing may be built then.
    bool ok() const { return m_ok; }
    static Status refused();

private:
    bool m_ok;
};

// Whether the embedded browser can start; when it cannot, the reason is shown over PARENT. Asked
// before a window with a browser is made.
bool pageEngineStarts(QWidget *parent);

} // namespace Gui

} // namespace Gorvane
