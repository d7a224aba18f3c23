/*
 * Shows the video lessons in an embedded browser, in one dialog that is kept for the run. The
 * toolbar's numbered buttons load a lesson address from helpLessons, and every address the browser
 * reaches is stored in a static, so a dialog made again opens on that page. helpForm makes the
 * dialog on first use, or again once the QPointer was nulled by its deletion. showHelp reparents
 * it when needed and runs it modally.
 */
#include "gui/pages/helpform.h"

#include "core/prefs/texts.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helplessons.h"
#include "gui/pages/pageform.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace Gorvane {

namespace {

// The page last visited, kept beyond the window that showed it.
QUrl &lastVisited()
{
    // A function-local static, so it outlives every dialog and starts empty until the first lesson
    // is visited.
    static QUrl url;
    return url;
}

} // namespace

THelpForm::THelpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const char *names[] = {"Help1Button", "HelpButton2", "Help3Button"};
    // Lesson indexes run 0 to 2, while the button texts and hints show 1 to 3.
    for (int lesson = 0; lesson < 3; ++lesson) {
        QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QStringLiteral("Kino")), QString::number(lesson + 1));
        action->setObjectName(QLatin1String(names[lesson]));
        action->setToolTip(tx("lesson_button_hint").arg(lesson + 1));
        connect(action, &QAction::triggered, this, [this, lesson] { showLesson(lesson); });
    }
    QAction *back = m_toolBar->addAction(Gui::toolbarIcon(QStringLiteral("Back")), tx("back_button_hint"));
    back->setObjectName(QStringLiteral("BackButton"));
    connect(back, &QAction::triggered, this, &QDialog::reject);

    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    // Empty URLs are skipped so that a blank load does not wipe the remembered page.
    connect(m_browser, &QWebEngineView::urlChanged, this, [](const QUrl &url) {
        if (!url.isEmpty())
            lastVisited() = url;
    });
    // With nothing visited yet, the browser stays blank until a lesson button is pressed.
    if (!lastVisited().isEmpty())
        m_browser->load(lastVisited());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_browser, 1);
}

void THelpForm::showLesson(int lesson)
{
    // value() gives an empty string for an index beyond the list, so a missing lesson does
    // nothing.
    const QString address = Gui::helpLessons().value(lesson);
    if (address.isEmpty())
        return;
    lastVisited() = QUrl(address);
    m_browser->load(lastVisited());
}

void THelpForm::showEvent(QShowEvent *event)
{
    // Placed over the main window when there is one, else over the asking window's top-level
    // window.
    if (Gui::mainWindow())
        Gui::takeMainWindowPlace(this);
    else if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(owner->geometry());
    QDialog::showEvent(event);
}

THelpForm &helpForm(QWidget *parent)
{
    // QPointer turns null once the dialog is deleted with its owner, so a new one is made at the
    // next call.
    static QPointer<THelpForm> form;
    if (!form) {
        // Kept by the main window when there is one, so it lives for the whole run.
        QWidget *owner = Gui::mainWindow() ? Gui::mainWindow() : parent;
        form = new THelpForm(owner);
    }
    return *form;
}

void showHelp(QWidget *parent)
{
    if (!Gui::pageEngineStarts(parent))
        return;
    THelpForm &form = helpForm(parent);
    // Shown over the window that asked for it; the main window keeps it.
    if (parent && form.parentWidget() != parent->window() && !Gui::mainWindow())
        form.setParent(parent->window(), form.windowFlags());
    form.exec();
}

} // namespace Gorvane
