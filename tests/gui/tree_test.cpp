// The graphic tree window: zoom, keys, dragging, double-click, save and print, driven with Qt
// Test's input functions.

#include "core/register/animalregister.h"
#include "core/reports/registerchart.h"
#include "gui/common/appstate.h"
#include "gui/reports/treebmpform.h"
#include "gui/reports/treepictureview.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Gorvane;
using Gui::TreePictureView;

namespace {

using Mode = TreePictureView::Mode;

// Only the size of this white picture matters to the view tests.
std::shared_ptr<TreePicture> blankPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return std::make_shared<ImageTreePicture>(image);
}

// A view of a fixed size, shown, holding PICTURE at actual size.
struct ShownView
{
    explicit ShownView(std::shared_ptr<TreePicture> picture, QSize size = {400, 300})
    {
        // Scroll bars that are always on keep the viewport size fixed whatever the zoom, so scroll
        // maxima and viewport points stay predictable.
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(size);
        view.setPicture(std::move(picture));
        view.show();
        // Waiting for exposure means sizes, scroll ranges and grabs come from a real window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QPoint centreInPicture() const { return view.toPicture(view.viewport()->rect().center()); }
    TreePictureView view;
};

// The register in force: Sire and Dam with three pups, and a second founder.
void loadSmallRegister()
{
    // The register is cleared and refilled in order, so Sire, Dam, the three pups and Loner are
    // rows 0 to 5; parents are named in FAT and MOT.
    TAnimalRegister &reg = animalRegister();
    reg.ClearRegister();
    const char *rows[][4] = {{"Sire", "M", "", ""},        {"Dam", "F", "", ""},
                             {"Pup One", "M", "Sire", "Dam"}, {"Pup Two", "F", "Sire", "Dam"},
                             {"Pup Three", "", "Sire", "Dam"}, {"Loner", "M", "", ""}};
    for (const auto &r : rows) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromUtf8(r[0]);
        v[size_t(Field::SEX)] = QString::fromUtf8(r[1]);
        v[size_t(Field::FAT)] = QString::fromUtf8(r[2]);
        v[size_t(Field::MOT)] = QString::fromUtf8(r[3]);
        v[size_t(Field::BRE)] = QStringLiteral("Maine Coon");
        reg.AppendAnimal(v);
    }
}

// The view point that shows picture point P.
QPoint viewPointOf(const TreePictureView &view, QPointF p)
{
    // Scales the picture point by displayed size over picture size, then subtracts the scroll
    // offset, which Fit mode does not use. Example: a 2000-wide picture shown 1818 wide with
    // scroll x 100 puts x 1000 at 909 - 100 = 809.
    const QSize shown = view.displayedSize();
    const QSize picture = view.picture()->size();
    const QPoint offset = view.mode() == Mode::Fit ? QPoint() : view.scrollPosition();
    return QPoint(int(p.x() * shown.width() / picture.width()) - offset.x(),
                  int(p.y() * shown.height() / picture.height()) - offset.y());
}

TEST(TreeView, PlusShrinksMinusAndWheelDownEnlarge)
{
    ShownView v(blankPicture(2000, 1000));
    v.view.zoom(1 / TreePictureView::ZoomStep); // what the Plus button does
    EXPECT_EQ(v.view.mode(), Mode::Zoomed);
    // With ZoomStep at 1.1, as the fit test below assumes: 2000 / 1.1 = 1818.2 and 1000 / 1.1 =
    // 909.1, rounded to 1818 x 909.
    EXPECT_EQ(v.view.displayedSize(), QSize(1818, 909));
    v.view.zoom(TreePictureView::ZoomStep); // Minus
    EXPECT_EQ(v.view.displayedSize(), QSize(2000, 1000));

    // An angle delta of -120 is one notch toward the user, which enlarges by one step: 2000 x 1000
    // becomes 2200 x 1100.
    QWheelEvent down(QPointF(100, 100), v.view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.view.viewport(), &down);
    EXPECT_EQ(v.view.displayedSize(), QSize(2200, 1100));
    QWheelEvent up(QPointF(100, 100), v.view.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.view.viewport(), &up);
    EXPECT_EQ(v.view.displayedSize(), QSize(2000, 1000));
}

TEST(TreeView, SmallestPictureStopsZoomingDown)
{
    ShownView v(blankPicture(40, 20));
    // Shrinking would give 40 / 1.1 = 36.4 and 20 / 1.1 = 18.2, rounded to 36 and 18.
    v.view.zoom(1 / TreePictureView::ZoomStep); // 36 + 18 would not exceed 60
    EXPECT_EQ(v.view.displayedSize(), QSize(40, 20));
    v.view.zoom(TreePictureView::ZoomStep);
    EXPECT_EQ(v.view.displayedSize(), QSize(44, 22));
}

TEST(TreeView, ZoomKeepsTheCentreAndFitKeepsTheAspect)
{
    ShownView v(blankPicture(4000, 3000));
    // Each zoom must keep the picture point under the viewport centre within 2 pixels, the slack
    // allowed for rounding the displayed size.
    v.view.setScrollPosition({1000, 1200});
    const QPoint before = v.centreInPicture();
    for (const double f : {1.1, 1.1, 1 / 1.1, 1 / 1.1, 1 / 1.1}) {
        v.view.zoom(f);
        const QPoint after = v.centreInPicture();
        EXPECT_NEAR(after.x(), before.x(), 2);
        EXPECT_NEAR(after.y(), before.y(), 2);
    }

    v.view.toggleSize();
    EXPECT_EQ(v.view.mode(), Mode::Fit);
    const QSize view = v.view.viewport()->size();
    const QSize shown = v.view.displayedSize();
    // Fitted, one side fills the viewport and the 4:3 aspect is kept within 0.02.
    EXPECT_TRUE(shown.width() == view.width() || shown.height() == view.height());
    EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0 / 3.0, 0.02);
    // Zooming from the fitted view starts from the fitted picture.
    v.view.zoom(TreePictureView::ZoomStep);
    EXPECT_EQ(v.view.displayedSize(), QSize(int(std::nearbyint(shown.width() * 1.1)),
                                            int(std::nearbyint(shown.height() * 1.1))));
    v.view.toggleSize();
    EXPECT_EQ(v.view.mode(), Mode::Fit); // zoomed goes to fitted
    v.view.toggleSize();
    // From Fit the toggle returns to actual size, the full 4000 x 3000.
    EXPECT_EQ(v.view.displayedSize(), QSize(4000, 3000));
}

TEST(TreeView, KeysScrollToCornersAndByFiftyPixels)
{
    ShownView v(blankPicture(3000, 2000));
    const int hMax = v.view.horizontalScrollBar()->maximum();
    const int vMax = v.view.verticalScrollBar()->maximum();
    // A scroll range above zero is needed, or every case would clamp to the origin.
    ASSERT_GT(hMax, 0);
    struct Case
    {
        Qt::Key key;
        QPoint from;
        QPoint to;
    };
    const Case cases[] = {
        {Qt::Key_PageUp, {500, 500}, {hMax, 0}},   {Qt::Key_End, {500, 500}, {0, vMax}},
        {Qt::Key_Home, {500, 500}, {0, 0}},        {Qt::Key_PageDown, {500, 500}, {hMax, vMax}},
        {Qt::Key_Left, {500, 500}, {450, 500}},    {Qt::Key_Right, {500, 500}, {550, 500}},
        {Qt::Key_Up, {500, 500}, {500, 450}},      {Qt::Key_Down, {500, 500}, {500, 550}},
        {Qt::Key_Left, {20, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        v.view.setScrollPosition(c.from);
        QTest::keyClick(&v.view, c.key);
        EXPECT_EQ(v.view.scrollPosition(), c.to) << c.key;
    }
}

TEST(TreeView, DraggingFollowsThePointerAndStopsAtTheEdges)
{
    ShownView v(blankPicture(3000, 2000));
    QWidget *surface = v.view.viewport();
    // A drag is a press, one move that carries no button but has the left button held, and a
    // release.
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
    };
    v.view.setScrollPosition({500, 400});
    drag({200, 200}, {150, 170}); // the picture moves left and up with the pointer
    // The pointer moves by (-50, -30), so the scroll position moves the other way: (500 + 50, 400
    // + 30).
    EXPECT_EQ(v.view.scrollPosition(), QPoint(550, 430));
    drag({10, 10}, {300, 250});
    // A move of (+290, +240) takes (550, 430) to (260, 190).
    EXPECT_EQ(v.view.scrollPosition(), QPoint(260, 190));
    drag({10, 10}, {350, 250}); // dragged right beyond its left edge: back at the edge
    EXPECT_EQ(v.view.scrollPosition(), QPoint(0, 0));
    const QPoint end(v.view.horizontalScrollBar()->maximum(), v.view.verticalScrollBar()->maximum());
    v.view.setScrollPosition(end - QPoint(20, 20));
    drag({300, 200}, {100, 100}); // and left beyond its right edge
    EXPECT_EQ(v.view.scrollPosition(), end);
}

TEST(TreeView, ShowsExactlyThePictureItDraws)
{
    Testing::TempDataFolder folder;
    loadSmallRegister();
    const auto chart = std::make_shared<RegisterChart>(animalRegister(), nullptr, QString(), 10);
    ShownView v(chart, {500, 260});
    v.view.setScrollPosition({40, 30});
    const QImage full = chart->toImage();
    const QImage shown = v.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Clipping to the picture keeps the comparison to the part of the viewport the picture covers
    // at scroll (40, 30).
    const QRect inPicture = QRect(QPoint(40, 30), shown.size()).intersected(full.rect());
    EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), inPicture.size())), full.copy(inPicture));
}

// The form of the register chart, drawn from the register in force.
struct RegisterTree
{
    // folder is declared before form, so the temporary data folder exists while the form is built
    // and outlives it; the register is loaded and the state reset before the tree is drawn.
    RegisterTree()
    {
        loadSmallRegister();
        Gui::appState() = Gui::AppState{};
        EXPECT_TRUE(form.DrawPaintTreeDown());
        form.resize(700, 500);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Finds the layout box of a register row; it relies on the form's picture being the
    // RegisterChart drawn by DrawPaintTreeDown, and throws rather than return nothing for an
    // unknown row.
    const LayoutEntry &entryOf(int row) const
    {
        for (const LayoutEntry &e : static_cast<const RegisterChart *>(form.picture())->layout())
            if (e.Row == row)
                return e;
        throw std::logic_error("no entry");
    }
    Testing::TempDataFolder folder;
    TTreeBmpForm form;
};

TEST(TreeWindow, DoubleClickOnABoxSelectsTheAnimalAtAnyZoom)
{
    for (const int zooms : {0, 3, -4, -12}) {
        RegisterTree tree;
        TreePictureView *view = tree.form.view();
        // Positive counts enlarge by 1.1 per step and negative ones shrink, so -12 shows the
        // smallest picture.
        const double f = zooms > 0 ? 1.1 : 1 / 1.1;
        for (int i = 0; i < std::abs(zooms); ++i)
            view->zoom(f);
        int chosen = -1;
        QObject::connect(&tree.form, &TTreeBmpForm::animalChosen, [&](int row) { chosen = row; });
        const LayoutEntry &pup = tree.entryOf(3);
        // Adding the scroll position turns the view point into a point of the displayed picture;
        // subtracting 50 puts the box's corner 50 pixels inside the viewport.
        view->setScrollPosition(viewPointOf(*view, QPointF(pup.Left, pup.Top)) + view->scrollPosition()
                                - QPoint(50, 50));
        // A point 100 to the right and 40 below the box's corner in picture units, which the check
        // below requires to be visible at every zoom.
        const QPoint target = viewPointOf(*view, QPointF(pup.Left + 100, pup.Top + 40));
        ASSERT_TRUE(view->viewport()->rect().contains(target)) << zooms;
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, target);
        // A hit on the box emits the row, stores it as the current animal and closes the form as
        // accepted.
        EXPECT_EQ(chosen, 3) << zooms;
        EXPECT_EQ(Gui::appState().CurrentAnimal, 3);
        EXPECT_FALSE(tree.form.isVisible());
        EXPECT_EQ(tree.form.result(), QDialog::Accepted);
    }
}

TEST(TreeWindow, DoubleClickBesideTheBoxesDoesNothing)
{
    RegisterTree tree;
    TreePictureView *view = tree.form.view();
    const LayoutEntry &sire = tree.entryOf(0);
    // Below the hit area of the founders' row and left of the pups.
    const QPoint target = viewPointOf(*view, QPointF(sire.Left + 20, sire.Top + 80));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_TRUE(tree.form.isVisible());
    // The current animal keeps the -1 it had after the state was reset, and the form stays open.
    EXPECT_EQ(Gui::appState().CurrentAnimal, -1);
}

TEST(TreeWindow, SaveButtonWritesGorvaneBmp)
{
    RegisterTree tree;
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The dialog offers its file in the current folder, so that folder is moved into the temporary
    // folder and restored after the save.
    QDir::setCurrent(dir.path());
    QString offered;
    // The timer fires once the modal dialog's event loop runs, reads the name it offers and
    // accepts it; trigger() returns only after the dialog closes. A failed ASSERT here leaves only
    // the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->selectedFiles().value(0);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    tree.form.findChild<QAction *>(QStringLiteral("SaveButton"))->trigger();
    QDir::setCurrent(old);
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/Gorvane.bmp"))) << offered.toStdString();
    QFile file(dir.filePath(QStringLiteral("Gorvane.bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP file starts with the bytes "BM"; the decoded image must then equal the drawn picture.
    EXPECT_TRUE(file.read(2) == "BM");
    const QImage saved(dir.filePath(QStringLiteral("Gorvane.bmp")));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), tree.form.picture()->toImage());
}

TEST(TreeWindow, PrintsToAPdfPage)
{
    RegisterTree tree;
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tree.pdf")));
    ASSERT_TRUE(tree.form.printTo(printer).ok());
    QFile pdf(dir.filePath(QStringLiteral("tree.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(TreeWindow, NoSecondDrawingWhileOneRuns)
{
    Testing::TempDataFolder folder;
    loadSmallRegister();
    Gui::appState() = Gui::AppState{};
    // While busy is set, both drawings refuse and leave the form without a picture; a drawing that
    // runs clears busy again.
    Gui::appState().busy = true;
    TTreeBmpForm form;
    EXPECT_FALSE(form.DrawPaintTreeDown());
    EXPECT_FALSE(form.DrawPaintGree());
    EXPECT_EQ(form.picture(), nullptr);
    Gui::appState().busy = false;
    EXPECT_TRUE(form.DrawPaintTreeDown());
    EXPECT_FALSE(Gui::appState().busy);
}

// An animal with six known generations: every ancestor named, fathers males, mothers females.
void loadSixGenerations()
{
    TAnimalRegister &reg = animalRegister();
    reg.ClearRegister();
    int next = 0;
    // Appends the animal and, above generation 6, its parents; returns its name.
    std::function<QString(const char *, int)> add = [&](const char *sex, int generation) {
        // next++ gives each name a number in the order the names are made.
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(sex[0] == 'M' ? "Sire" : "Dam")).arg(next++);
        AnimalValues v;
        v[size_t(Field::NAM)] = name;
        v[size_t(Field::SEX)] = QLatin1String(sex);
        v[size_t(Field::BRE)] = QStringLiteral("Labrador Retriever");
        if (generation < 6) {
            v[size_t(Field::FAT)] = add("M", generation + 1);
            v[size_t(Field::MOT)] = add("F", generation + 1);
        }
        reg.AppendAnimal(v);
        return name;
    };
    add("M", 0);
}

TEST(TreeWindow, PedigreeOfSixGenerationsIsWholeFittedSavedAndPrinted)
{
    Testing::TempDataFolder folder;
    loadSixGenerations();
    Gui::appState() = Gui::AppState{};
    // The proband is appended after all 126 of its ancestors, so its row is count() - 1.
    Gui::appState().CurrentAnimal = animalRegister().count() - 1; // the youngest, appended last
    TTreeBmpForm form;
    ASSERT_TRUE(form.DrawPaintGree());
    // Six columns of 256 x 2^6 rows below the card: the mother's half of the chart is there.
    ASSERT_EQ(form.picture()->size(), QSize(1654, 285 + 16384 + 10));
    const QImage picture = form.picture()->toImage();
    // Halfway down the 16384 rows of the chart the mother's half begins; 100 rows into it lies her
    // box.
    EXPECT_EQ(picture.pixelColor(250, 285 + 8192 + 100), QColor(0xFF, 0x66, 0xCC)); // the mother
    // Past an offset of 10, five columns of 256 and half a column more reach the sixth column; 100
    // rows above the chart's bottom lies its last box, a mother's.
    EXPECT_EQ(picture.pixelColor(10 + 1280 + 128, 285 + 16384 - 100), QColor(0xFF, 0x66, 0xCC));

    form.resize(900, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto shot = [&](const char *name) {
        // Screenshots are saved only when GORVANE_SCREENSHOTS names a folder.
        if (const QString dir = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !dir.isEmpty())
            form.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
    };
    shot("pedigree-actual.png");
    // Fitted, the whole height shows in the window.
    form.findChild<QAction *>(QStringLiteral("SizeButton"))->trigger();
    ASSERT_EQ(form.view()->mode(), Mode::Fit);
    // The scroll bar hides only after the fitted layout has been applied, so the test waits for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.view()->verticalScrollBar()->isVisible(); }));
    const QSize fitted = form.view()->displayedSize();
    EXPECT_EQ(fitted.height(), form.view()->viewport()->height());
    // 1654 / 16679 is about 0.0992; the fitted picture keeps that aspect within 0.005.
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 1654.0 / 16679.0, 0.005);
    shot("pedigree-fitted.png");
    form.findChild<QAction *>(QStringLiteral("SizeButton"))->trigger();
    // At actual size the view scrolls down to the last row of the picture.
    QTest::keyClick(form.view(), Qt::Key_End);
    // 285 + 16384 + 10 = 16679 rows, so at the bottom the scroll position plus the viewport height
    // reaches that.
    EXPECT_EQ(form.view()->scrollPosition().y() + form.view()->viewport()->height(), 16679);
    shot("pedigree-bottom.png");

    // Saved and printed whole.
    QTemporaryDir dir;
    ASSERT_TRUE(form.saveTo(dir.filePath(QStringLiteral("Gorvane.bmp"))).ok());
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("Gorvane.bmp"))).size(), QSize(1654, 16679));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("pedigree.pdf")));
    ASSERT_TRUE(form.printTo(printer).ok());
    // A PDF of a whole page of boxes is expected to exceed 1000 bytes, more than an empty
    // document.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("pedigree.pdf"))).size(), 1000);
}

TEST(TreeWindow, ZoomPicturesShowWhatTheButtonsDo)
{
    RegisterTree tree;
    // Plus makes the picture smaller: its picture is the theme's "zoom out"; Minus the reverse.
    const QIcon plus = tree.form.findChild<QAction *>(QStringLiteral("PlusButton"))->icon();
    const QIcon minus = tree.form.findChild<QAction *>(QStringLiteral("MinuButton"))->icon();
    // The names are checked only where the icon theme has a zoom-out icon.
    if (QIcon::hasThemeIcon(QStringLiteral("zoom-out"))) {
        EXPECT_EQ(plus.name(), QStringLiteral("zoom-out"));
        EXPECT_EQ(minus.name(), QStringLiteral("zoom-in"));
    }
    const QSize before = tree.form.view()->displayedSize();
    tree.form.findChild<QAction *>(QStringLiteral("PlusButton"))->trigger();
    EXPECT_LT(tree.form.view()->displayedSize().width(), before.width());
}

TEST(TreeWindow, PedigreeIgnoresDoubleClicksAndFittedViewStaysForTheNextOpening)
{
    Testing::TempDataFolder folder;
    loadSmallRegister();
    Gui::appState() = Gui::AppState{};
    Gui::appState().CurrentAnimal = 2;
    {
        TTreeBmpForm form;
        ASSERT_TRUE(form.DrawPaintGree());
        EXPECT_EQ(form.picture()->size(), QSize(1654, 2339));
        form.resize(600, 500);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // In the pedigree a double-click selects nothing and the form stays open.
        QTest::mouseDClick(form.view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        EXPECT_TRUE(form.isVisible());
        form.findChild<QAction *>(QStringLiteral("SizeButton"))->trigger();
        EXPECT_EQ(form.view()->mode(), Mode::Fit);
        form.findChild<QAction *>(QStringLiteral("BackButton"))->trigger();
        EXPECT_FALSE(form.isVisible());
    }
    TTreeBmpForm again;
    // The fitted mode left when the last form closed is how the next form opens.
    EXPECT_EQ(again.view()->mode(), Mode::Fit);
    // Toggling back to actual size before closing leaves the view in the mode the other tests
    // start from.
    again.view()->toggleSize();
    again.reject();
}

} // namespace
