// The album windows driven like a user: the photo album and its viewer, the files album and the
// description dialog, with the list files and stored files they leave in the data folder.
// With GORVANE_SCREENSHOTS naming a folder, the windows are saved there as pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

#include "core/albums/album.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "gui/albums/albumgrid.h"
#include "gui/albums/descform.h"
#include "gui/albums/fileform.h"
#include "gui/albums/fotoform.h"
#include "gui/albums/photoview.h"
#include "gui/albums/viewphotoform.h"
#include "gui/common/appstate.h"
#include "windowtest.h"

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// Converts UTF-8 literals used for animal names and file names.
QString u8(const char *s) { return QString::fromUtf8(s); }

void screenshot(QWidget &window, const QString &name)
{
    // Screenshots are saved only when the variable names a folder; pending events are processed
    // first so the grab shows the laid-out window.
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    window.grab().save(folder + QLatin1Char('/') + name);
}

// A photo of SIZE with a colour of its own, a frame and its number, as JPEG.
void writePhoto(const QString &path, QSize size, int number)
{
    QImage photo(size, QImage::Format_RGB32);
    // Hue steps by 47 degrees per number and wraps at 360, so neighbouring photos differ in
    // colour; number 8 gives 376 % 360 = hue 16.
    const QColor colour = QColor::fromHsv((number * 47) % 360, 150, 220);
    QPainter p(&photo);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.darker(220));
    p.fillRect(photo.rect(), gradient);
    p.setPen(QPen(Qt::white, std::max(2, size.width() / 60)));
    // The ring is inset by a fifth of each side, so a 640x480 photo gets a 384x288 ellipse
    // starting at (128,96).
    p.drawEllipse(QRect(QPoint(0, 0), size).adjusted(size.width() / 5, size.height() / 5, -size.width() / 5, -size.height() / 5));
    QFont font;
    font.setPixelSize(size.height() / 4);
    p.setFont(font);
    p.drawText(photo.rect(), Qt::AlignCenter, QString::number(number));
    p.end();
    // Creates the target folder so the writer can open the path; a failed write stops the test
    // with the path shown.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "jpeg");
    ASSERT_TRUE(writer.write(photo)) << path.toStdString();
}

class AlbumWindows : public testing::Test
{
protected:
    AlbumWindows()
    {
        // Each test starts from English texts, a default application state and a register of two
        // animals, Rex at row 0 and Bella at row 1, which scope() refers to by index.
        Texts::resetToEnglish();
        Gui::appState() = Gui::AppState{};
        TAnimalRegister &reg = animalRegister();
        reg.ClearRegister();
        for (const char *name : {"Rex", "Bella"}) {
            AnimalValues values;
            values[int(Field::NAM)] = u8(name);
            reg.AppendAnimal(values);
        }
    }
    // Empties the register again so nothing carries over to the next test.
    ~AlbumWindows() override { animalRegister().ClearRegister(); }

    // Chooses between the general album and one animal's, the animal given as a register row, -1
    // for none.
    void scope(bool all, int animal = -1)
    {
        Gui::appState().AlbumScopeAll = all;
        Gui::appState().CurrentAnimal = animal;
    }

    // An album folder with COUNT photos listed in its list file.
    QString photoAlbum(const QString &animal, int count)
    {
        // The returned folder ends in a separator, as file names are appended to it directly.
        const QString folder = Album::folderOf(AlbumKind::Photos, animal);
        QByteArray list;
        // Landscape, portrait, square and wide in turn, photo i taking sizes[i % 4], so thumbnails
        // of each aspect are made.
        const QSize sizes[] = {QSize(640, 480), QSize(480, 640), QSize(600, 600), QSize(800, 450)};
        for (int i = 0; i < count; ++i) {
            // Names are numbered from 1 with two digits, Photo 01.jpg to Photo 20.jpg, each listed
            // on its own CRLF line in order.
            const QString name = QStringLiteral("Photo %1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
            writePhoto(folder + name, sizes[i % 4], i + 1);
            list += name.toUtf8() + "\r\n";
        }
        writeBytes(folder + QStringLiteral("Gorvane.fts"), list);
        return folder;
    }

    // A path under the temporary root but outside the album folders, for files to add and for
    // export targets.
    QString outside(const char *name) const { return m_folder.root() + QStringLiteral("outside/") + u8(name); }

    TempDataFolder m_folder;
};

// Picks FILE in the file dialog that opens, as a user typing its name.
void chooseInDialog(QWidget *modal, const QString &file)
{
    // Fails the calling test if the modal is not a file dialog; the name goes into the dialog's
    // file-name field when that field is found, and accept is queued so it runs from the dialog's
    // own event loop after this handler returns.
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    ASSERT_NE(dialog, nullptr);
    if (auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        line->setText(file);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

} // namespace

TEST_F(AlbumWindows, photoAlbumShowsAtOnceAndFillsIn)
{
    // Twenty photos in the general album, so thumbnails are still being made right after show.
    photoAlbum(QString(), 20);
    scope(true);
    TFotoForm form;
    form.resize(1100, 900);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Photo album"));
    EXPECT_EQ(form.album().count(), 20);
    // While the pictures are made, the commands that change the list and Back wait, and the
    // window does not close.
    EXPECT_TRUE(form.thumbnailsLoading());
    EXPECT_FALSE(form.command(QStringLiteral("PictButton"))->isEnabled());
    EXPECT_FALSE(form.command(QStringLiteral("ExitButton"))->isEnabled());
    EXPECT_TRUE(form.command(QStringLiteral("SaveButton"))->isEnabled());
    // The progress bar is visible only while thumbnails load.
    EXPECT_TRUE(form.progressBar()->isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());

    // Waits for loading to end; only then do the delete command and the Dele1 popup item become
    // available.
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }));
    EXPECT_FALSE(form.progressBar()->isVisible());
    EXPECT_TRUE(form.command(QStringLiteral("DeleButton"))->isEnabled());
    EXPECT_TRUE(form.popupMenu()->findChild<QAction *>(QStringLiteral("Dele1"))->isEnabled());
    // Decoded at the cell's size, not at the photo's.
    EXPECT_EQ(form.picture(0).size(), QSize(200, 150));
    // Cells are 200 pixels: a 640x480 photo fits at 200x150, a 480x640 one at 150x200, and the
    // column count is the viewport width divided by 200.
    EXPECT_EQ(form.picture(1).size(), QSize(150, 200));
    EXPECT_EQ(form.grid()->columns(), form.grid()->viewport()->width() / 200);
    screenshot(form, QStringLiteral("photo-album.png"));

    // Re-flow: a narrow window keeps one column.
    form.resize(150, 600);
    // The re-flow is awaited rather than checked at once; with one column the 20 photos take 20
    // rows.
    ASSERT_TRUE(waitFor([&] { return form.grid()->columns() == 1; }));
    EXPECT_EQ(form.grid()->rows(), 20);
    form.close();
    // Once loading is over, close is accepted.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AlbumWindows, onlyAnotherAlbumIsReadAgain)
{
    // Rex gets three photos and Bella two, each in a folder of its own.
    photoAlbum(QStringLiteral("Rex"), 3);
    photoAlbum(QStringLiteral("Bella"), 2);
    TFotoForm form;
    scope(false, 0);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Photo album Rex"));
    EXPECT_EQ(form.album().count(), 3);
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }));
    // A selection away from the start, to check that reopening the same album keeps it.
    form.grid()->setCurrentCell(2);
    form.close();

    // The same album: its pictures and its selection stay.
    form.show();
    // No reload: loading is off straight away and picture 0 is already decoded.
    EXPECT_FALSE(form.thumbnailsLoading());
    EXPECT_FALSE(form.picture(0).isNull());
    EXPECT_EQ(form.album().selected(), 2);
    form.close();

    // Bella's row makes the form read another album, with her title and count and the selection
    // back at 0.
    scope(false, 1);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Photo album Bella"));
    EXPECT_EQ(form.album().count(), 2);
    EXPECT_EQ(form.album().selected(), 0);
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }));
    form.close();

    // The general album after an animal's; a missing list file is made.
    scope(true);
    form.show();
    // The general album has no list file yet; showing it creates one, and the empty grid still has
    // one row.
    EXPECT_EQ(form.album().count(), 0);
    EXPECT_TRUE(m_folder.exists(QStringLiteral("fotos/Gorvane.fts")));
    EXPECT_EQ(form.grid()->rows(), 1);
    form.close();
}

TEST_F(AlbumWindows, addEditAndDeleteThroughTheirDialogs)
{
    scope(false, 0);
    TFotoForm form;
    form.show();
    // Two JPEGs and one PNG outside the album; the first has an upper-case extension to check how
    // names are normalised.
    writePhoto(outside("Show day.JPEG"), QSize(300, 200), 1);
    writePhoto(outside("second.jpg"), QSize(300, 200), 2);
    writeBytes(outside("drawing.png"), "png");

    {
        // The handler answers the file dialog that PictButton opens, picking the JPEG by name.
        ModalWatch watch([&](QWidget *w) { chooseInDialog(w, outside("Show day.JPEG")); });
        form.command(QStringLiteral("PictButton"))->trigger();
    }
    ASSERT_EQ(form.album().count(), 1);
    // The file is stored under its base name with the extension lowered, .JPEG becoming .jpg, and
    // its 300x200 photo gives a 200x133 thumbnail.
    EXPECT_EQ(form.album().entries().at(0).fileName, QStringLiteral("Show day.jpg"));
    EXPECT_EQ(form.picture(0).size(), QSize(200, 133));
    // addFile adds without a dialog and selects the new entry, and the grid's current cell follows
    // it.
    form.addFile(outside("second.jpg"));
    EXPECT_EQ(form.album().selected(), 1);
    EXPECT_EQ(form.grid()->currentCell(), 1);

    // A clash is refused with a warning; another picture type silently.
    {
        ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Ok); });
        // The repeated second.jpg brings the one warning; the PNG is dropped without a message, so
        // only one text is collected.
        form.addFile(outside("second.jpg"));
        form.addFile(outside("drawing.png"));
        EXPECT_EQ(watch.texts(), QStringList{QStringLiteral("File with that name already exists!")});
    }
    EXPECT_EQ(form.album().count(), 2);

    // Edit: a new name and a note of two lines.
    {
        ModalWatch watch([](QWidget *w) {
            auto *desc = qobject_cast<TDescForm *>(w);
            ASSERT_NE(desc, nullptr);
            EXPECT_EQ(desc->nameEdit()->text(), QStringLiteral("second"));
            desc->nameEdit()->selectAll();
            // Typed with trailing dots, which are dropped: Rex at two.. is stored as Rex at
            // two.jpg, keeping the extension.
            QTest::keyClicks(desc->nameEdit(), QStringLiteral("Rex at two.."));
            QTest::keyClicks(desc->noteEdit(), QStringLiteral("first line"));
            QTest::keyClick(desc->noteEdit(), Qt::Key_Return);
            QTest::keyClicks(desc->noteEdit(), QStringLiteral("second line"));
            desc->ButtonOKClick();
        });
        form.command(QStringLiteral("EditButton"))->trigger();
    }
    // Each entry is name, colon and note on one CRLF line, the note's line break stored as the two
    // encoded control characters; an entry without a note has no colon.
    EXPECT_EQ(m_folder.readFile(QStringLiteral("fotos/Rex/Gorvane.fts")),
              QByteArray("Show day.jpg\r\nRex at two.jpg:first line\x0c\x0bsecond line\r\n"));
    // The rename is done on disk as well as in the list.
    EXPECT_TRUE(m_folder.exists(QStringLiteral("fotos/Rex/Rex at two.jpg")));

    // A name of dots only is refused, and so is a clash.
    for (const char *name : {"...", "Show day"}) {
        // The handler fills in the description dialog when it appears and presses OK on any
        // message box that follows; the warning is the second text the watch collects.
        ModalWatch watch([name](QWidget *w) {
            if (auto *desc = qobject_cast<TDescForm *>(w)) {
                desc->nameEdit()->selectAll();
                QTest::keyClicks(desc->nameEdit(), u8(name));
                desc->ButtonOKClick();
            } else {
                press(w, QMessageBox::Ok);
            }
        });
        form.EditButtonClick();
        EXPECT_EQ(watch.texts().value(1), QLatin1String(name) == QLatin1String("...")
                                              ? QStringLiteral("Characters /\\:*?<>| Banned in the name of the file")
                                              : QStringLiteral("File with that name already exists!"));
    }
    // After both refusals the entry keeps its earlier name.
    EXPECT_EQ(form.album().entries().at(1).fileName, QStringLiteral("Rex at two.jpg"));

    // Delete asks first; Cancel keeps the entry, OK removes it and its file.
    {
        // Cancel on the confirmation leaves the album as it was.
        ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Cancel); });
        form.command(QStringLiteral("DeleButton"))->trigger();
        EXPECT_EQ(watch.texts(), QStringList{QStringLiteral("Remove Photo?")});
    }
    EXPECT_EQ(form.album().count(), 2);
    {
        ModalWatch watch([](QWidget *w) { press(w, QMessageBox::Ok); });
        form.command(QStringLiteral("DeleButton"))->trigger();
    }
    EXPECT_EQ(form.album().count(), 1);
    // Removing the last entry moves the selection back to entry 0, and the grid follows.
    EXPECT_EQ(form.album().selected(), 0);
    EXPECT_EQ(form.grid()->currentCell(), 0);
    EXPECT_FALSE(m_folder.exists(QStringLiteral("fotos/Rex/Rex at two.jpg")));
    // The list file is rewritten with only the remaining entry.
    EXPECT_EQ(m_folder.readFile(QStringLiteral("fotos/Rex/Gorvane.fts")), QByteArray("Show day.jpg\r\n"));

    // Export through the save dialog.
    {
        ModalWatch watch([&](QWidget *w) {
            // The save dialog proposes the selected entry's file name.
            EXPECT_EQ(qobject_cast<QFileDialog *>(w)->selectedFiles().value(0).section(QLatin1Char('/'), -1),
                      QStringLiteral("Show day.jpg"));
            chooseInDialog(w, outside("exported.jpg"));
        });
        form.command(QStringLiteral("SaveButton"))->trigger();
    }
    // The export matches the stored photo byte for byte.
    EXPECT_EQ(readBytes(outside("exported.jpg")), m_folder.readFile(QStringLiteral("fotos/Rex/Show day.jpg")));
    form.close();
}

TEST_F(AlbumWindows, viewerZoomsAboutTheCentreAndSavesACopy)
{
    const QString folder = Album::folderOf(AlbumKind::Photos, QString());
    // A 2400x1800 photo, far larger than the viewer, so fitting and zooming change the drawn size.
    writePhoto(folder + QStringLiteral("Big.jpg"), QSize(2400, 1800), 7);
    writeBytes(folder + QStringLiteral("Gorvane.fts"), "Big.jpg:the big one\r\n");
    scope(true);
    TFotoForm form;
    form.show();
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }));

    // The handler acts only on this viewer, which opens as a modal when Return is pressed on the
    // grid.
    TViewPhotoForm *viewer = form.viewer();
    bool checked = false;
    {
        ModalWatch watch([&](QWidget *w) {
            if (w != viewer)
                return;
            viewer->resize(1000, 760);
            Gui::PhotoView *view = viewer->view();
            // The resize is awaited until the viewport is wider than 900; before fitting, the
            // picture is drawn at its full 2400x1800.
            ASSERT_TRUE(waitFor([&] { return view->viewport()->width() > 900; }));
            EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Big.jpg"));
            EXPECT_EQ(view->picture().size(), QSize(2400, 1800));
            EXPECT_EQ(view->geometry().image.size(), QSize(2400, 1800));

            // Fit, then zoom in twice with the wheel and once with Plus: the centre stays.
            viewer->command(QStringLiteral("SizeButton"))->trigger();
            EXPECT_TRUE(view->geometry().fill);
            // The viewport centre as a fraction of the drawn picture, from the scroll position
            // plus half the viewport; (0.5, 0.5) would be the picture's middle.
            auto centre = [view] {
                const QRect picture = view->geometry().pictureRect();
                const QPoint middle = view->scrollPosition() + QPoint(view->viewport()->width() / 2, view->viewport()->height() / 2);
                return QPointF(double(middle.x() - picture.x()) / picture.width(), double(middle.y() - picture.y()) / picture.height());
            };
            // Six wheel notches, each with a delta of -120, sent to the viewport at (100,100).
            for (int i = 0; i < 6; ++i) {
                QWheelEvent wheel(QPointF(100, 100), view->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                                  QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(view->viewport(), &wheel);
            }
            const QPointF before = centre();
            viewer->command(QStringLiteral("PlusButton"))->trigger();
            const QPointF after = centre();
            // Plus must keep the centre within 0.01 of the picture's size on each axis.
            EXPECT_NEAR(after.x(), before.x(), 0.01);
            EXPECT_NEAR(after.y(), before.y(), 0.01);
            viewer->command(QStringLiteral("MinusButton"))->trigger();
            // After Minus the picture is still wider than the 1000-pixel window, so the drag below
            // can scroll.
            EXPECT_GT(view->geometry().image.width(), 1000);
            screenshot(*viewer, QStringLiteral("photo-viewer-zoomed.png"));

            // Dragging right and down stops at the left and top edges.
            view->horizontalScrollBar()->setValue(0);
            view->verticalScrollBar()->setValue(0);
            // With the scroll bars at 0, a drag from (300,300) to (500,450) pulls right by 200 and
            // down by 150 past the edge, so the picture's top-left must stay at the origin.
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
            QMouseEvent move(QEvent::MouseMove, QPointF(500, 450), view->viewport()->mapToGlobal(QPointF(500, 450)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(500, 450));
            EXPECT_EQ(view->geometry().image.topLeft(), QPoint(0, 0));

            // outside("") is the outside folder itself, created so saveCopy can write into it.
            QDir().mkpath(outside(""));
            viewer->saveCopy(outside("copy.jpg"));
            // reject closes the viewer and ends its modal run; checked then shows that the handler
            // really ran.
            viewer->reject();
            checked = true;
        });
        QTest::keyClick(form.grid(), Qt::Key_Return);
    }
    EXPECT_TRUE(checked);
    // The saved copy equals the stored file byte for byte, not a re-encoded image.
    EXPECT_EQ(readBytes(outside("copy.jpg")), m_folder.readFile(QStringLiteral("fotos/Big.jpg")));
    form.close();
}

TEST_F(AlbumWindows, filesAlbumShowsIconsNamesAndNotes)
{
    // Four files of different types, plus a list file that also names one that does not exist.
    const QString folder = Album::folderOf(AlbumKind::Files, QStringLiteral("Rex"));
    writeBytes(folder + QStringLiteral("Pedigree certificate of Rex.pdf"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    writeBytes(folder + QStringLiteral("vaccinations.txt"), "rabies 2024\n");
    writeBytes(folder + QStringLiteral("show results.ods"), "PK\x03\x04");
    writeBytes(folder + QStringLiteral("bark.wav"), "RIFF....WAVEfmt ");
    // Entries with a long note, an empty note after the colon, a two-line note, no colon at all,
    // and the missing gone.doc at index 4.
    writeBytes(folder + QStringLiteral("Gorvane.fls"),
               QByteArray("Pedigree certificate of Rex.pdf:Issued by the club in May, signed by the judge and the breeder\r\n"
                          "vaccinations.txt:\r\n"
                          "show results.ods:Best of breed\x0c\x0bjunior class\r\n"
                          "bark.wav\r\n"
                          "gone.doc:the file has gone\r\n"));
    scope(false, 0);
    TFileForm form;
    form.resize(900, 500);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Files album Rex"));
    ASSERT_TRUE(waitFor([&] { return !form.thumbnailsLoading(); }));
    // The files album uses 128-pixel cells and an icon of IconSide for each file present; the
    // missing file gets no picture.
    EXPECT_EQ(form.grid()->cellSide(), 128);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.picture(i).width(), TFileForm::IconSide) << i;
    EXPECT_TRUE(form.picture(4).isNull());
    screenshot(form, QStringLiteral("files-album.png"));

    // Add keeps the base name and lowers the extension.
    writeBytes(outside("Litter Plan.TXT"), "plan");
    form.addFile(outside("Litter Plan.TXT"));
    // The new entry goes at index 5, after the five listed ones, with its base name kept and its
    // extension lowered.
    EXPECT_EQ(form.album().entries().at(5).fileName, QStringLiteral("Litter Plan.txt"));
    EXPECT_FALSE(form.picture(5).isNull());

    // Opening a file that has gone does nothing.
    form.grid()->setCurrentCell(4);
    // Nothing is checked beyond openSelected returning for the missing entry.
    form.openSelected();
    form.close();
}
