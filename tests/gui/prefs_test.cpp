// The preferences window driven as the user drives it from the main window: OK, Save and Cancel
// with what each puts in force or writes, another data folder, another language, the ZIP backup
// and restore with their progress window, the GEDCOM buttons, and the Preferences buttons of the
// other windows.

#include "core/prefs/inifile.h"
#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/register/registersession.h"
#include "core/startup/datafolderlock.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "gui/backup/frmprogress.h"
#include "gui/card/animalform.h"
#include "gui/common/appstate.h"
#include "gui/main/animals.h"
#include "gui/main/cardgrid.h"
#include "gui/prefs/tuneform.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// Builds one record of the data file: 23 fields joined by ';' and ended with CR LF, with the date
// in field 0, NAME in field 2, SEX in field 5 and every other field empty. For example,
// line("Rex", "M") gives "01.02.2010;;Rex;;;M" followed by 17 more semicolons, 22 in all.
QString line(const QString &name, const QString &sex = {})
{
    // The list starts with 23 empty strings, so the join yields one separator fewer than fields.
    QStringList f(23);
    f[0] = QStringLiteral("01.02.2010");
    f[2] = name;
    f[5] = sex;
    return f.join(QLatin1Char(';')) + QLatin1String("\r\n");
}

template<typename T>
T *child(QWidget *form, const char *name)
{
    // A miss is only recorded as a failure with the widget's name attached, not fatal, because
    // gtest's ASSERT macros can only be used in functions returning void.
    T *found = form->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void clickTool(QWidget *form, const char *name)
{
    // This helper returns void, so ASSERT can end it before clicking a missing button.
    auto *button = form->findChild<QToolButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the item as the user does, so that the box tells of the change.
void choose(QComboBox *box, int index)
{
    // setCurrentIndex alone does not emit activated, which is the signal user picks send; emitting
    // it by hand runs the form's handlers for a real choice.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Runs ACT later, from the event loop of the modal window that is up now.
void later(std::function<void()> act)
{
    // A zero timeout queues ACT until control is back in an event loop. While a modal window runs,
    // that is its own nested loop, so ACT acts on the open window.
    QTimer::singleShot(0, std::move(act));
}

// Answers a file dialog with PATH, typed into its name field.
void answer(QWidget *w, const QString &path)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    ASSERT_NE(dialog, nullptr);
    // The name field is found by object name; if the dialog has none, the ASSERT ends the helper
    // without accepting.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // Calling the accept slot by name closes the dialog as if confirmed, taking the typed path as
    // the choice.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Saves a screenshot of W when GORVANE_SCREENSHOTS names a folder.
void screenshot(QWidget *w, const QString &name)
{
    // An unset or empty variable means no file is written; otherwise the picture goes to
    // FOLDER/prefs-NAME.png.
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QStringLiteral("/prefs-%1.png").arg(name));
}

// Each test gets a fresh temporary data folder holding a settings file and a three-animal
// register, starting in English with a fresh application state.
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Texts and application state are reached through shared accessors that outlive a single
        // test, so a test that switched language or settings would otherwise leak into the next
        // one.
        Texts::resetToEnglish();
        appState() = AppState{};
        // Date pattern dd.mm.yyyy and SYMBOL=UTF8 are what the Cancel test expects back;
        // TYPEPAGE=1 is the key the Save test expects to find unchanged.
        writeBytes(data() + QStringLiteral("Gorvane.ini"),
                   "[FORMAT]\r\nDATE=dd.mm.yyyy\r\nSYMBOL=UTF8\r\n[COMMON]\r\nTYPEPAGE=1\r\n");
        // Three animals, written as UTF-8 to match SYMBOL. The Cyrillic name at index 1 is what
        // the GEDCOM test looks for in the export and expects back at index 1 after import.
        writeBytes(data() + QStringLiteral("Gorvane.csv"),
                   (line(QStringLiteral("Rex"), QStringLiteral("M")) + line(QStringLiteral("Шарик"), QStringLiteral("M"))
                    + line(QStringLiteral("Bella"), QStringLiteral("F")))
                       .toUtf8());
    }
    void TearDown() override
    {
        // The OK test switches notifications on through the shared settings; turning them off here
        // keeps that from carrying into the next test.
        settings().notificationEnabled = false;
        Texts::resetToEnglish();
    }

    // The data folder path ends with a separator, as the file names appended to it show.
    QString data() const { return mainDataFolder(m_folder); }
    QString settingsFile() const { return data() + QStringLiteral("Gorvane.ini"); }

    // Shows the main window and waits until it is exposed and its icons have finished loading, so
    // later clicks do not race the loading.
    std::unique_ptr<TAnimals> open()
    {
        auto window = std::make_unique<TAnimals>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitFor([&] { return !window->iconsLoading(); }));
        return window;
    }

    // Opens the preferences from the main window's button and runs ACT on them; other modal
    // windows that come up meanwhile go to OTHERS (closed when none is given).
    void withPreferences(TAnimals &window, const std::function<void(TTuneForm &)> &act,
                         const std::function<void(QWidget *)> &others = closeIt)
    {
        // Counts whether the preferences window came up at all; checked once the click returns.
        bool seen = false;
        // The watcher is handed each modal window as it comes up; the preferences go to ACT,
        // everything else goes to OTHERS.
        ModalWatch watch([&](QWidget *w) {
            if (auto *form = qobject_cast<TTuneForm *>(w)) {
                // Only the first preferences window seen runs ACT, so ACT runs at most once per
                // call.
                if (seen)
                    return;
                seen = true;
                // ACT is captured by reference; that holds because this function does not return
                // until the click below, and the modal run it starts, are over.
                later([&act, form] { act(*form); });
                return;
            }
            others(w);
        });
        // The click only returns once the preferences window has closed, so the checks after it
        // see the state that window left behind.
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("TuneButton")), Qt::LeftButton);
        EXPECT_TRUE(seen);
        // tuneForm() is the one shared preferences window; every ACT must close it.
        EXPECT_FALSE(tuneForm().isVisible());
    }

    // The root of this folder also holds files kept outside the data folder: other data folders,
    // archives and GEDCOM files.
    TempDataFolder m_folder;
};

TEST_F(Preferences, OkPutsTheChoicesInForceWithoutWritingTheSettingsFile)
{
    auto window = open();
    // Bytes on disk before, to show later that OK left the file untouched.
    const QByteArray before = readBytes(settingsFile());
    // The settings file names no notification, so the reminder timer starts stopped.
    EXPECT_FALSE(window->reminderTimer()->isActive());
    withPreferences(*window, [](TTuneForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Preferences"));
        // The pattern of the settings file, on the item it matches.
        EXPECT_EQ(child<QComboBox>(&form, "ComboDate")->currentText(), QStringLiteral("dd.mm.yyyy"));
        EXPECT_EQ(child<QComboBox>(&form, "ComboSymbol")->currentText(), QStringLiteral("UTF8"));
        // Item 3 of the date box becomes the pattern yyyy-MM-dd with separator '-', as the checks
        // after closing show.
        choose(child<QComboBox>(&form, "ComboDate"), 3);
        // Item 0 of the encoding box is ANSI.
        choose(child<QComboBox>(&form, "ComboSymbol"), 0);
        // The encoding box takes effect at once.
        EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
        child<QLineEdit>(&form, "Edit1")->setText(QStringLiteral("Kennel Club"));
        child<QRadioButton>(&form, "ViewHypertext")->setChecked(true);
        child<QSpinBox>(&form, "RemindClock")->setValue(9);
        child<QSpinBox>(&form, "RemindDay")->setValue(7);
        child<QCheckBox>(&form, "Notification1")->setChecked(true);
        // OK closes the window, so no Cancel follows.
        clickTool(&form, "ButtonOK");
    });
    EXPECT_EQ(Dates::dateSettings().format, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(Dates::dateSettings().separator, QLatin1Char('-'));
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
    EXPECT_EQ(settings().organisationTitle, QStringLiteral("Kennel Club"));
    EXPECT_EQ(settings().treeForm, 1);
    EXPECT_EQ(settings().reminderHour, 9);
    EXPECT_EQ(settings().reminderDays, 7);
    EXPECT_TRUE(settings().notificationEnabled);
    EXPECT_TRUE(window->reminderTimer()->isActive());
    // OK applies the choices in memory only; the file is byte for byte as before.
    EXPECT_EQ(readBytes(settingsFile()), before);

    // Off again: the timer follows the box.
    withPreferences(*window, [](TTuneForm &form) {
        child<QCheckBox>(&form, "Notification1")->setChecked(false);
        clickTool(&form, "ButtonOK");
    });
    EXPECT_FALSE(window->reminderTimer()->isActive());
    EXPECT_EQ(readBytes(settingsFile()), before);
}

TEST_F(Preferences, SaveWritesEveryKeyAndKeepsTheCalendarsOwn)
{
    auto window = open();
    QString listFont;
    withPreferences(*window, [&](TTuneForm &form) {
        // Item 2 of the date box is written as dd/MM/yyyy.
        choose(child<QComboBox>(&form, "ComboDate"), 2);
        child<QLineEdit>(&form, "Edit1")->setText(QStringLiteral("Club"));
        child<QLineEdit>(&form, "Edit2")->setText(QStringLiteral("Main Street 1"));
        child<QLineEdit>(&form, "Edit3")->setText(QStringLiteral("+49 1 / club@example.org"));
        child<QRadioButton>(&form, "ViewHypertext")->setChecked(true);
        auto *face = child<QComboBox>(&form, "Edit1Font");
        ASSERT_GT(face->count(), 0);
        // Picks the last face so the saved LISTFONT is a value the test chose itself.
        face->setCurrentIndex(face->count() - 1);
        listFont = face->currentText();
        child<QSpinBox>(&form, "Edit1Size")->setValue(12);
        child<QSpinBox>(&form, "Edit2Size")->setValue(14);
        child<QSpinBox>(&form, "RemindClock")->setValue(9);
        child<QSpinBox>(&form, "RemindDay")->setValue(30);
        clickTool(&form, "ButtonSave");
    });
    // Reads the file that Save wrote back in, to check each key.
    const IniFile ini = IniFile::read(settingsFile());
    // Each key is "SECTION/NAME". TREEFONT is compared with the live setting because the test
    // leaves it as it was, and COMMON/TYPEPAGE must still be the 1 from SetUp.
    const std::pair<const char *, QString> keys[] = {
        {"LANGUAGES/LANGUAGE", QStringLiteral("en")},
        {"FORMAT/DATE", QStringLiteral("dd/MM/yyyy")},
        {"FORMAT/SYMBOL", QStringLiteral("UTF8")},
        {"ORGANIZATION/TITLE", QStringLiteral("Club")},
        {"ORGANIZATION/ADRESS", QStringLiteral("Main Street 1")},
        {"ORGANIZATION/PHONE", QStringLiteral("+49 1 / club@example.org")},
        {"TREE/VIEW", QStringLiteral("1")},
        {"FONT/LISTFONT", listFont},
        {"FONT/LISTSIZE", QStringLiteral("12")},
        {"FONT/TREEFONT", settings().treeFontName},
        {"FONT/TREESIZE", QStringLiteral("14")},
        {"REMIND/DAY", QStringLiteral("30")},
        {"REMIND/CLOCK", QStringLiteral("9")},
        {"COMMON/TYPEPAGE", QStringLiteral("1")},
    };
    for (const auto &[key, value] : keys) {
        const QString k = QLatin1String(key);
        // The text before the first '/' is the section and the rest is the name; for example,
        // "FONT/LISTSIZE" reads key LISTSIZE in section FONT.
        EXPECT_EQ(ini.readString(k.section(u'/', 0, 0), k.section(u'/', 1)), value) << key;
    }
    // Save also applies the list font to the open main window.
    EXPECT_EQ(window->listFont().family(), listFont);
    EXPECT_EQ(window->listFont().pointSize(), 12);
}

TEST_F(Preferences, CancelPutsBackWhatTheWindowShowed)
{
    auto window = open();
    const QByteArray before = readBytes(settingsFile());
    withPreferences(*window, [](TTuneForm &form) {
        // Item 1 of the language box is Russian, as the language test shows.
        choose(child<QComboBox>(&form, "RadioLang"), 1);
        choose(child<QComboBox>(&form, "ComboDate"), 3);
        choose(child<QComboBox>(&form, "ComboSymbol"), 0);
        // The encoding change is already in force while the window is open, so Cancel has
        // something real to undo.
        EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
        child<QRadioButton>(&form, "ViewHypertext")->setChecked(true);
        child<QSpinBox>(&form, "Edit2Size")->setValue(40);
        child<QSpinBox>(&form, "RemindDay")->setValue(50);
        child<QSpinBox>(&form, "RemindClock")->setValue(20);
        // A different data folder typed in; Cancel must not switch to it.
        child<QLineEdit>(&form, "EditPath1")->setText(QStringLiteral("/somewhere/else"));
        child<QLineEdit>(&form, "Edit1")->setText(QStringLiteral("typed"));
        clickTool(&form, "ButtonCancel");
    });
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("UTF8"));
    EXPECT_EQ(settings().languageCode, QStringLiteral("en"));
    EXPECT_EQ(Dates::dateSettings().format, QStringLiteral("dd.mm.yyyy"));
    // The settings file has no organisation section, so the title is empty.
    EXPECT_EQ(settings().organisationTitle, QString());
    // The hint still in English shows that the language choice was undone too.
    EXPECT_EQ(tx("tune_button_hint"), QStringLiteral("Preferences"));
    EXPECT_EQ(paths().dataFolder, data());
    EXPECT_EQ(readBytes(settingsFile()), before);

    withPreferences(*window, [this](TTuneForm &form) {
        // Reopened, the window shows the restored values again.
        EXPECT_EQ(child<QComboBox>(&form, "RadioLang")->currentIndex(), 0);
        EXPECT_EQ(child<QComboBox>(&form, "ComboDate")->currentText(), QStringLiteral("dd.mm.yyyy"));
        EXPECT_EQ(child<QComboBox>(&form, "ComboSymbol")->currentText(), QStringLiteral("UTF8"));
        // The graphic tree view, 10 for the tree size and 0 for both reminder values are what the
        // window shows for keys the settings file lacks.
        EXPECT_TRUE(child<QRadioButton>(&form, "ViewGraphic")->isChecked());
        EXPECT_EQ(child<QSpinBox>(&form, "Edit2Size")->value(), 10);
        EXPECT_EQ(child<QSpinBox>(&form, "RemindDay")->value(), 0);
        EXPECT_EQ(child<QSpinBox>(&form, "RemindClock")->value(), 0);
        EXPECT_EQ(child<QLineEdit>(&form, "EditPath1")->text(), data());
        // The organisation's fields are not put back.
        EXPECT_EQ(child<QLineEdit>(&form, "Edit1")->text(), QStringLiteral("typed"));
        clickTool(&form, "ButtonCancel");
    });
}

TEST_F(Preferences, AnotherDataFolderIsPreparedLockedAndItsRegisterShown)
{
    // Another breeder's folder: an ANSI data file and settings of its own, no sub-folders.
    const QString other = m_folder.root() + QStringLiteral("other");
    // A data file in a single-byte encoding, matching SYMBOL=ANSI in its own settings; its first
    // name must read as the string checked further down.
    writeBytes(other + QStringLiteral("/Gorvane.csv"), "01.01.2001;;M\xFCller;;;M\r\n02.02.2002;;Anna;;;F\r\n");
    // Its own settings: ANSI data and a five-day reminder, both expected once the folder is in
    // force.
    writeBytes(other + QStringLiteral("/Gorvane.ini"), "[FORMAT]\r\nSYMBOL=ANSI\r\n[REMIND]\r\nDAY=5\r\n");
    auto window = open();
    ASSERT_EQ(animalRegister().count(), 3);
    // The open main window holds a lock file in its data folder.
    const QString oldLock = DataFolderLock::lockPath(data());
    EXPECT_TRUE(QFileInfo::exists(oldLock));

    // A folder that cannot be made is reported, and the window stays.
    const QString impossible = data() + QStringLiteral("Gorvane.csv/inside");
    withPreferences(
        *window,
        [&](TTuneForm &form) {
            child<QLineEdit>(&form, "EditPath1")->setText(impossible);
            clickTool(&form, "ButtonOK");
            // After the failed OK the window is still up, so Cancel is needed to close it.
            EXPECT_TRUE(form.isVisible());
            clickTool(&form, "ButtonCancel");
        },
        [](QWidget *w) { press(w, QMessageBox::Ok); });
    // The failed attempt changed neither the folder nor the register.
    EXPECT_EQ(paths().dataFolder, data());
    EXPECT_EQ(animalRegister().count(), 3);

    withPreferences(*window, [&](TTuneForm &form) {
        // Typed without the closing "/".
        child<QLineEdit>(&form, "EditPath1")->setText(other);
        clickTool(&form, "ButtonOK");
    });
    const QString folder = other + QLatin1Char('/');
    EXPECT_EQ(paths().dataFolder, folder);
    // The new folder is also the one remembered for the next start.
    EXPECT_EQ(LoadPathData(), folder);
    // The missing sub-folders are created in the new folder.
    for (const char *sub : {"text", "icon", "foto", "fotos", "video", "files", "tmp"})
        EXPECT_TRUE(QFileInfo(folder + QLatin1String(sub)).isDir()) << sub;
    // The lock moves: released in the old folder, taken in the new one.
    EXPECT_FALSE(QFileInfo::exists(oldLock));
    EXPECT_TRUE(QFileInfo::exists(DataFolderLock::lockPath(folder)));
    // The new folder's own settings file is read: its encoding and reminder days are now in force.
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
    EXPECT_EQ(settings().reminderDays, 5);
    ASSERT_EQ(animalRegister().count(), 2);
    EXPECT_EQ(animalRegister().FieldOf(0, Field::NAM).toString(), QStringLiteral("Müller"));
    // The title is polled because it may update after the click has returned.
    EXPECT_TRUE(waitFor([&] { return window->windowTitle() == QStringLiteral("[2:1] - Müller"); }))
        << window->windowTitle().toStdString();
    // The first animal of the new register is selected.
    EXPECT_EQ(window->grid()->selectedIndex(), 0);

    withPreferences(*window, [&](TTuneForm &form) {
        EXPECT_EQ(child<QLineEdit>(&form, "EditPath1")->text(), folder);
        EXPECT_EQ(child<QComboBox>(&form, "ComboSymbol")->currentText(), QStringLiteral("ANSI"));
        EXPECT_EQ(child<QSpinBox>(&form, "RemindDay")->value(), 5);
        clickTool(&form, "ButtonCancel");
    });
}

TEST_F(Preferences, AnotherLanguageRelabelsTheOpenWindowsAtOnce)
{
    auto window = open();
    auto *tune = window->findChild<QToolButton *>(QStringLiteral("TuneButton"));
    EXPECT_EQ(tune->toolTip(), QStringLiteral("Preferences"));
    withPreferences(*window, [](TTuneForm &form) {
        screenshot(&form, QStringLiteral("tune-en-top"));
        // Scrolls down to the font group so the second picture shows the lower part of the window.
        form.findChild<QScrollArea *>()->ensureWidgetVisible(child<QWidget>(&form, "FontTree"));
        screenshot(&form, QStringLiteral("tune-en"));
        auto *languages = child<QComboBox>(&form, "RadioLang");
        EXPECT_EQ(languages->itemText(1), QStringLiteral("Russian"));
        choose(languages, 1);
        clickTool(&form, "ButtonOK");
    });
    EXPECT_EQ(settings().languageCode, QStringLiteral("ru"));
    // The open main window is relabelled without being reopened.
    EXPECT_EQ(tune->toolTip(), QString::fromUtf8("Настройки"));
    // Its other buttons follow the active text table, which no longer gives the English hint.
    EXPECT_EQ(window->findChild<QToolButton *>(QStringLiteral("ListButton"))->toolTip(), tx("list_button_hint"));
    EXPECT_NE(tx("list_button_hint"), QStringLiteral("Add person"));
    screenshot(window.get(), QStringLiteral("main-ru"));
    withPreferences(*window, [](TTuneForm &form) {
        // Reopened in Russian, the window takes its title from the text table.
        EXPECT_EQ(form.windowTitle(), tx("pref_tree_title"));
        EXPECT_EQ(child<QGroupBox>(&form, "GroupZip")->findChild<QPushButton *>(QStringLiteral("ZipBtn"))->text(),
                  QString::fromUtf8("Сжать"));
        // The organisation's and the GEDCOM group keep their captions in every language.
        EXPECT_EQ(child<QGroupBox>(&form, "GroupGedcom")->title(), QStringLiteral("GEDCOM"));
        EXPECT_EQ(child<QGroupBox>(&form, "GroupHiLo")->title(), QStringLiteral("Cynological Federation"));
        screenshot(&form, QStringLiteral("tune-ru"));
        // Switching back to English checks that the relabelling works in both directions.
        choose(child<QComboBox>(&form, "RadioLang"), 0);
        clickTool(&form, "ButtonOK");
    });
    EXPECT_EQ(tune->toolTip(), QStringLiteral("Preferences"));
}

TEST_F(Preferences, BackupAndRestoreFromTheWindowWithTheirProgress)
{
    // A large file keeps the backup busy long enough for Escape.
    QByteArray film(48 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < film.size(); ++i)
        film[i] = char((i * 2654435761u) >> 13);
    // The film and the portrait sit in sub-folders of the data folder, which the archive must
    // cover; the portrait's content shows whether the restore put the old file back.
    writeBytes(data() + QStringLiteral("video/Rex/film.avi"), film);
    writeBytes(data() + QStringLiteral("foto/Rex.jpg"), "before");
    auto window = open();
    const QString archive = m_folder.root() + QStringLiteral("backup.zip");

    // Escape on the progress window cancels the backup: no archive, no message.
    QStringList seen;
    withPreferences(
        *window,
        [](TTuneForm &form) {
            QTest::mouseClick(child<QPushButton>(&form, "ZipBtn"), Qt::LeftButton);
            clickTool(&form, "ButtonCancel");
        },
        [&](QWidget *w) {
            seen.append(QString::fromLatin1(w->metaObject()->className()));
            if (qobject_cast<QFileDialog *>(w)) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("ZIP Compress"));
                return answer(w, archive);
            }
            // frmProgress() is the one shared progress window.
            if (w == &frmProgress()) {
                screenshot(w, QStringLiteral("progress"));
                // Escape asks the running backup to stop.
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
            closeIt(w);
        });
    // Only the file dialog and the progress window came up, so the cancel produced no message box.
    EXPECT_EQ(seen, QStringList({QStringLiteral("QFileDialog"), QStringLiteral("Gorvane::Gui::TfrmProgress")}));
    // The cancel request is still set after the window has closed.
    EXPECT_TRUE(frmProgress().cancelRequested());
    EXPECT_FALSE(frmProgress().isVisible());
    // A cancelled backup leaves no archive behind.
    EXPECT_FALSE(QFileInfo::exists(archive));

    // The next backup runs normally. The progress window is looked at once it is well on its way.
    seen.clear();
    bool pictured = false;
    // The timer keeps firing inside the modal loops, polling every 5 ms while the backup runs.
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // Takes the picture once, the first time the window is visible at 20 percent or more.
        if (!pictured && frmProgress().isVisible() && frmProgress().overallPercent() >= 20) {
            pictured = true;
            screenshot(&frmProgress(), QStringLiteral("progress-running"));
        }
    });
    look.start();
    withPreferences(
        *window,
        [](TTuneForm &form) {
            QTest::mouseClick(child<QPushButton>(&form, "ZipBtn"), Qt::LeftButton);
            clickTool(&form, "ButtonCancel");
        },
        [&](QWidget *w) {
            seen.append(QString::fromLatin1(w->metaObject()->className()));
            if (qobject_cast<QFileDialog *>(w))
                return answer(w, archive);
            // The progress window is left alone so it can close itself when done.
            if (w != &frmProgress())
                closeIt(w);
        });
    EXPECT_FALSE(seen.contains(QStringLiteral("QMessageBox")));
    EXPECT_FALSE(frmProgress().cancelRequested());
    EXPECT_EQ(frmProgress().overallPercent(), 100);
    ASSERT_TRUE(QFileInfo::exists(archive));

    // Changed since: one animal fewer and a changed portrait.
    ASSERT_TRUE(registerSession().deleteAnimal(2).status.ok());
    writeBytes(data() + QStringLiteral("foto/Rex.jpg"), "since");
    ASSERT_EQ(animalRegister().count(), 2);

    // The restore closes the preferences window itself, so ACT only clicks the unpack button.
    withPreferences(
        *window,
        [](TTuneForm &form) { QTest::mouseClick(child<QPushButton>(&form, "UnZipBtn"), Qt::LeftButton); },
        [&](QWidget *w) {
            if (qobject_cast<QFileDialog *>(w)) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("ZIP Unpack"));
                return answer(w, archive);
            }
            if (w != &frmProgress())
                closeIt(w);
        });
    // The restored register is shown, and the window closed by itself.
    ASSERT_EQ(animalRegister().count(), 3);
    // Bella, deleted after the backup, is back at index 2.
    EXPECT_EQ(animalRegister().FieldOf(2, Field::NAM).toString(), QStringLiteral("Bella"));
    // The portrait has its content from backup time again, and the large film is intact.
    EXPECT_EQ(readBytes(data() + QStringLiteral("foto/Rex.jpg")), QByteArray("before"));
    EXPECT_EQ(readBytes(data() + QStringLiteral("video/Rex/film.avi")), film);
    // After the restore the session still holds the data folder's lock.
    EXPECT_TRUE(registerSession().holdsLock());
    EXPECT_TRUE(waitFor([&] { return window->windowTitle().startsWith(QStringLiteral("[3:")); }));
}

TEST_F(Preferences, GedcomExportAndImportFromTheWindow)
{
    auto window = open();
    const QString file = m_folder.root() + QStringLiteral("register.ged");
    withPreferences(
        *window,
        [](TTuneForm &form) {
            // With item 1 chosen, the export starts with the UTF-8 byte order mark, as checked
            // below.
            choose(child<QComboBox>(&form, "CodeGedcom"), 1);
            QTest::mouseClick(child<QPushButton>(&form, "ExportBtn"), Qt::LeftButton);
            clickTool(&form, "ButtonCancel");
        },
        [&](QWidget *w) {
            if (qobject_cast<QFileDialog *>(w)) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("GEDCOM Export"));
                return answer(w, file);
            }
            closeIt(w);
        });
    const QByteArray exported = readBytes(file);
    EXPECT_TRUE(exported.startsWith("\xEF\xBB\xBF" "0 HEAD\r\n"));
    // The Cyrillic name is written as UTF-8, with an empty surname between the slashes.
    EXPECT_TRUE(exported.contains(QString::fromUtf8("1 NAME Шарик //\r\n").toUtf8()));

    // One animal fewer, so the import's confirmation must count two animals being replaced.
    ASSERT_TRUE(registerSession().deleteAnimal(0).status.ok());
    QStringList texts;
    withPreferences(
        *window, [](TTuneForm &form) { QTest::mouseClick(child<QPushButton>(&form, "ImportBtn"), Qt::LeftButton); },
        [&](QWidget *w) {
            if (qobject_cast<QFileDialog *>(w))
                return answer(w, file);
            // Message boxes are collected and confirmed with OK, so the import goes ahead.
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                texts.append(box->text());
                return press(w, QMessageBox::Ok);
            }
            closeIt(w);
        });
    // Exactly one message box, the confirmation, came up.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(QStringLiteral("replaces all 2 animals")));
    // The import replaced the register with the exported three, the deleted Rex included.
    ASSERT_EQ(animalRegister().count(), 3);
    EXPECT_EQ(animalRegister().FieldOf(1, Field::NAM).toString(), QString::fromUtf8("Шарик"));
}

TEST_F(Preferences, TheCardEditorsPreferencesButtonOpensTheWindow)
{
    auto window = open();
    // An animal must be selected for the Edit button to open its card.
    window->grid()->selectAnimal(0);
    bool tuneSeen = false;
    ModalWatch watch([&](QWidget *w) {
        if (auto *card = qobject_cast<TAnimalForm *>(w)) {
            // Runs inside the card's modal loop: the command opens the preferences over the card,
            // and the card is rejected only after those have closed.
            later([card] {
                card->command(QStringLiteral("TuneButton"))->trigger();
                card->reject();
            });
            return;
        }
        if (auto *form = qobject_cast<TTuneForm *>(w)) {
            tuneSeen = true;
            // Closing the preferences with Cancel returns control to the card's queued action.
            later([form] { clickTool(form, "ButtonCancel"); });
            return;
        }
        closeIt(w);
    });
    QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("EditButton")), Qt::LeftButton);
    // The preferences window was reached through the card, not through the main window's button.
    EXPECT_TRUE(tuneSeen);
}

} // namespace
