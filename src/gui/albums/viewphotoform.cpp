/*
 * Dialog with a toolbar of commands over a PhotoView. addCommand registers each command under its
 * object name, with a text key where one is given. Each time code shows the dialog, FormActivate
 * places the window, relabels the commands from their keys and reads the file at m_path into the
 * view. Size and zoom commands forward to the view. Save copies the file itself, and Print hands
 * the view's picture to the print dialog.
 */
#include "gui/albums/viewphotoform.h"

#include "core/albums/albumpictures.h"
#include "core/albums/filecopy.h"
#include "core/prefs/texts.h"
#include "gui/albums/photoview.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"
#include "gui/reports/printpicture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

TViewPhotoForm::TViewPhotoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewPhotoForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_toolBar->setMovable(false);
    m_view = new Gui::PhotoView(this);

    // The object name given to addCommand is the key for command(); the icon name and text key are
    // separate arguments.
    connect(addCommand("SizeButton", "Size", "size_button_hint"), &QAction::triggered, this,
            &TViewPhotoForm::SizeButtonClick);
    connect(addCommand("PlusButton", "Plus", "plus_button_hint"), &QAction::triggered, this,
            &TViewPhotoForm::PlusButtonClick);
    connect(addCommand("MinusButton", "Minu", "minu_button_hint"), &QAction::triggered, this,
            &TViewPhotoForm::MinusButtonClick);
    connect(addCommand("SaveButton", "Save", "save_button_hint"), &QAction::triggered, this,
            &TViewPhotoForm::SaveButtonClick);
    connect(addCommand("PrintButton", "Prin", "prin_button_hint"), &QAction::triggered, this,
            &TViewPhotoForm::PrintButtonClick);
    connect(addCommand("TuneButton", "Tune", "tune_button_hint"), &QAction::triggered, this,
            [this] { Gui::showTuneForm(this); });
    connect(addCommand("HelpButton", "Help", "help_button_hint"), &QAction::triggered, this,
            [this] { showHelp(this); });
    // Back closes the dialog through reject.
    connect(addCommand("BackButton", "Back", "back_button_hint"), &QAction::triggered, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    resize(1000, 700);
}

QAction *TViewPhotoForm::addCommand(const char *name, const char *icon, const char *hintKey)
{
    // The text starts empty; FormActivate fills the text and tooltip from the key, so they are
    // re-read at each show.
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(icon)), QString());
    action->setObjectName(QLatin1String(name));
    // The toolbar's button gets the same name as its action, so either can be found by name.
    m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(name));
    m_commands.insert(QLatin1String(name), action);
    m_hintKeys.insert(action, QLatin1String(hintKey));
    return action;
}

void TViewPhotoForm::showEvent(QShowEvent *event)
{
    // Only shows asked for by code reload; a spontaneous show from the window system keeps the
    // current picture.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TViewPhotoForm::FormActivate()
{
    Gui::takeMainWindowPlace(this);
    for (auto it = m_hintKeys.cbegin(); it != m_hintKeys.cend(); ++it) {
        it.key()->setText(tx(it.value()));
        it.key()->setToolTip(tx(it.value()));
    }
    // With no file at m_path, the view keeps whatever picture it had.
    if (!QFileInfo(m_path).isFile())
        return;
    // The read blocks the GUI thread, so the wait cursor covers it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<QImage> photo = Albums::readPicture(m_path);
    QApplication::restoreOverrideCursor();
    if (!photo) {
        // The error box is queued until after the show event ends, so it opens over the shown
        // dialog and not from inside the show.
        QMetaObject::invokeMethod(
            this, [this, message = photo.message()] { QMessageBox::critical(this, QString(), message); },
            Qt::QueuedConnection);
        return;
    }
    m_view->setPicture(*photo);
}

void TViewPhotoForm::SizeButtonClick()
{
    m_view->toggleSize();
}

void TViewPhotoForm::PlusButtonClick()
{
    // Plus passes 1 / ZoomStep and Minus passes ZoomStep, the same factors the view's wheel uses
    // for up and down turns.
    m_view->zoom(1 / Gui::PhotoView::ZoomStep);
}

void TViewPhotoForm::MinusButtonClick()
{
    m_view->zoom(Gui::PhotoView::ZoomStep);
}

void TViewPhotoForm::SaveButtonClick()
{
    QFileDialog dialog(this, tx("save_button_hint"));
    dialog.setObjectName(QStringLiteral("SavePictureDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("JPEG Image File (*.jpg *.jpeg)"), QStringLiteral("All files (*)")});
    // The photo's own file name is suggested.
    dialog.selectFile(QFileInfo(m_path).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveCopy(dialog.selectedFiles().constFirst());
}

void TViewPhotoForm::saveCopy(const QString &target)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The source is the file at m_path, not the picture held by the view.
    const Status status = Albums::copyFile(m_path, target);
    QApplication::restoreOverrideCursor();
    // A copy that failed is said, not passed over.
    if (!status)
        QMessageBox::critical(this, QString(), status.message());
}

void TViewPhotoForm::PrintButtonClick()
{
    // Nothing is printed before a photo has loaded.
    if (m_view->picture().isNull())
        return;
    Gui::PrintPictureWithDialog(this, m_view->picture(), 100);
}

} // namespace Gorvane
