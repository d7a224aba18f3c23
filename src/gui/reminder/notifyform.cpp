/*
 * Builds the birthday reminder's window as a toolbar with one Back button that accepts the dialog,
 * a two-column read-only grid, and a red banner, stacked with no margins or spacing. NotifyFamily
 * passes the time and the reminder settings to the reminder core. It refills the grid only when
 * the core reports that the check ran, and it records whether any animal was found. retranslate
 * sets the title, hint and banner text now and again whenever the language is applied.
 * FormActivate runs on each show and sets the banner and the date column's width. notifyForm keeps
 * one window over the main window.
 */
#include "gui/reminder/notifyform.h"

#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/reminder/birthdayreminder.h"
#include "gui/common/gaugeform.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gorvane {

namespace {

// The banner's type: red, bold italic, 27 pixels high.
QFont bannerFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(27);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

TNotifyForm::TNotifyForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotifyForm"));
    resize(420, 320);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    QAction *back = m_toolBar->addAction(Gui::toolbarIcon(QStringLiteral("Back")), QString());
    back->setObjectName(QStringLiteral("BackButton"));
    // widgetForAction returns the tool button the toolbar made for the action; giving it the same
    // object name lets either one be found by that name.
    m_back = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(back));
    m_back->setObjectName(QStringLiteral("BackButton"));
    connect(back, &QAction::triggered, this, &QDialog::accept);

    // Two columns and no fixed rows or columns: the date of birth, then the name.
    m_grid = new QTableWidget(1, 2, this);
    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Read-only, with no selection and no focus: the grid only lists.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The name column takes the width the date column leaves.
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("Panel1"));
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setFont(bannerFont(font()));
    QPalette palette = m_banner->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_banner->setPalette(palette);
    // Leaves room around the 27-pixel banner text.
    m_banner->setMinimumHeight(44);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_banner);
    retranslate();
    // The hook's id is kept so the destructor can remove the callback, which captures this and
    // would otherwise call retranslate on a destroyed window.
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
}

TNotifyForm::~TNotifyForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TNotifyForm::retranslate()
{
    setWindowTitle(tx("birthday_reminder_group"));
    m_back->setToolTip(tx("back_button_hint"));
    m_banner->setText(tx("birthday_label"));
}

void TNotifyForm::NotifyFamily(const QDateTime &now)
{
    // Cleared before the check, so a call outside the reminder's minute reports no birthdays, even
    // though the grid keeps its old rows.
    m_BirthdaysFound = false;
    const Reminder::NotifyResult result = Reminder::NotifyFamily(
        animalRegister(), now, settings().reminderHour, settings().reminderDays, Gui::gaugeForm());
    if (!result.checked)
        return;
    // One row per animal found; an empty row when there is none.
    m_grid->clearContents();
    // Three animals give three rows; none gives one empty row, since the row count never drops
    // below 1.
    m_grid->setRowCount(std::max<qsizetype>(1, result.animals.size()));
    for (int i = 0; i < int(result.animals.size()); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(result.animals.at(i).birth));
        m_grid->setItem(i, 1, new QTableWidgetItem(result.animals.at(i).name));
    }
    m_BirthdaysFound = result.BirthdaysFound();
}

void TNotifyForm::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TNotifyForm::FormActivate()
{
    // Set again on every show, together with the date column's width.
    m_banner->setText(tx("birthday_label"));
    m_grid->setColumnWidth(0, DateColumnWidth);
}

TNotifyForm &notifyForm()
{
    // The QPointer turns null if the window is deleted, so the next call makes a new one.
    static QPointer<TNotifyForm> form;
    if (!form)
        form = new TNotifyForm(Gui::mainWindow());
    return *form;
}

} // namespace Gorvane
