// The card editors driven like a user: typing, the date pickers, the photo chosen in the file
// dialog, the icon cut with the right mouse button, and the files they leave in the data folder.

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/register/datafile.h"
#include "core/register/iconcut.h"
#include "core/startup/paths.h"
#include "core/text/datetext.h"
#include "core/util/textfile.h"
#include "gui/card/animalform.h"
#include "gui/card/animalnewform.h"
#include "gui/card/cardfields.h"
#include "gui/card/datefield.h"
#include "gui/card/portraitcutter.h"
#include "gui/common/appstate.h"
#include "gui/common/iconlist.h"
#include "support/opensession.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QScreen>
#include <QWheelEvent>

#include <memory>

using namespace Gorvane;
using namespace Gorvane::Gui;

namespace {

// A photo whose left half is red and right half blue, 400 x 300.
QImage halvesPhoto()
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(qRgb(255, 0, 0));
    // Columns 200 to 399 are blue, so a crop centred on x = 200 takes red on its left and blue on
    // its right.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 200; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(0, 0, 255));
    return photo;
}

// Encodes the image in memory at quality 95, so that writeFile can put the bytes under any path in
// the data folder.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// JPEG coding shifts colours slightly, so each channel may differ by up to 12.
bool near(QRgb a, QRgb b, int tolerance = 12)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// What the next modal message box said; it is answered with the button given.
struct BoxAnswer
{
    // Holds the message box's text, the file dialog's joined name filters, or the class name of
    // any other dialog.
    QString text;
    // Set once a dialog has been handled; it stays false if the helper gave up.
    bool seen = false;
};

// Watches for the next modal dialog and handles it: a message box is answered with BUTTON, a
// file dialog is given FILE, any other window is closed (its class name is kept as the text).
// Gives up after a few seconds so that it cannot answer a later test.
std::shared_ptr<BoxAnswer> answerNext(QMessageBox::StandardButton button, const QString &file = {})
{
    // The answer is shared between the caller and the timer's lambda, so it stays valid whichever
    // of them finishes first.
    auto answer = std::make_shared<BoxAnswer>();
    // The timer has no parent and deletes itself with deleteLater in each branch that stops it.
    auto *timer = new QTimer;
    // Counts polls that found no handled dialog: 500 polls of 10 ms is about five seconds.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, button, file, ticks] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            answer->text = box->text();
            answer->seen = true;
            // If the box does not have the requested button, its first button is pressed instead.
            QAbstractButton *pressed = box->button(button) ? box->button(button) : box->buttons().value(0);
            // The timer is stopped before the click because the click can open the next dialog;
            // stopping first means this answer is used for one dialog only.
            timer->stop();
            timer->deleteLater();
            pressed->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Typed into the name line as a user would; selectFile() leaves a focused line alone.
            answer->text = dialog->nameFilters().join(QStringLiteral(";;"));
            answer->seen = true;
            timer->stop();
            timer->deleteLater();
            if (auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                line->setText(file);
            // accept is called by name so that the dialog takes the typed file as a normal accept.
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            answer->text = QString::fromLatin1(other->metaObject()->className());
            answer->seen = true;
            timer->stop();
            timer->deleteLater();
            // Any other dialog is rejected, so that windows such as the calendar or the tree
            // return at once.
            other->reject();
        } else if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    // The timer is started before the call that opens a modal dialog, because that call does not
    // return until the dialog closes.
    timer->start(10);
    return answer;
}

template<typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The toolbar button's widget is clicked rather than the action being triggered, so the click
// follows the user's path. A failed ASSERT leaves only this helper.
void clickCommand(CardEditor &editor, const char *name)
{
    QAction *action = editor.command(QLatin1String(name));
    ASSERT_NE(action, nullptr) << name;
    QWidget *button = editor.findChild<QToolBar *>()->widgetForAction(action);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a field's text the way a user does: select everything, type over it.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    // Ctrl+A selects the whole text, so the typed text replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void turnWheel(QWidget *widget, QPointF at, int delta, Qt::MouseButtons buttons)
{
    // The wheel event carries a vertical angle delta and the mouse buttons held down; 120 is one
    // notch. It is delivered at once with sendEvent.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The data file as the editor's save left it.
QStringList savedLines()
{
    // Reads the data file the register session writes to, decodes it with the current data
    // encoding, and splits it on CRLF with empty lines dropped.
    QFile file(paths().dataFile);
    file.open(QIODevice::ReadOnly);
    return TextFile::decode(file.readAll(), currentDataEncoding()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

AnimalValues animal(const char *name, const char *sex, const char *father = "", const char *mother = "")
{
    AnimalValues v;
    v[size_t(Field::NAM)] = QString::fromUtf8(name);
    v[size_t(Field::SEX)] = QString::fromUtf8(sex);
    v[size_t(Field::FAT)] = QString::fromUtf8(father);
    v[size_t(Field::MOT)] = QString::fromUtf8(mother);
    return v;
}

class CardEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
        TAnimalRegister &reg = animalRegister();
        reg.ClearRegister();
        // Rex is the card opened by default; his breed, test and birth place are checked after a
        // rename.
        AnimalValues rex = animal("Rex", "M");
        rex[size_t(Field::BEG)] = QStringLiteral("12.03.2001");
        rex[size_t(Field::BRE)] = QStringLiteral("Collie");
        rex[size_t(Field::TST)] = QStringLiteral("HD:A");
        rex[size_t(Field::PLB)] = QStringLiteral("Berlin [52.52|13.40]");
        reg.AppendAnimal(rex);
        // Pup has Rex as father, which the rename test expects to follow the new name.
        reg.AppendAnimal(animal("Pup", "M", "Rex", "Bella"));
        reg.AppendAnimal(animal("Bella", "F"));
        // Nemo has no sex, which keeps him out of both parent lists and makes the data check fail
        // in the last test.
        reg.AppendAnimal(animal("Nemo", ""));
        reg.AppendAnimal(animal("Zara", "F", "", "Bella"));
        // The lower-case name checks that the father list is sorted without regard to case.
        reg.AppendAnimal(animal("anton", "M"));
        Testing::openRegisterSession();
        // The session gives one icon per animal in the register.
        ASSERT_EQ(iconList().count(), reg.count());

        // The photo lies at the folder's root, outside the data folders, as a file the user would
        // pick.
        m_photoFile = m_folder.root() + QStringLiteral("halves.jpg");
        halvesPhoto().save(m_photoFile, "JPG", 95);
        // These are all of Rex's files: photo, photo bitmap, green icon, album file and text. The
        // rename test expects each of them to move.
        m_folder.writeFile(QStringLiteral("foto/Rex.jpg"), encoded(halvesPhoto(), "JPG"));
        m_folder.writeFile(QStringLiteral("foto/Rex.bmp"), encoded(halvesPhoto().scaled(8, 6), "BMP"));
        QImage green(64, 64, QImage::Format_RGB32);
        green.fill(qRgb(0, 160, 0));
        m_folder.writeFile(QStringLiteral("icon/Rex.bmp"), encoded(green, "BMP"));
        m_folder.writeFile(QStringLiteral("fotos/Rex/show.jpg"), "x");
        m_folder.writeFile(QStringLiteral("text/Rex.txt"), "note");

        appState() = AppState{};
        // Animal 0 is Rex, the animal the editing card opens on.
        appState().CurrentAnimal = 0;
    }

    template<typename Editor>
    std::unique_ptr<Editor> open(QSize size = {1200, 800})
    {
        auto editor = std::make_unique<Editor>();
        editor->resize(size);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return editor;
    }

    Testing::TempDataFolder m_folder;
    QString m_photoFile;
};

QStringList items(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list.append(combo->itemText(i));
    return list;
}

} // namespace

TEST_F(CardEditorTest, NewAnimalWithPhotoAndCutIconIsAddedWithItsFiles)
{
    auto form = open<TAnimalNewForm>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add person"));
    auto *name = child<QLineEdit>(form.get(), "EditNAM");
    EXPECT_EQ(form->focusWidget(), name);
    auto *fathers = child<QComboBox>(form.get(), "ComboBoxFAT");
    auto *mothers = child<QComboBox>(form.get(), "ComboBoxMOT");
    // The list holds males only, sorted without regard to case; Nemo, who has no sex, is left out.
    EXPECT_EQ(items(fathers), (QStringList{QStringLiteral("anton"), QStringLiteral("Pup"), QStringLiteral("Rex")}));
    EXPECT_EQ(items(mothers), (QStringList{QStringLiteral("Bella"), QStringLiteral("Zara")}));
    EXPECT_EQ(fathers->currentText(), QString());
    EXPECT_EQ(items(child<QComboBox>(form.get(), "ComboBoxSEX")), (QStringList{QStringLiteral("Boy"), QStringLiteral("Girl")}));

    // The spaces around the name are trimmed when the card is saved, as the saved line shows.
    QTest::keyClicks(name, QStringLiteral("  Luna "));
    QTest::keyClicks(child<QComboBox>(form.get(), "ComboBoxSEX")->lineEdit(), QStringLiteral("Girl"));
    QTest::keyClicks(fathers->lineEdit(), QStringLiteral("Rex"));
    QTest::keyClicks(child<QLineEdit>(form.get(), "EditBRE"), QStringLiteral("Col;lie"));
    // On a new card the country field drops only the separator ";", keeping ":" and "±".
    QTest::keyClicks(child<QLineEdit>(form.get(), "EditCTR"), QStringLiteral("N;L:\u00B1"));

    // The birth date from the picker.
    auto *birth = form->findChild<DateField *>();
    QTest::mouseClick(child<QToolButton>(form.get(), "DateTimeBEG"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return birth->calendar()->isVisible(); }));
    birth->calendar()->setSelectedDate(QDate(2020, 5, 17));
    // Return in the calendar's table takes the selected date and closes the picker.
    QTest::keyClick(birth->calendar()->findChild<QAbstractItemView *>(), Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(form.get(), "DateBEG")->text(), QStringLiteral("17.05.2020"));

    // The photo from the file dialog.
    auto dialog = answerNext(QMessageBox::Ok, m_photoFile);
    QTest::mouseClick(child<QToolButton>(form.get(), "PictButton"), Qt::LeftButton);
    ASSERT_TRUE(dialog->seen);
    // The file dialog's filters include *.jpeg.
    EXPECT_TRUE(dialog->text.contains(QStringLiteral("*.jpeg")));
    EXPECT_TRUE(form->PhotoChosen());
    auto *portrait = form->findChild<PortraitCutter *>();
    EXPECT_EQ(portrait->photo().size(), QSize(400, 300));

    // The icon: right button down, a move previews it, one notch of the wheel up makes the
    // square 261, and the release asks before it cuts.
    const QPoint centre = portrait->panelPoint(QPoint(200, 150)).toPoint();
    QTest::mousePress(portrait, Qt::RightButton, {}, centre + QPoint(-20, 0));
    QTest::mouseMove(portrait, centre);
    turnWheel(portrait, centre, 120, Qt::RightButton);
    // The square starts at 256 and one notch adds 5, which gives 261.
    EXPECT_EQ(portrait->cropSide(), 261);
    auto question = answerNext(QMessageBox::Ok);
    QTest::mouseRelease(portrait, Qt::RightButton, {}, centre);
    ASSERT_TRUE(question->seen);
    EXPECT_EQ(question->text, QStringLiteral("Save?"));
    EXPECT_TRUE(form->IconCut());
    const QImage icon = form->fields()->icon();
    // The square is centred on the boundary between the halves, so the icon's left edge is red and
    // its right edge blue.
    EXPECT_TRUE(near(icon.pixel(4, 32), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(icon.pixel(60, 32), qRgb(0, 0, 255)));

    clickCommand(*form, "ListButton");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);

    TAnimalRegister &reg = animalRegister();
    ASSERT_EQ(reg.count(), 7);
    // The new animal is appended at index 6 and becomes the current animal.
    EXPECT_EQ(appState().CurrentAnimal, 6);
    EXPECT_TRUE(appState().RegisterChanged);
    EXPECT_TRUE(appState().GridRepaintPending);
    EXPECT_EQ(iconList().icon(6), icon);

    // The photo is copied under the new name at its full size of 400 x 300.
    const QImage portraitFile(m_folder.dataFolder() + QStringLiteral("foto/Luna.jpg"));
    EXPECT_EQ(portraitFile.size(), QSize(400, 300));
    const QImage iconFile(m_folder.dataFolder() + QStringLiteral("icon/Luna.bmp"));
    ASSERT_EQ(iconFile.size(), QSize(64, 64));
    EXPECT_EQ(iconFile.convertToFormat(QImage::Format_RGB32), icon.convertToFormat(QImage::Format_RGB32));

    const QStringList lines = savedLines();
    ASSERT_EQ(lines.size(), 7);
    // The name is trimmed, the ";" in the breed is gone, and the country keeps "NL:±".
    EXPECT_EQ(lines.at(6), QStringLiteral("17.05.2020;;Luna;Rex;;F;Collie;;;;;;NL:\u00B1;;;;;;;;;;"));
}

TEST_F(CardEditorTest, EditingShowsTheCardAndARenameMovesFilesAndChildren)
{
    auto form = open<TAnimalForm>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Rex"));
    auto *name = child<QLineEdit>(form.get(), "EditNAM");
    EXPECT_EQ(name->text(), QStringLiteral("Rex"));
    EXPECT_EQ(child<QComboBox>(form.get(), "ComboBoxSEX")->currentText(), QStringLiteral("Boy"));
    EXPECT_EQ(child<QLineEdit>(form.get(), "DateBEG")->text(), QStringLiteral("12.03.2001"));
    EXPECT_EQ(child<QLineEdit>(form.get(), "EditPLB")->text(), QStringLiteral("Berlin [52.52|13.40]"));
    // Never the animal itself, a female or one of no sex.
    EXPECT_EQ(items(child<QComboBox>(form.get(), "ComboBoxFAT")), (QStringList{QStringLiteral("anton"), QStringLiteral("Pup")}));
    EXPECT_EQ(form->findChild<PortraitCutter *>()->photo().size(), QSize(400, 300));
    // The icon comes from icon/Rex.bmp, which SetUp filled with green.
    EXPECT_EQ(form->fields()->icon().pixel(10, 10), qRgb(0, 160, 0));

    retype(name, QStringLiteral(" Max"));
    // A stored ":" stays when the user types beside it.
    auto *tests = child<QLineEdit>(form.get(), "EditTST");
    // The cursor goes to the end without selecting, so the typed text is appended.
    tests->end(false);
    QTest::keyClicks(tests, QStringLiteral(":x"));
    EXPECT_EQ(tests->text(), QStringLiteral("HD:Ax"));

    clickCommand(*form, "ListButton");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(name->text(), QStringLiteral("Max"));
    // Each of Rex's five files now exists only under the new name.
    for (const char *file : {"foto/%1.jpg", "foto/%1.bmp", "icon/%1.bmp", "text/%1.txt", "fotos/%1/show.jpg"}) {
        EXPECT_TRUE(m_folder.exists(QString::fromLatin1(file).arg(QStringLiteral("Max")))) << file;
        EXPECT_FALSE(m_folder.exists(QString::fromLatin1(file).arg(QStringLiteral("Rex")))) << file;
    }
    const QStringList lines = savedLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), QStringLiteral("12.03.2001;;Max;;;M;Collie;;;;;;;;Berlin [52.52|13.40];;;;;;;HD:Ax;"));
    // Pup's father field follows the rename to Max.
    EXPECT_EQ(lines.at(1), QStringLiteral(";;Pup;Max;Bella;M;;;;;;;;;;;;;;;;;"));
}

TEST_F(CardEditorTest, RefusedNamesLeaveTheEditorOpenAndTheRegisterAsItWas)
{
    struct Case { bool newAnimal; const char *typed; const char *key; };
    // Names that match an existing animal regardless of case are refused, and so are names
    // containing "/", "*" or "..". "pup" refused while Rex is being edited shows that another
    // animal's name counts as taken.
    const Case cases[] = {
        {false, "pup", "msg_person_already_list"},
        {false, "a/b", "msg_not_symbol"},
        {false, "..", "msg_not_symbol"},
        {true, "REX", "msg_person_already_list"},
        {true, "x*y", "msg_not_symbol"},
    };
    // The data file as SetUp left it; every refused case must leave it unchanged.
    const QStringList before = savedLines();
    for (const Case &c : cases) {
        std::unique_ptr<CardEditor> form;
        if (c.newAnimal)
            form = open<TAnimalNewForm>();
        else
            form = open<TAnimalForm>();
        retype(child<QLineEdit>(form.get(), "EditNAM"), QString::fromLatin1(c.typed));
        auto box = answerNext(QMessageBox::Ok);
        clickCommand(*form, "ListButton");
        ASSERT_TRUE(box->seen) << c.typed;
        EXPECT_EQ(box->text, tx(c.key)) << c.typed;
        EXPECT_TRUE(form->isVisible()) << c.typed;
        EXPECT_FALSE(appState().RegisterChanged) << c.typed;
        EXPECT_EQ(savedLines(), before) << c.typed;
        // The rename did not happen, so Rex's photo keeps its name.
        EXPECT_TRUE(m_folder.exists(QStringLiteral("foto/Rex.jpg")));
    }
}

TEST_F(CardEditorTest, RefusedCharactersHaveNoEffectWhenTypedOrPasted)
{
    struct Case { bool newAnimal; const char *field; const char *typed; const char *shown; };
    // Name, date, living place and breed drop ";", ":" and "±". The sex and mother lists and the
    // new card's country drop only ";". The country on the editing card drops all three.
    const Case cases[] = {
        {true, "EditNAM", "a;b:c\u00B1d", "abcd"},
        {true, "DateBEG", "01;.02:.2003\u00B1", "01.02.2003"},
        {true, "EditPLL", "Paris;:", "Paris"},
        {true, "EditBRE", "Col;lie", "Collie"},
        // The lists and the country of a new card keep out only the separator.
        {true, "ComboBoxSEX", "B;oy:", "Boy:"},
        {true, "ComboBoxMOT", "Be;lla:\u00B1", "Bella:\u00B1"},
        {true, "EditCTR", "N;L:\u00B1", "NL:\u00B1"},
        {false, "EditCTR", "N;L:\u00B1", "NL"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CardEditor> form;
        if (c.newAnimal)
            form = open<TAnimalNewForm>();
        else
            form = open<TAnimalForm>();
        QWidget *control = form->findChild<QWidget *>(QLatin1String(c.field));
        ASSERT_NE(control, nullptr) << c.field;
        // For a combo box the text is typed into its line edit.
        auto *edit = qobject_cast<QComboBox *>(control) ? qobject_cast<QComboBox *>(control)->lineEdit()
                                                        : qobject_cast<QLineEdit *>(control);
        ASSERT_NE(edit, nullptr) << c.field;
        const QString typed = QString::fromUtf8(c.typed);
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.field << (c.newAnimal ? " (new)" : "");

        // Pasted text loses the same characters and keeps the rest.
        retype(edit, QString());
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.field << " pasted";
    }
}

TEST_F(CardEditorTest, DatePickersOpenAtTheDateTheTextReadsAsAndWriteTheUsersFormat)
{
    auto form = open<TAnimalNewForm>();
    auto *field = form->fields()->dateField(Field::END);
    struct Case { const char *text; QDate opens; };
    // A date is read from text that may carry padding, a one-digit day or month, or a word before
    // the year. "before 2001" and "between 2001 and 2005" open on 1 January 2001. Text that cannot
    // be read, and an empty field, open on 30 December 1899.
    for (const Case &c : {Case{"12.03.2001", QDate(2001, 3, 12)}, Case{" 5.3.2001 ", QDate(2001, 3, 5)},
                          Case{"before 2001", QDate(2001, 1, 1)}, Case{"between 2001 and 2005", QDate(2001, 1, 1)},
                          Case{"unknown", QDate(1899, 12, 30)}, Case{"", QDate(1899, 12, 30)}}) {
        retype(field->edit(), QString::fromLatin1(c.text));
        QTest::mouseClick(field->picker(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->calendar()->isVisible(); }));
        EXPECT_EQ(field->calendar()->selectedDate(), c.opens) << c.text;
        // Escape closes the picker without choosing a date.
        QTest::keyClick(field->calendar()->findChild<QAbstractItemView *>(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !field->calendar()->isVisible(); }));
        EXPECT_EQ(field->edit()->text(), QString::fromLatin1(c.text)) << "an unpicked date changes nothing";
    }
    for (const auto &[format, written] : {std::pair{"dd.mm.yyyy", "04.07.2005"}, {"yyyy-mm-dd", "2005-07-04"},
                                          {"mm/dd/yyyy", "07/04/2005"}}) {
        // The format changes while the editor is open, and the picked date is written in the
        // format in force at that moment. Here "mm" is the month: "dd.mm.yyyy" gives 04.07.2005.
        Dates::SetDateFormat(QString::fromLatin1(format));
        QTest::mouseClick(field->picker(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->calendar()->isVisible(); }));
        field->calendar()->setSelectedDate(QDate(2005, 7, 4));
        QTest::keyClick(field->calendar()->findChild<QAbstractItemView *>(), Qt::Key_Return);
        EXPECT_FALSE(field->calendar()->isVisible());
        EXPECT_EQ(field->edit()->text(), QString::fromLatin1(written)) << format;
    }
}

TEST_F(CardEditorTest, TheWheelChangesTheSquareOnlyWithTheRightButtonAndACancelledCutKeepsTheIcon)
{
    auto form = open<TAnimalForm>();
    auto *portrait = form->findChild<PortraitCutter *>();
    const QImage before = form->fields()->icon();
    // The photo point (100, 150) lies in the red half.
    const QPoint centre = portrait->panelPoint(QPoint(100, 150)).toPoint();

    turnWheel(portrait, centre, 120, Qt::NoButton);
    // Without the right button held, the wheel leaves the square at its starting size of 256.
    EXPECT_EQ(portrait->cropSide(), 256);
    QTest::mousePress(portrait, Qt::RightButton, {}, centre);
    turnWheel(portrait, centre, -120, Qt::RightButton);
    turnWheel(portrait, centre, -120, Qt::RightButton);
    // Two notches down subtract 2 x 5, which gives 246.
    EXPECT_EQ(portrait->cropSide(), 246);
    turnWheel(portrait, centre, 60, Qt::RightButton); // half a notch waits for the other half
    EXPECT_EQ(portrait->cropSide(), 246);
    turnWheel(portrait, centre, 60, Qt::RightButton);
    // The two half notches add up to 120, one step of 5, which gives 251.
    EXPECT_EQ(portrait->cropSide(), 251);

    // The preview shows the red half while the button is held; cancelling puts the old icon back.
    QTest::mouseMove(portrait, centre + QPoint(1, 1));
    // While the button is held, the icon shows the preview of the red square.
    EXPECT_TRUE(near(form->fields()->icon().pixel(32, 32), qRgb(255, 0, 0)));
    auto question = answerNext(QMessageBox::Cancel);
    QTest::mouseRelease(portrait, Qt::RightButton, {}, centre);
    ASSERT_TRUE(question->seen);
    EXPECT_FALSE(form->IconCut());
    // Cancelling the question puts back the icon that was shown before the drag.
    EXPECT_EQ(form->fields()->icon(), before);

    // Every opening starts again from a square of 256.
    form->hide();
    form->show();
    EXPECT_EQ(portrait->cropSide(), 256);
}

TEST_F(CardEditorTest, RemovingThePhotoTakesTheIconAtOnceAndTheFilesOnSave)
{
    QImage shown(64, 64, QImage::Format_RGB32);
    shown.fill(Qt::green);
    // Gives Rex a known icon, so that its removal can be seen at once.
    iconList().setIcon(0, shown);
    {
        auto form = open<TAnimalForm>();
        auto box = answerNext(QMessageBox::Ok);
        QTest::mouseClick(child<QToolButton>(form.get(), "DeleButton"), Qt::LeftButton);
        ASSERT_TRUE(box->seen);
        EXPECT_EQ(box->text, QStringLiteral("Remove Photo?"));
        // Removing the photo clears the icon in the list at once, before anything is saved.
        EXPECT_TRUE(iconList().icon(0).isNull());
        EXPECT_EQ(form->fields()->icon(), Pictures::WhitePicture(64, 64));
        auto discard = answerNext(QMessageBox::Discard);
        // Leaving with Discard keeps the files on disk and leaves the register unchanged.
        clickCommand(*form, "ExitButton");
        ASSERT_TRUE(discard->seen);
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_FALSE(appState().RegisterChanged);
        EXPECT_TRUE(m_folder.exists(QStringLiteral("foto/Rex.jpg")));
    }
    // The second removal is saved: the photo and the icon file are deleted, but foto/Rex.bmp
    // stays.
    auto form = open<TAnimalForm>();
    auto box = answerNext(QMessageBox::Ok);
    QTest::mouseClick(child<QToolButton>(form.get(), "DeleButton"), Qt::LeftButton);
    ASSERT_TRUE(box->seen);
    clickCommand(*form, "ListButton");
    EXPECT_TRUE(appState().RegisterChanged);
    EXPECT_FALSE(m_folder.exists(QStringLiteral("foto/Rex.jpg")));
    EXPECT_FALSE(m_folder.exists(QStringLiteral("icon/Rex.bmp")));
    EXPECT_TRUE(m_folder.exists(QStringLiteral("foto/Rex.bmp")));
}

TEST_F(CardEditorTest, BackAsksBeforeDiscardingEditsAndSavingWithoutChangesStillSaves)
{
    const QStringList before = savedLines();
    // The editing card and the new card both run the same sequence of Back, Cancel and Discard.
    for (const bool newCard : {false, true}) {
        std::unique_ptr<CardEditor> form;
        if (newCard)
            form = open<TAnimalNewForm>();
        else
            form = open<TAnimalForm>();
        // Nothing changed: Back closes at once.
        clickCommand(*form, "ExitButton");
        EXPECT_FALSE(form->isVisible()) << newCard;
        EXPECT_EQ(form->result(), QDialog::Rejected);

        // A changed field: Cancel keeps the editor and the edit, Discard leaves without saving.
        form->show();
        retype(child<QLineEdit>(form.get(), "EditBRE"), QStringLiteral("Poodle"));
        // Retyping the breed is a change that Back must ask about.
        EXPECT_TRUE(form->hasUnsavedChanges());
        auto cancel = answerNext(QMessageBox::Cancel);
        clickCommand(*form, "ExitButton");
        ASSERT_TRUE(cancel->seen) << newCard;
        EXPECT_EQ(cancel->text, QStringLiteral("Discard the changes?"));
        EXPECT_TRUE(form->isVisible()) << newCard;
        EXPECT_EQ(child<QLineEdit>(form.get(), "EditBRE")->text(), QStringLiteral("Poodle"));
        auto discard = answerNext(QMessageBox::Discard);
        clickCommand(*form, "ExitButton");
        ASSERT_TRUE(discard->seen) << newCard;
        EXPECT_FALSE(form->isVisible()) << newCard;
        EXPECT_FALSE(appState().RegisterChanged);
        // After Discard the data file is unchanged.
        EXPECT_EQ(savedLines(), before);
    }

    // Escape asks the same question: a chosen photo is a change too.
    {
        auto form = open<TAnimalForm>();
        EXPECT_FALSE(form->hasUnsavedChanges());
        // Choosing a photo counts as a change even though no field's text was edited.
        ASSERT_TRUE(form->loadPhoto(m_photoFile));
        auto cancel = answerNext(QMessageBox::Cancel);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        ASSERT_TRUE(cancel->seen);
        EXPECT_TRUE(form->isVisible());
        auto discard = answerNext(QMessageBox::Discard);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        ASSERT_TRUE(discard->seen);
        EXPECT_FALSE(form->isVisible());
    }

    // Saving with nothing changed still marks the register as changed and rewrites the same lines.
    auto form = open<TAnimalForm>();
    EXPECT_EQ(child<QLineEdit>(form.get(), "EditBRE")->text(), QStringLiteral("Collie"));
    clickCommand(*form, "ListButton");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(appState().RegisterChanged);
    EXPECT_EQ(savedLines(), before);

    // A blank name on a new card adds nothing.
    auto added = open<TAnimalNewForm>();
    QTest::keyClicks(child<QLineEdit>(added.get(), "EditBRE"), QStringLiteral("Poodle"));
    clickCommand(*added, "ListButton");
    EXPECT_EQ(added->result(), QDialog::Rejected);
    EXPECT_EQ(animalRegister().count(), 6);
}

TEST_F(CardEditorTest, EveryToolbarButtonHasItsHintInTheChosenLanguage)
{
    Localisation::ApplyLanguage(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-de/strings.xml"));
    const struct
    {
        const char *button;
        const char *german;
    } hints[] = {
        {"ListButton", "Speichern"}, {"TreeButton", "Stammbaum"}, {"MateButton", "Testverpaarung"}, {"GlobButton", "Karte"},
        {"GenrButton", "Einzelbericht"}, {"CalnButton", "Kalender"}, {"FotoButton", "Fotoalbum"},
        {"KinoButton", "Videoalbum"}, {"FileButton", "Dateialbum"}, {"RichButton", "Familiengeschichte"},
        {"TuneButton", "Einstellungen"}, {"HelpButton", "Hilfe"}, {"ExitButton", "zurück"},
    };
    auto form = open<TAnimalForm>();
    QStringList names;
    for (QAction *action : form->findChild<QToolBar *>()->actions()) {
        // The breeding figures beside the tree button are a label, not a command.
        if (!action->isSeparator() && !action->objectName().isEmpty())
            names.append(action->objectName());
    }
    // The count matches the table, so no command is left without a checked hint.
    ASSERT_EQ(names.size(), int(std::size(hints)));
    for (const auto &h : hints) {
        QAction *action = form->command(QLatin1String(h.button));
        ASSERT_NE(action, nullptr) << h.button;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(h.german)) << h.button;
    }
    // The place buttons beside the three place fields say what they open, as the globe does.
    for (const char *place : {"PlacePLB", "PlacelPLL", "PlacePLD"})
        EXPECT_EQ(child<QToolButton>(form.get(), place)->toolTip(), QStringLiteral("Karte")) << place;
    // Only when screenshots are wanted: the globe's hint is shown for 60 seconds and the test
    // waits for a visible tooltip window. It then grabs the top 260 pixels of the editor's frame.
    if (const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !folder.isEmpty()) {
        QWidget *globe = form->findChild<QToolBar *>()->widgetForAction(form->command(QStringLiteral("GlobButton")));
        QToolTip::showText(globe->mapToGlobal(QPoint(globe->width() / 2, globe->height())), globe->toolTip(), globe,
                           globe->rect(), 60000);
        QWidget *tip = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = w;
            return tip != nullptr;
        }));
        if (tip) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tip));
        }
        QScreen *screen = form->screen();
        screen->grabWindow(0, form->x(), form->y(), form->frameGeometry().width(), 260).save(folder + QStringLiteral("/card-hints-de.png"));
    }
    // The new-card editor shares four commands with the editing card and must give them the same
    // hints.
    auto added = open<TAnimalNewForm>();
    for (const char *button : {"ListButton", "TuneButton", "HelpButton", "ExitButton"}) {
        const QString hint = added->command(QLatin1String(button))->toolTip();
        EXPECT_EQ(hint, form->command(QLatin1String(button))->toolTip()) << button;
    }
    // Texts go back to English so that the German strings do not affect anything after this test.
    Texts::resetToEnglish();
}

TEST_F(CardEditorTest, TheWindowTakesTheMainWindowsPlaceAndArrangesTheGroupsByItsShape)
{
    QWidget mainWindow;
    mainWindow.setGeometry(60, 80, 1100, 700);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // The editor is given the main window as its parent and takes the main window's size.
    TAnimalForm form(&mainWindow);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), mainWindow.size());
    auto *first = child<QGroupBox>(&form, "GroupMain");
    auto *second = child<QGroupBox>(&form, "GroupMore");
    // QTRY waits for the layout to settle. A wide window puts the two groups side by side.
    QTRY_VERIFY(second->x() > first->x());
    EXPECT_EQ(second->y(), first->y());

    form.resize(700, 1000);
    // Once the window is taller than it is wide, the groups are stacked one above the other.
    QTRY_VERIFY(second->y() > first->y());
    EXPECT_EQ(second->x(), first->x());
}

TEST_F(CardEditorTest, TreeAndReportWaitForACleanDataCheckAndTheAlbumsTakeTheCurrentAnimal)
{
    auto form = open<TAnimalForm>();
    // Nemo has no sex: the data check's report comes instead of the tree or the report.
    for (const char *command : {"TreeButton", "GenrButton"}) {
        auto shown = answerNext(QMessageBox::Ok);
        clickCommand(*form, command);
        ASSERT_TRUE(shown->seen) << command;
        EXPECT_EQ(shown->text, QStringLiteral("Gorvane::TTestForm")) << command;
    }
    // Row 3 is Nemo; once he is removed the data check finds nothing, and the tree opens.
    animalRegister().removeRow(3);
    // Set before each command, so the check below shows that every command opened from the card
    // clears it.
    appState().AlbumScopeAll = true;
    const std::pair<const char *, const char *> commands[] = {
        {"TreeButton", "Gorvane::TTreeBmpForm"}, {"RichButton", "Gorvane::TRichForm"},
        {"FotoButton", "Gorvane::TFotoForm"}, {"KinoButton", "Gorvane::TKinoForm"},
        {"FileButton", "Gorvane::TFileForm"}, {"CalnButton", "Gorvane::TCalnForm"}};
    for (const auto &[command, shownText] : commands) {
        auto shown = answerNext(QMessageBox::Ok);
        clickCommand(*form, command);
        ASSERT_TRUE(shown->seen) << command;
        // The helper reports each opened window by its class name, so every command is checked
        // against the window it should open.
        EXPECT_TRUE(shown->text.contains(QLatin1String(shownText))) << command << " showed " << shown->text.toStdString();
        EXPECT_FALSE(appState().AlbumScopeAll) << command;
    }
    EXPECT_TRUE(form->isVisible());
}
