// gorvane-pagepdf: prints one page to PDF with the browser engine, for gorvane-cli, which
// starts it only for that, so that no other command loads the engine.
//
//     gorvane-pagepdf DATAFOLDER PAGE.html OUT.pdf
//
// The page's pictures are found from DATAFOLDER as on screen. Exit 0 when OUT.pdf was written
// whole, 2 with the reason on standard error otherwise.

#include "core/pages/pageengine.h"
#include "core/startup/paths.h"
#include "core/util/textfile.h"

#include <QGuiApplication>

#include <cstdio>

using namespace Gorvane;

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: gorvane-pagepdf DATAFOLDER PAGE.html OUT.pdf\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    InitGlobals(QCoreApplication::applicationDirPath());
    paths().dataFolder = withSlash(QString::fromLocal8Bit(argv[1]));
    paths().rebuild();

    const Result<QByteArray> page = TextFile::readBytes(QString::fromLocal8Bit(argv[2]));
    Status printed = page.status();
    if (page)
        printed = PageEngine::PrintPagePdf(QString::fromUtf8(*page), QString::fromLocal8Bit(argv[3]));
    if (!printed) {
        std::fprintf(stderr, "%s\n", printed.message().toLocal8Bit().constData());
        return 2;
    }
    return 0;
}
