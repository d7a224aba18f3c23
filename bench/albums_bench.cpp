// Albums of large photos: decoding one 4000 x 3000 photo at the cell's size, and opening the
// photo album window on 500 of them, timed to the moment every cell has its picture, with the
// longest time the window did not answer meanwhile.

#include "core/albums/albumpictures.h"
#include "support/tempdatafolder.h"

#ifdef GORVANE_BENCH_WINDOW
#include "core/albums/album.h"
#include "core/register/animalregister.h"
#include "gui/albums/fotoform.h"
#include "gui/common/appstate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#else
#include <QGuiApplication>
#endif

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace Gorvane;

namespace {

// A 4000 x 3000 JPEG with enough detail to weigh what a camera's photo weighs.
QString bigPhoto(const QString &folder)
{
    const QString path = folder + QStringLiteral("big.jpg");
    if (QFile::exists(path))
        return path;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // The fixed seed 7 makes every run draw the same lines, so the photo's content and file size
    // are the same from run to run.
    QRandomGenerator random(7);
    QPainter p(&photo);
    p.fillRect(photo.rect(), QColor(90, 120, 70));
    // Four thousand lines of random colour, each 1 to 12 pixels wide (bounded(12) yields 0 to 11),
    // give the JPEG encoder detail to keep, so the file weighs what a camera's photo weighs rather
    // than what a flat fill would.
    for (int i = 0; i < 4000; ++i) {
        // The mask keeps the low 24 bits of the random number, one byte each for red, green and
        // blue.
        p.setPen(QPen(QColor::fromRgb(random.generate() & 0xffffff), 1 + random.bounded(12)));
        p.drawLine(random.bounded(4000), random.bounded(3000), random.bounded(4000), random.bounded(3000));
    }
    // The painter has to let go of the image before the writer saves it.
    p.end();
    // The folder is made first because the writer fails on a folder that does not exist.
    QDir().mkpath(folder);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(photo);
    return path;
}

// The photo is made once, before the loop, so only the decode at the 200 x 200 cell size is timed.
void BM_ScaledDecode(benchmark::State &state)
{
    Testing::TempDataFolder folder;
    const QString photo = bigPhoto(folder.root());
    for (auto _ : state) {
        const QImage thumbnail = Albums::readScaledPicture(photo, QSize(200, 200));
        benchmark::DoNotOptimize(thumbnail.constBits());
    }
}

#ifdef GORVANE_BENCH_WINDOW
void BM_OpenPhotoAlbum(benchmark::State &state)
{
    const int photos = int(state.range(0));
    Testing::TempDataFolder folder;
    const QString photo = bigPhoto(folder.root());
    // Every cell gets its own copy of the one photo, so each of the files has to be read and
    // scaled on its own.
    const QString album = Album::folderOf(AlbumKind::Photos, QString());
    QByteArray list;
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("photo %1.jpg").arg(i);
        QFile::copy(photo, album + name);
        // Each name goes into the list on its own line, ending in CR LF, in the order the copies
        // were made.
        list += name.toUtf8() + "\r\n";
    }
    QFile file(album + QStringLiteral("Gorvane.fts"));
    file.open(QIODevice::WriteOnly);
    file.write(list);
    file.close();
    Gui::appState().AlbumScopeAll = true;

    for (auto _ : state) {
        TFotoForm form;
        form.resize(1200, 800);
        form.forgetAlbum();
        QElapsedTimer clock;
        clock.start();
        form.show();
        // This is the time until show() returns, in milliseconds; it is reported apart from the
        // time until the last picture.
        const double shown = clock.nsecsElapsed() / 1e6;
        // A timer that should tick every 10 ms shows how long the window went without answering.
        qint64 last = clock.elapsed();
        qint64 longest = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // Each tick records the gap since the tick before it: ticks at 20 ms and then at 265
            // ms make the longest gap 245.
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        ticker.start(10);
        QEventLoop loop;
        QObject::connect(&form, &AlbumForm::thumbnailsLoaded, &loop, &QEventLoop::quit);
        // If the pictures were all loaded during show(), the signal went out before anything
        // waited for it, and exec() would never return; this check skips the wait then.
        if (form.thumbnailsLoading())
            loop.exec();
        // With manual time, the iteration lasts from just before show() until the last picture, in
        // seconds.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["shown_ms"] = shown;
        state.counters["longest_stall_ms"] = double(longest);
        // The form is closed before it is destroyed at the end of the scope.
        form.reject();
    }
}
#endif

} // namespace

BENCHMARK(BM_ScaledDecode)->Unit(benchmark::kMillisecond);
#ifdef GORVANE_BENCH_WINDOW
// One iteration on 500 photos, timed by the clock inside the loop.
BENCHMARK(BM_OpenPhotoAlbum)->Arg(500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char **argv)
{
    // Initialize takes the benchmark's own flags out of argv before Qt sees the arguments.
    benchmark::Initialize(&argc, argv);
    // Without a display the benchmarks run on the offscreen platform, unless the user has chosen
    // another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GORVANE_BENCH_WINDOW
    // The window benchmark needs QApplication for its widgets; decoding alone needs only
    // QGuiApplication.
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
