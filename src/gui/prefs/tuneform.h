#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;
class QPushButton;

namespace Gorvane {

// The preferences: data folder, language, date format and encoding of the data files, the form
// of the pedigree, the organisation's header lines, the GEDCOM export and import, the ZIP backup
// and restore, the birthday reminder and the fonts of the list and of the graphic pedigree.
// OK puts the choices in force for the run, Save also writes them to the settings file, Cancel
// puts back what the window showed when it was opened. Made once and kept; any window's
// Preferences button shows it.
class TTuneForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTuneForm(QWidget *parent = nullptr);
    ~TTuneForm() override;

    void ButtonOKClick();
    void ButtonSaveClick();
    void ButtonCancelClick();
    void FolderButtonClick();
    void ComboSymbolChange();
    void ExportBtnClick();
    void ImportBtnClick();
    void ZipBtnClick();
    void UnZipBtnClick();

    // Puts the settings in force into the controls, as at start-up: after another data folder
    // or a restore brought its own settings.
    void loadSettings();

    // The file dialogs of the GEDCOM and ZIP buttons, made afresh for each use (tests answer
    // them while they are shown).
    static constexpr auto FileDialogName = "PrefsFileDialog";

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Remembered
    {
        int language = 0;
        int date = 0;
        int symbol = 0;
        int view = 0;
        QString listFont;
        QString treeFont;
        int listSize = 0;
        int treeSize = 0;
        int remindDays = 0;
        int remindHour = 0;
    };

    void FormCreate();
    void FormActivate();
    void retranslate();
    void buildToolBar();
    QWidget *buildGroups();
    void fillFontLists();
    void selectDateFormat();
    void selectEncoding();
    void applyFonts();
    // Steps 1 to 7 of OK and Save; false when the new data folder could not be opened, and the
    // window stays.
    bool takeChoices();
    bool openNewDataFolder();
    Remembered remembered() const;
    QString chooseFile(bool save, const QString &title, const QString &filter, const QString &proposed);

    QToolBar *m_toolBar = nullptr;
    QScrollArea *m_scrollBox = nullptr;

    QGroupBox *m_groupPath = nullptr;
    QLineEdit *m_editPath = nullptr;
    QToolButton *m_folderButton = nullptr;
    QGroupBox *m_groupLang = nullptr;
    QComboBox *m_radioLang = nullptr;
    QGroupBox *m_groupFormat = nullptr;
    QLabel *m_dateLabel = nullptr;
    QComboBox *m_comboDate = nullptr;
    QLabel *m_symbolLabel = nullptr;
    QComboBox *m_comboSymbol = nullptr;
    QGroupBox *m_groupView = nullptr;
    QRadioButton *m_viewBmp = nullptr;
    QRadioButton *m_viewHtm = nullptr;
    QGroupBox *m_groupHiLo = nullptr;
    QLabel *m_hiLoLabels[3] = {};
    QLineEdit *m_edits[3] = {};
    QGroupBox *m_groupGedcom = nullptr;
    QPushButton *m_exportBtn = nullptr;
    QPushButton *m_importBtn = nullptr;
    QComboBox *m_codeGedcom = nullptr;
    QGroupBox *m_groupZip = nullptr;
    QPushButton *m_zipBtn = nullptr;
    QPushButton *m_unzipBtn = nullptr;
    QGroupBox *m_groupReminder = nullptr;
    QLabel *m_reminderLabels[4] = {};
    QSpinBox *m_remindClock = nullptr;
    QSpinBox *m_remindDay = nullptr;
    QCheckBox *m_notification = nullptr;
    QGroupBox *m_fontList = nullptr;
    QComboBox *m_edit1Font = nullptr;
    QSpinBox *m_edit1Size = nullptr;
    QGroupBox *m_fontTree = nullptr;
    QComboBox *m_edit2Font = nullptr;
    QSpinBox *m_edit2Size = nullptr;

    Remembered m_remembered;
    int m_languageHook = -1;
};

namespace Gui {

// The preferences window of the run, made on first use over the main window.
TTuneForm &tuneForm();
// Shows it modally: every window's Preferences button.
void showTuneForm(QWidget *parent);

} // namespace Gui

} // namespace Gorvane
