/*
 * Gives the page windows their shared frame: a toolbar whose buttons the subclass lists, over a
 * PageBrowser that shows the page. showPage keeps the HtmlPage and writes its html into the
 * browser. Saving writes that kept page with the window's encoding, while JPEG export and printing
 * go through the browser. PageBuildScope marks a page build through appState().busy, and
 * pageEngineStarts is asked before any window with a browser is made.
 */
#include "gui/pages/pageform.h"

#include "core/pages/pageengine.h"
#include "core/prefs/texts.h"
#include "gui/common/appstate.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/pages/pagebrowser.h"
#include "gui/prefs/tuneform.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

TPageForm::TPageForm(QWidget *parent, const QString &objectName, const PageFiles &files, const QList<Button> &buttons)
    : QDialog(parent), m_files(files)
{
    setObjectName(objectName);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    // Handlers by position in BUTTONS. The sixth has none and rejects the dialog, which closes it
    // as Back. Buttons past the sixth are not added, and with fewer than six the later handlers go
    // unused.
    void (TPageForm::*const handlers[])() = {&TPageForm::SaveButtonClick, &TPageForm::JPEGButtonClick,
                                          &TPageForm::PrintButtonClick, &TPageForm::TuneButtonClick,
                                          &TPageForm::HelpButtonClick, nullptr};
    for (qsizetype i = 0; i < buttons.size() && i < 6; ++i) {
        const Button &b = buttons.at(i);
        // A null hintKey leaves the action's text and tooltip empty, so the button shows only its
        // picture.
        const QString hint = b.hintKey ? tx(b.hintKey) : QString();
        QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(b.picture)), hint);
        action->setObjectName(QLatin1String(b.name));
        action->setToolTip(hint);
        if (handlers[i])
            connect(action, &QAction::triggered, this, handlers[i]);
        else
            connect(action, &QAction::triggered, this, &QDialog::reject);
    }

    m_browser = new Gui::PageBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    // The browser takes all the spare height (stretch 1); the toolbar keeps its own.
    layout->addWidget(m_browser, 1);
}

TPageForm::~TPageForm() = default;

Status TPageForm::showPage(HtmlPage page)
{
    // The page is kept before it is written, so Save still writes it when the browser fails to
    // show it.
    m_page = std::move(page);
    return m_browser->WritePage(m_page.html);
}

void TPageForm::showEvent(QShowEvent *event)
{
    // Laid over the main window when there is one, otherwise over the top window of PARENT. When
    // neither exists, Qt's own placement stands.
    if (Gui::mainWindow())
        Gui::takeMainWindowPlace(this);
    else if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(owner->geometry());
    QDialog::showEvent(event);
}

PageSaveReport TPageForm::saveTo(const QString &path) const
{
    // Writes the kept HtmlPage in the encoding from PageFiles, not what the browser shows.
    return SavePageFile(path, m_page, m_files.encoding);
}

Status TPageForm::exportJpeg(const QString &path) const
{
    return m_browser->ExportPageJpeg(path);
}

Status TPageForm::printTo(QPrinter &printer)
{
    return m_browser->printTo(printer);
}

void TPageForm::SaveButtonClick()
{
    QFileDialog dialog(this, tx("save_button_hint"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("*.html (*.html *.htm)"), QStringLiteral("*.htm (*.htm)")});
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Offers the window's page file name; the default suffix adds .html to a name typed without
    // one.
    dialog.selectFile(QLatin1String(m_files.pageFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Only the first selected file is used; a failing report shows its message with no title.
    const PageSaveReport report = saveTo(dialog.selectedFiles().constFirst());
    if (!report.status)
        QMessageBox::critical(this, QString(), report.status.message());
}

void TPageForm::JPEGButtonClick()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("*.jpeg (*.jpeg *.jpg)"), QStringLiteral("*.jpg (*.jpg)")});
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // Offers the window's picture file name; a name typed without a suffix gets .jpg.
    dialog.selectFile(QLatin1String(m_files.pictureFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The browser keeps its size and stays shown whatever goes wrong; a picture that could not
    // be written is not passed over in silence, so nobody believes it saved.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status saved = exportJpeg(dialog.selectedFiles().constFirst());
    QApplication::restoreOverrideCursor();
    if (!saved)
        QMessageBox::critical(this, tx("app_name"), saved.message());
}

void TPageForm::PrintButtonClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing runs the windows until the browser reports that it is done, so the wait cursor
    // covers the whole job. The cursor is restored before any message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = printTo(printer);
    QApplication::restoreOverrideCursor();
    if (!status)
        QMessageBox::critical(this, QString(), status.message());
}

void TPageForm::TuneButtonClick()
{
    Gui::showTuneForm(this);
}

void TPageForm::HelpButtonClick()
{
    showHelp(this);
}

namespace Gui {

// m_ok is false when appState().busy is set already. Such a scope neither sets the flag nor clears
// it later, so only the scope that set busy clears it, and the cursor is pushed and popped once
// each.
PageBuildScope::PageBuildScope() : m_ok(!appState().busy)
{
    if (!m_ok)
        return;
    appState().busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PageBuildScope::~PageBuildScope()
{
    if (!m_ok)
        return;
    QApplication::restoreOverrideCursor();
    appState().busy = false;
}

bool pageEngineStarts(QWidget *parent)
{
    // The reason is shown here once; callers only get false.
    const Status status = PageEngine::checkCanStart();
    if (!status)
        QMessageBox::critical(parent, QString(), status.message());
    return status.ok();
}

// The message a build returns when its PageBuildScope was not ok.
Status PageBuildScope::refused()
{
    return Status::failure(tx("msg_busy"));
}

} // namespace Gui

} // namespace Gorvane
