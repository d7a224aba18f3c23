/*
 * Provides the base that both card editors share. The constructor stacks a toolbar over a scroll
 * area holding the CardFields and connects the portrait cutter and the field buttons. Subclasses
 * add commands through addCommand, which stores each hint key so that beginActivation can
 * re-translate the texts at every showing. showEvent runs the subclass's FormActivate, which must
 * begin with beginActivation and end with endActivation. endActivation records the shown values,
 * and together with the picture flags these let hasUnsavedChanges decide whether reject asks
 * before closing.
 */
#include "gui/card/cardeditor.h"

#include "core/prefs/texts.h"
#include "core/register/iconcut.h"
#include "gui/card/cardfields.h"
#include "gui/card/portraitcutter.h"
#include "gui/common/discardquestion.h"
#include "gui/common/saveregister.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/maps/osmview.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane::Gui {

CardEditor::CardEditor(QWidget *parent) : QDialog(parent)
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
    m_toolBar->setFloatable(false);
    m_toolBar->setMovable(false);

    // Created without a parent; setWidget below hands it to the scroll area.
    m_fields = new CardFields;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_fields);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);

    PortraitCutter *portrait = m_fields->portrait();
    connect(portrait, &PortraitCutter::cutStarted, this, &CardEditor::startCut);
    connect(portrait, &PortraitCutter::iconPreviewed, m_fields, &CardFields::setIcon);
    connect(portrait, &PortraitCutter::cutRequested, this, &CardEditor::cutIcon);
    connect(m_fields, &CardFields::pictureButtonClicked, this, &CardEditor::PictButtonClick);
    connect(m_fields, &CardFields::placeButtonClicked, this, &CardEditor::placeButtonClick);

    setSizeGripEnabled(true);
    resize(900, 640);
}

QAction *CardEditor::addCommand(const QString &name, const QString &icon, const QString &hintKey)
{
    // The text is set after the action is created so that the same tx lookup serves as both text
    // and tooltip.
    QAction *action = m_toolBar->addAction(toolbarIcon(icon), QString());
    action->setObjectName(name);
    action->setProperty("hintKey", hintKey);
    // The hint is the only text a toolbar button shows.
    action->setText(tx(hintKey));
    action->setToolTip(tx(hintKey));
    // The button gets the action's name, so both can be found by the program's name.
    if (QWidget *button = m_toolBar->widgetForAction(action))
        button->setObjectName(name);
    return action;
}

void CardEditor::addCommandSeparator()
{
    m_toolBar->addSeparator();
}

void CardEditor::addToolBarWidget(QWidget *widget)
{
    m_toolBar->addWidget(widget);
}

void CardEditor::addClosingCommands()
{
    connect(addCommand(QStringLiteral("TuneButton"), QStringLiteral("Tune"), QStringLiteral("tune_button_hint")),
            &QAction::triggered, this, [this] { showTuneForm(this); });
    connect(addCommand(QStringLiteral("HelpButton"), QStringLiteral("Help"), QStringLiteral("help_button_hint")),
            &QAction::triggered, this, [this] { showHelp(this); });
    // Back goes through reject, so unsaved changes raise the discard question.
    connect(addCommand(QStringLiteral("ExitButton"), QStringLiteral("Back"), QStringLiteral("menu_back")),
            &QAction::triggered, this, &CardEditor::reject);
}

QAction *CardEditor::command(const QString &name) const
{
    // Returns the first action with that object name, or null when there is none.
    for (QAction *action : m_toolBar->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void CardEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window brought back from the task bar is not opened anew.
    if (!event->spontaneous())
        FormActivate();
}

namespace {

// The window whose size and place an editor takes: the main window, or the window it was
// opened from.
QWidget *placeGiver(QWidget *editor)
{
    QWidget *main = mainWindow();
    if (!main && editor->parentWidget())
        main = editor->parentWidget()->window();
    // An editor is never its own place giver.
    return main != editor ? main : nullptr;
}

} // namespace

void CardEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the position follows the giver here. The layout switches to landscape when wider than
    // tall, so 900×640 gives true.
    if (QWidget *main = placeGiver(this))
        move(main->pos());
    m_fields->arrange(width() > height());
}

void CardEditor::beginActivation()
{
    if (QWidget *main = placeGiver(this)) {
        resize(main->size());
        move(main->pos());
    }
    m_fields->arrange(width() > height());
    // Separators and toolbar widgets carry no hint key and keep their text.
    for (QAction *action : m_toolBar->actions()) {
        const QString hintKey = action->property("hintKey").toString();
        if (!hintKey.isEmpty()) {
            action->setText(tx(hintKey));
            action->setToolTip(tx(hintKey));
        }
    }
    m_fields->retranslate();
    m_fields->portrait()->setCropSide(Pictures::InitialCropSide);
    // The flags from an earlier showing must not count as changes in this one.
    clearPictureFlags();
    m_scroll->ensureVisible(0, 0);
    m_fields->nameEdit()->setFocus();
}

void CardEditor::endActivation()
{
    m_shownValues = m_fields->values();
}

bool CardEditor::hasUnsavedChanges() const
{
    // A picture flag counts as a change even when every field is back to its shown value.
    return m_pictures.photoChosen || m_pictures.iconCut || m_pictures.photoRemoved || m_fields->values() != m_shownValues;
}

void CardEditor::reject()
{
    // A hidden editor closes without asking.
    if (isVisible() && hasUnsavedChanges() && !confirmDiscard(this))
        return;
    QDialog::reject();
}

CardPictures CardEditor::cardPictures() const
{
    // The flags are copied and then completed with the photo and icon as they stand now.
    CardPictures pictures = m_pictures;
    pictures.photo = m_fields->portrait()->photo();
    pictures.icon = m_fields->icon();
    return pictures;
}

void CardEditor::setPhotoShown(const QImage &photo)
{
    // "No photo" is a white picture, so that a cut from it gives a white icon as before.
    m_fields->portrait()->setPhoto(photo.isNull() ? Pictures::WhitePicture(Pictures::InitialCropSide, Pictures::InitialCropSide)
                                                  : photo);
}

bool CardEditor::loadPhoto(const QString &file)
{
    QImageReader reader(file);
    // Applies the file's orientation metadata, such as EXIF rotation, so the photo is shown
    // upright.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull()) {
        QMessageBox::critical(this, QString(), QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(file), reader.errorString()));
        return false;
    }
    m_fields->portrait()->setPhoto(photo);
    m_pictures.photoChosen = true;
    // A newly chosen photo replaces an earlier removal.
    m_pictures.photoRemoved = false;
    return true;
}

void CardEditor::PictButtonClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (!file.isEmpty())
        loadPhoto(file);
}

void CardEditor::startCut()
{
    // Kept so that a declined cut can put back the icon the preview replaced.
    m_iconBeforeCut = m_fields->icon();
}

void CardEditor::cutIcon(QPoint at)
{
    PortraitCutter *portrait = m_fields->portrait();
    if (confirm(tx("msg_save_file"))) {
        m_fields->setIcon(Pictures::CutIcon(portrait->photo(), at, portrait->cropSide()));
        m_pictures.iconCut = true;
    } else if (!m_iconBeforeCut.isNull()) {
        // The preview was only a preview: a cut not taken leaves the icon as it was.
        m_fields->setIcon(m_iconBeforeCut);
    }
}

bool CardEditor::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

bool CardEditor::reportSave(const CardSaveResult &result)
{
    // Refused and Failed keep the editor open, and Blank closes it without any message. Saved goes
    // on to the warnings below.
    switch (result.outcome) {
    case CardSaveResult::Outcome::Refused:
        QMessageBox::information(this, QString(), tx(result.refusalKey));
        return false;
    case CardSaveResult::Outcome::Failed:
        // Nothing was stored: the editor stays open with the user's typing.
        QMessageBox::critical(this, QString(), result.failure);
        return false;
    case CardSaveResult::Outcome::Blank:
        return true;
    case CardSaveResult::Outcome::Saved:
        break;
    }
    warnLossyAnimals(this, result.lossyAnimals);
    // The card is already stored, so the editor closes even when some files could not be written.
    if (!result.fileErrors.isEmpty())
        QMessageBox::critical(this, QString(), tx("error_msg00") + QLatin1Char('\n') + result.fileErrors.join(QLatin1Char('\n')));
    return true;
}

void CardEditor::placeButtonClick(Field field)
{
    QLineEdit *edit = m_fields->lineEdit(field);
    // A field without a line edit is ignored.
    if (!edit)
        return;
    const std::optional<QString> edited = editPlacePosition(this, m_fields->nameEdit()->text(), edit->text());
    // When the place window returns nothing, the field keeps its text.
    if (edited)
        edit->setText(*edited);
}

} // namespace Gorvane::Gui
