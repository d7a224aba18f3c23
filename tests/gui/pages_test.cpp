// The page windows: each shows its page, JPEG export of the whole page, printing, saving, one
// build at a time, the help window and the commands that open them.

#include "core/pages/pageengine.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/util/codepage.h"
#include "gui/common/appstate.h"
#include "gui/pages/bookform.h"
#include "gui/pages/genrform.h"
#include "gui/pages/helpform.h"
#include "gui/pages/helplessons.h"
#include "gui/pages/pagebrowser.h"
#include "gui/pages/pagecommands.h"
#include "gui/pages/treehtmform.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>

#include <functional>
#include <initializer_list>

using namespace Gorvane;
using Gorvane::Testing::TempDataFolder;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

bool waitFor(const std::function<bool()> &condition, int ms = 20000)
{
    return QTest::qWaitFor(condition, ms);
}

// The result of a script run in PAGE.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(waitFor([&] { return done; }));
    return result;
}

QString shownText(TPageForm &form)
{
    return evaluate(form.browser()->page(), QStringLiteral("document.body.innerText")).toString();
}

// Whether the page of FORM has loaded with every picture.
bool pageComplete(TPageForm &form)
{
    return evaluate(form.browser()->page(),
                    u8("document.readyState === 'complete' && Array.from(document.images).every(i => i.complete)"))
        .toBool();
}

// Where the page windows' screenshots go when GORVANE_SCREENSHOTS names a folder.
void screenshot(TPageForm &window, const char *name)
{
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    EXPECT_TRUE(waitFor([&] { return pageComplete(window); }));
    // The page is drawn once it has loaded; the grab is taken when a frame of it is on screen,
    // which is no longer all white.
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        shot = window.grab().toImage();
        const QImage page = shot.copy(window.browser()->geometry());
        for (int y = 0; y < page.height(); y += 16)
            for (int x = 0; x < page.width(); x += 16)
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    }, 5000));
    shot.save(folder + QLatin1Char('/') + u8(name));
}

// The register in force, one animal per list of fields, with English texts and a data folder.
class PageWindows : public testing::Test
{
protected:
    PageWindows()
    {
        Texts::resetToEnglish();
        Gui::appState() = Gui::AppState{};
    }
    ~PageWindows() override { animalRegister().ClearRegister(); }

    using Fields = std::initializer_list<std::pair<Field, const char *>>;
    static void load(std::initializer_list<Fields> animals)
    {
        TAnimalRegister &reg = animalRegister();
        reg.ClearRegister();
        for (const Fields &fields : animals) {
            AnimalValues values;
            for (const auto &[field, value] : fields)
                values[size_t(field)] = u8(value);
            reg.AppendAnimal(values);
        }
    }

    // A family of the three sexes, a name that is markup, a portrait and a note.
    void loadFamily()
    {
        load({
            {{Field::NAM, "Sire"}, {Field::SEX, "M"}, {Field::BEG, "01.02.2015"}, {Field::BRE, "Collie"}},
            {{Field::NAM, "Dam"}, {Field::SEX, "F"}, {Field::CLR, "sable"}},
            {{Field::NAM, "<img src=x onerror=alert(1)>"}, {Field::SEX, "M"}, {Field::FAT, "Sire"}, {Field::MOT, "Dam"}},
            {{Field::NAM, "Кнопка"}, {Field::SEX, "F"}, {Field::FAT, "Sire"}, {Field::MOT, "Dam"}},
        });
        QImage portrait(64, 64, QImage::Format_RGB32);
        portrait.fill(QColor(200, 120, 40));
        portrait.save(paths().portraitFolder + u8("Dam.jpg"));
        m_folder.writeFile(u8("text/Dam.txt"), "A calm dam\r\nwith a good nose\r\n");
        m_folder.writeFile(u8("text/Кнопка.txt"), "Quick & shy\r\n");
    }

    // A window of a fixed size, shown, holding the page it built.
    static void show(QWidget &window, QSize size = {900, 650})
    {
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TempDataFolder m_folder;
};

TEST_F(PageWindows, EachWindowShowsItsPage)
{
    loadFamily();
    Gui::appState().CurrentAnimal = 2;

    TTreeHtmForm chart;
    ASSERT_TRUE(chart.DrawPaintTreeDown());
    show(chart);
    const QString chartText = shownText(chart);
    // The name that is markup shows as text, and adds no picture: four boxes, four pictures, and
    // the four arrowheads of the two pups' lines.
    EXPECT_TRUE(chartText.contains(u8("<img src=x onerror=alert(1)>")));
    EXPECT_TRUE(chartText.contains(u8("Кнопка")));
    EXPECT_EQ(evaluate(chart.browser()->page(), u8("document.images.length")).toInt(), 8);
    // The lines are green, as the page's bordercolor says.
    EXPECT_EQ(evaluate(chart.browser()->page(),
                       u8("getComputedStyle(document.querySelector('table[bordercolor]')).borderLeftColor"))
                  .toString(),
              u8("rgb(0, 255, 0)"));
    // The portrait and the arrowheads are drawn: every picture has loaded with its size.
    EXPECT_EQ(evaluate(chart.browser()->page(),
                       u8("Array.from(document.images).filter(i => i.complete && i.naturalWidth > 0).length"))
                  .toInt(),
              8);
    screenshot(chart, "register_chart.png");

    TTreeHtmForm pedigree;
    ASSERT_TRUE(pedigree.DrawPaintPedigree());
    show(pedigree);
    EXPECT_TRUE(shownText(pedigree).contains(u8("Name: <img src=x onerror=alert(1)>")));
    EXPECT_TRUE(shownText(pedigree).contains(u8("Sire")));
    screenshot(pedigree, "pedigree.png");

    TGenrForm list;
    ASSERT_TRUE(list.GenerationAll());
    show(list);
    const QString listText = shownText(list);
    EXPECT_TRUE(listText.contains(u8("Quick & shy")));
    EXPECT_EQ(listText.count(u8("Кнопка")), 1);
    screenshot(list, "generations.png");

    Gui::appState().CurrentAnimal = 1;
    TBookForm book;
    ASSERT_TRUE(book.GenerationPerson());
    show(book);
    const QString bookText = shownText(book);
    EXPECT_TRUE(bookText.contains(u8("Child:\n<img src=x onerror=alert(1)>\nКнопка")));
    EXPECT_TRUE(bookText.contains(u8("A calm dam")));
    screenshot(book, "book.png");
}

TEST_F(PageWindows, BookStaysInsideItsFrameAtAnyWidth)
{
    loadFamily();
    // A note line with a word longer than any box is wide.
    m_folder.writeFile(u8("text/Dam.txt"),
                       "A calm dam with a good nose\r\nChampionship-winning-obedience-and-tracking-line-of-the-northern-kennels\r\n");
    Gui::appState().CurrentAnimal = 1;
    TBookForm book;
    ASSERT_TRUE(book.GenerationPerson());
    for (const int width : {800, 1280, 1920}) {
        show(book, {width, 700});
        ASSERT_TRUE(waitFor([&] { return book.browser()->width() == width && pageComplete(book); }));
        // Edges of the frame, of the text box, and the room the page has.
        const QVariantList at = evaluate(book.browser()->page(),
                                         u8("(() => { const f = document.querySelector('div.div').getBoundingClientRect();"
                                            " const t = document.querySelector('table.table_list').getBoundingClientRect();"
                                            " return [f.left, f.right, f.bottom, t.left, t.right, t.bottom,"
                                            " document.documentElement.clientWidth]; })()"))
                                    .toList();
        ASSERT_EQ(at.size(), 7) << width;
        const double frameLeft = at[0].toDouble(), frameRight = at[1].toDouble(), frameBottom = at[2].toDouble();
        const double boxLeft = at[3].toDouble(), boxRight = at[4].toDouble(), boxBottom = at[5].toDouble();
        // The frame's ornament is 32 pixels wide: the box keeps clear of it on every side, and
        // the frame itself fits the page.
        EXPECT_GE(boxLeft, frameLeft + 32) << width;
        EXPECT_LE(boxRight, frameRight - 32) << width;
        EXPECT_LE(boxBottom, frameBottom - 16) << width;
        EXPECT_LE(frameRight, at[6].toDouble()) << width;
        screenshot(book, QStringLiteral("book-%1.png").arg(width).toLatin1().constData());
    }
}

TEST_F(PageWindows, JpegHoldsTheWholePage)
{
    // Six founders side by side, the first with a line of ten generations below him: a page far
    // wider and taller than the window.
    QList<QByteArray> names;
    std::vector<std::array<QByteArray, 3>> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back({"Founder " + QByteArray::number(i), "M", ""});
    QByteArray father = "Founder 0";
    for (int g = 1; g <= 10; ++g) {
        const QByteArray name = "Generation " + QByteArray::number(g);
        rows.push_back({name, "M", father});
        father = name;
    }
    TAnimalRegister &reg = animalRegister();
    reg.ClearRegister();
    for (const auto &r : rows) {
        AnimalValues values;
        values[size_t(Field::NAM)] = QString::fromLatin1(r[0]);
        values[size_t(Field::SEX)] = QString::fromLatin1(r[1]);
        values[size_t(Field::FAT)] = QString::fromLatin1(r[2]);
        reg.AppendAnimal(values);
    }

    TTreeHtmForm chart;
    ASSERT_TRUE(chart.DrawPaintTreeDown());
    show(chart, {800, 600});
    const QTemporaryDir dir;
    const QString file = dir.filePath(u8("Gorvane.jpg"));
    ASSERT_TRUE(chart.exportJpeg(file)) << "export";
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    if (const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + u8("/whole_chart.jpg"));

    // The layout puts founder 5 at (50 + 5 * 250 + 250 ...): read the boxes' places from the page
    // and look for each box's colour in the picture, the farthest ones included.
    const QVariantList boxes = evaluate(chart.browser()->page(),
                                        u8("Array.from(document.querySelectorAll('div.blockm')).map("
                                           "d => [d.offsetLeft, d.offsetTop])"))
                                   .toList();
    ASSERT_EQ(boxes.size(), 16);
    int right = 0;
    int bottom = 0;
    for (const QVariant &box : boxes) {
        const QVariantList at = box.toList();
        const int x = at.value(0).toInt();
        const int y = at.value(1).toInt();
        right = std::max(right, x + 200);
        bottom = std::max(bottom, y + 90);
        // Below the texts, inside the box: its background (#00ffff).
        const QColor c = image.pixelColor(x + 150, y + 80);
        EXPECT_TRUE(c.red() < 60 && c.green() > 200 && c.blue() > 200) << x << "," << y << " " << c.name().toStdString();
    }
    EXPECT_GT(right, chart.browser()->width());
    EXPECT_GT(bottom, chart.browser()->height());
    EXPECT_GE(image.width(), right);
    EXPECT_GE(image.height(), bottom);
    // The browser is back as it was.
    EXPECT_TRUE(chart.browser()->isVisible());
    EXPECT_EQ(chart.browser()->parentWidget(), &chart);
}

TEST_F(PageWindows, PrintsAndSaves)
{
    loadFamily();
    Gui::appState().CurrentAnimal = 1;
    TBookForm book;
    ASSERT_TRUE(book.GenerationPerson());
    show(book);

    const QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u8("book.pdf")));
    const Status printed = book.printTo(printer);
    ASSERT_TRUE(printed) << printed.message().toStdString();
    QFile pdf(dir.filePath(u8("book.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    EXPECT_GT(pdf.size(), 1000);

    // The tree page is saved in UTF-8, the book in the ANSI code page.
    CodePages::setAnsiNumber(1251);
    TTreeHtmForm chart;
    ASSERT_TRUE(chart.DrawPaintTreeDown());
    ASSERT_TRUE(chart.saveTo(dir.filePath(u8("Gorvane.html"))).status);
    ASSERT_TRUE(book.saveTo(dir.filePath(u8("Book.html"))).status);
    QFile tree(dir.filePath(u8("Gorvane.html")));
    QFile saved(dir.filePath(u8("Book.html")));
    ASSERT_TRUE(tree.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(tree.readAll(), chart.page().html.toUtf8() + "\r\n");
    EXPECT_EQ(saved.readAll(), CodePages::ansi().encode(book.page().html) + "\r\n");

    // Under a western locale the generation list keeps its Cyrillic names: it is saved in UTF-8
    // and says so, and a browser reads it back as shown.
    CodePages::setAnsiNumber(1252);
    TGenrForm list;
    ASSERT_TRUE(list.GenerationAll());
    const PageSaveReport report = list.saveTo(dir.filePath(u8("Generation.html")));
    ASSERT_TRUE(report.status);
    EXPECT_EQ(report.written, PageEncoding::Utf8);
    QFile generations(dir.filePath(u8("Generation.html")));
    ASSERT_TRUE(generations.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(generations.readAll());
    EXPECT_TRUE(text.contains(u8("<b>Кнопка</b>")));
    EXPECT_TRUE(text.contains(u8("charset=utf-8")));
    EXPECT_FALSE(text.contains(QLatin1Char('?')));
    CodePages::setAnsiNumber(CodePages::ansiNumber());
}

TEST_F(PageWindows, LongPageIsShownThroughAFile)
{
    // A generation list of several megabytes.
    TAnimalRegister &reg = animalRegister();
    reg.ClearRegister();
    for (int i = 0; i < 6000; ++i) {
        AnimalValues values;
        values[size_t(Field::NAM)] = QStringLiteral("Founder number %1 of a long list").arg(i);
        values[size_t(Field::SEX)] = QStringLiteral("M");
        values[size_t(Field::OWN)] = QStringLiteral("Лидия Павловна Воронцова-Дашкова");
        reg.AppendAnimal(values);
    }
    TGenrForm list;
    ASSERT_TRUE(list.GenerationAll());
    ASSERT_GT(list.page().html.toUtf8().size(), 2 * 1024 * 1024);
    show(list);
    EXPECT_TRUE(shownText(list).contains(u8("Founder number 5999 of a long list")));
    EXPECT_TRUE(shownText(list).contains(u8("Owner: Лидия Павловна")));
    EXPECT_EQ(QDir(paths().tempFolder).entryList({u8("GorvanePage-*.html")}, QDir::Files).size(), 1);
}

// A progress window that tries a second build while the first one runs.
class MeddlingProgress : public ProgressSink
{
public:
    void begin(const QString &, qint64) override {}
    void step(qint64) override
    {
        if (tried)
            return;
        tried = true;
        TGenrForm other;
        second = other.GenerationAll();
    }
    void end() override {}

    bool tried = false;
    Status second;
};

TEST_F(PageWindows, OneBuildAtATime)
{
    loadFamily();
    MeddlingProgress meddler;
    TTreeHtmForm chart;
    ASSERT_TRUE(chart.DrawPaintTreeDown(meddler));
    ASSERT_TRUE(meddler.tried);
    EXPECT_FALSE(meddler.second);
    EXPECT_FALSE(Gui::appState().busy);

    // Nor while another long operation runs.
    Gui::appState().busy = true;
    Gui::appState().CurrentAnimal = 0;
    TBookForm book;
    EXPECT_FALSE(book.GenerationPerson());
    Gui::appState().busy = false;
    EXPECT_TRUE(book.GenerationPerson());
}

// The modal window on top, other than the progress window. Looked for among the windows, as the
// browser's own windows can stand in the way of QApplication::activeModalWidget().
QWidget *shownModal()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal() && w->objectName() != QLatin1String("GaugeForm"))
            return w;
    }
    return nullptr;
}

// Acts on the modal window that the next command opens, from inside its event loop.
void onNextModal(const std::function<void(QWidget *)> &act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget *modal = shownModal();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

TEST_F(PageWindows, CommandsCheckTheDataFirstAndFollowTheTreeFormat)
{
    loadFamily();
    const struct
    {
        int treeForm;
        std::function<void()> command;
        const char *window;
    } cases[] = {
        {1, [] { Gui::openRegisterTree(nullptr); }, "TreeHtmForm"},
        {0, [] { Gui::openRegisterTree(nullptr); }, "TreeBmpForm"},
        {1, [] { Gui::openPedigree(nullptr, 2); }, "TreeHtmForm"},
        {0, [] { Gui::openPedigree(nullptr, 2); }, "TreeBmpForm"},
        {0, [] { Gui::openGenerations(nullptr); }, "GenrForm"},
        {0, [] { Gui::openBook(nullptr, 1); }, "BookForm"},
    };
    for (const auto &c : cases) {
        settings().treeForm = c.treeForm;
        QString opened;
        QString caption;
        onNextModal([&](QWidget *w) {
            opened = w->objectName();
            caption = w->windowTitle();
            w->close();
        });
        c.command();
        EXPECT_EQ(opened, u8(c.window)) << c.window;
        EXPECT_FALSE(caption.isEmpty());
    }

    // A register with a fault shows the data check's report instead.
    AnimalValues stray;
    stray[size_t(Field::NAM)] = u8("Stray");
    stray[size_t(Field::SEX)] = u8("M");
    stray[size_t(Field::FAT)] = u8("Nobody");
    animalRegister().AppendAnimal(stray);
    settings().treeForm = 1;
    for (const std::function<void()> &command :
         {std::function<void()>([] { Gui::openRegisterTree(nullptr); }), std::function<void()>([] { Gui::openBook(nullptr, 0); })}) {
        QString opened;
        onNextModal([&](QWidget *w) {
            opened = w->objectName();
            w->close();
        });
        command();
        EXPECT_EQ(opened, u8("TestForm"));
    }
    settings().treeForm = 0;
}

TEST(HelpWindow, ShowsLessonsAndKeepsTheLastPage)
{
    const QTemporaryDir dir;
    QStringList lessons;
    for (int i = 1; i <= 3; ++i) {
        QFile page(dir.filePath(QStringLiteral("lesson%1.html").arg(i)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Lesson " + QByteArray::number(i) + "</h1></body></html>");
        lessons << QUrl::fromLocalFile(page.fileName()).toString();
    }
    Gui::helpLessons() = lessons;

    auto *owner = new QWidget;
    onNextModal([](QWidget *w) {
        auto *help = qobject_cast<THelpForm *>(w);
        EXPECT_TRUE(help);
        if (!help) {
            w->close();
            return;
        }
        EXPECT_EQ(help->windowTitle(), u8("Help"));
        help->findChild<QAction *>(u8("HelpButton2"))->trigger();
        help->findChild<QAction *>(u8("BackButton"))->trigger();
    });
    showHelp(owner);
    THelpForm &help = helpForm();
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.browser()->page()->requestedUrl(), QUrl(lessons.at(1)));
    EXPECT_TRUE(waitFor([&] {
        return evaluate(help.browser()->page(), u8("document.body ? document.body.innerText : ''")).toString() ==
               u8("Lesson 2");
    }));

    // A window made anew opens on the page last visited.
    delete owner;
    QWidget other;
    THelpForm &again = helpForm(&other);
    EXPECT_NE(&again, &help);
    EXPECT_EQ(again.browser()->page()->requestedUrl(), QUrl(lessons.at(1)));
}

} // namespace
