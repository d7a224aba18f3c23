#pragma once

#include "core/register/cardsave.h"
#include "core/register/fields.h"

#include <QDialog>

class QAction;
class QScrollArea;
class QToolBar;

namespace Gorvane::Gui {

class CardFields;

// What both card editors share: a toolbar above the card's two groups, the window taking the
// main window's size and place, the photo loaded from a JPEG file and the icon cut out of it.
// The main window shows an editor modally and saves the register afterwards when
// RegisterChanged is set.
class CardEditor : public QDialog
{
    Q_OBJECT

public:
    CardFields *fields() const { return m_fields; }
    // A toolbar command by the program's name ("ListButton", "ExitButton" ...).
    QAction *command(const QString &name) const;

    // What the user did to the pictures since the editor opened.
    bool PhotoChosen() const { return m_pictures.photoChosen; }
    bool IconCut() const { return m_pictures.iconCut; }
    bool PhotoRemoved() const { return m_pictures.photoRemoved; }

    // Makes FILE the photo, as choosing it in the file dialog does; a file that cannot be read
    // is reported and the previous photo stays.
    bool loadPhoto(const QString &file);

    // Whether the card differs from what the editor showed when it opened: a field, the photo
    // or the icon.
    bool hasUnsavedChanges() const;
    // Back, Escape and the close box: leaves at once when nothing changed, and otherwise only
    // once the user agreed to discard the changes.
    void reject() override;

protected:
    explicit CardEditor(QWidget *parent);

    // Adds a toolbar command with the picture of ICON and the localised hint HINTKEY.
    QAction *addCommand(const QString &name, const QString &icon, const QString &hintKey);
    void addCommandSeparator();
    // Puts WIDGET into the toolbar after the commands added so far.
    void addToolBarWidget(QWidget *widget);
    // The commands both editors end their toolbar with: Tune, Help and Back.
    void addClosingCommands();

    // The start of every activation: the main window's size and place, the texts of the
    // language in force, crop square 256, the picture flags cleared and the name focused.
    void beginActivation();
    // The end of every activation: the card as shown is what "unchanged" means.
    void endActivation();
    // Everything the pictures and the flags give to a save.
    CardPictures cardPictures() const;
    void setPhotoShown(const QImage &photo); // a null photo shows white
    void clearPictureFlags() { m_pictures = CardPictures(); }
    void setPhotoRemoved() { m_pictures.photoRemoved = true; }
    void forgetChosenPhoto() { m_pictures.photoChosen = false; m_pictures.iconCut = false; }

    // The save's outcome for the user: the refusal or the files that could not be written.
    // True when the editor may close.
    bool reportSave(const CardSaveResult &result);
    // A confirmation with OK and Cancel, a question icon and no title.
    bool confirm(const QString &text);
    // The map button of a place field: the place window for the field's text, which takes
    // the edited text back when the user saved it.
    void placeButtonClick(Field field);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Run at every activation (each time the editor is shown).
    virtual void FormActivate() = 0;

private:
    void PictButtonClick();
    void startCut();
    void cutIcon(QPoint at);

    QToolBar *m_toolBar;
    QScrollArea *m_scroll;
    CardFields *m_fields;
    CardPictures m_pictures;
    QImage m_iconBeforeCut;
    AnimalValues m_shownValues;
};

} // namespace Gorvane::Gui
