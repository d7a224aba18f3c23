/*
 * Builds the data check's report window and the function that runs the check. TestBaseFamily
 * produces the report lines, and setReport puts them into a read-only text view without line
 * wrapping. The window is shown modally only when problems were found, and its Back action closes
 * it through accept. testForm creates the window once, parented to the main window, and it takes
 * the main window's size and position each time it is shown.
 */
#include "gui/dialogs/testform.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/datacheck.h"
#include "gui/common/gaugeform.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gorvane {

TTestForm::TTestForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TestForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    QAction *back = m_toolBar->addAction(Gui::toolbarIcon(QStringLiteral("Back")), QString());
    back->setObjectName(QStringLiteral("BackButton"));
    // widgetForAction gives the tool button the toolbar made for the action; retranslate sets its
    // tooltip.
    m_back = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(back));
    m_back->setObjectName(QStringLiteral("BackButton"));
    connect(back, &QAction::triggered, this, &QDialog::accept);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_memo);
    retranslate();
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
}

TTestForm::~TTestForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TTestForm::retranslate()
{
    setWindowTitle(tx("app_name"));
    m_back->setToolTip(tx("back_button_hint"));
}

void TTestForm::setReport(const QStringList &lines)
{
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TTestForm::report() const
{
    const QString text = m_memo->toPlainText();
    // Empty text gives an empty list rather than one empty line, so after setReport with no lines,
    // or with one empty line, report returns an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TTestForm::showEvent(QShowEvent *event)
{
    // The geometry is taken before the base showEvent runs, so the window appears in its new
    // place.
    Gui::takeMainWindowPlace(this);
    QDialog::showEvent(event);
}

TTestForm &testForm()
{
    // QPointer turns null if the form is deleted, and the next call then makes a new one.
    static QPointer<TTestForm> form;
    if (!form)
        form = new TTestForm(Gui::mainWindow());
    return *form;
}

bool runDataCheck(QWidget *parent)
{
    const DataCheckReport report = TestBaseFamily(animalRegister(), Gui::gaugeForm());
    TTestForm &form = testForm();
    // The report is set even when there are no problems, so report() holds the latest check.
    form.setReport(report.lines);
    if (!report.ProblemsFound())
        return true;
    // When no main window existed at creation, the caller becomes the parent; the flags are passed
    // on so the form keeps its dialog window flags.
    if (!form.parentWidget() && parent)
        form.setParent(parent, form.windowFlags());
    form.exec();
    return false;
}

} // namespace Gorvane
