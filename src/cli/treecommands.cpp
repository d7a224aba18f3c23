// The trees: tree register, tree pedigree NAME, as a picture or as the hypertext page.

#include "cli/clirun.h"
#include "cli/pageoutput.h"

#include "core/breeding/pedigreefigures.h"
#include "core/pages/treepage.h"
#include "core/prefs/settings.h"
#include "core/register/datacheck.h"
#include "core/reports/pedigreechart.h"
#include "core/reports/pictureprint.h"
#include "core/reports/registerchart.h"
#include "core/reports/thumbnails.h"
#include "core/util/imagefile.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace Gorvane::Cli {

namespace {

// Writes PICTURE as FILE's extension says: the bitmap Save writes, the same as PNG, or the
// printed A4 page as PDF, turned to the picture's shape.
int writePicture(CliRun &run, const TreePicture &picture, const QString &file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    Status status;
    if (extension == QLatin1String("bmp")) {
        status = SavePictureBmp(picture, file);
    } else if (extension == QLatin1String("png")) {
        const QImage image = picture.toImage();
        if (image.isNull())
            status = Status::failure(QStringLiteral("Not enough memory for a picture of %1 x %2")
                                         .arg(picture.pictureSize().width())
                                         .arg(picture.pictureSize().height()));
        else
            status = ImageFile::write(image, file, "png");
    } else {
        status = WritePicturePdf(file, picture.pictureSize(), [&picture](QPainter &painter, const QRect &target) {
            picture.paintPicture(painter, target);
        });
    }
    return status ? Ok : run.failure(status.message());
}

int tree(CliRun &run)
{
    const QString file = run.takeOption(QStringLiteral("-o"));
    if (file.isEmpty())
        return run.usage(QStringLiteral("tree needs -o FILE"));
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension != QLatin1String("bmp") && extension != QLatin1String("png") && extension != QLatin1String("pdf")
        && extension != QLatin1String("html"))
        return run.usage(QStringLiteral("FILE must end in .bmp, .png, .pdf or .html"));
    const QString kind = run.args.value(0);
    const bool pedigree = kind == QLatin1String("pedigree");
    if (!pedigree && kind != QLatin1String("register"))
        return run.usage(QStringLiteral("tree draws \"register\" or \"pedigree\""));
    if (run.args.size() != (pedigree ? 2 : 1))
        return run.usage(pedigree ? QStringLiteral("tree pedigree takes one NAME")
                                  : QStringLiteral("tree register takes no NAME"));

    if (const int opened = run.openRegister(); opened != Ok)
        return opened;
    const TAnimalRegister &reg = animalRegister();
    int row = -1;
    if (pedigree) {
        row = run.rowOfName(run.args.at(1));
        if (row < 0)
            return Failure;
    }

    // A tree is only drawn from a register whose family links hold.
    const DataCheckReport report = TestBaseFamily(reg);
    if (report.ProblemsFound()) {
        for (const QString &line : report.lines)
            run.err << line << '\n';
        run.err.flush();
        return Problems;
    }

    // The page as the hypertext tree window's Save writes it, in UTF-8; the register chart's
    // written as it is built, never whole in memory.
    if (extension == QLatin1String("html") && !pedigree) {
        return run.outcome(Pages::WriteRegisterChartPage(reg, QDir::current().absoluteFilePath(file)));
    }
    if (extension == QLatin1String("html"))
        return writePageOutput(run, Pages::PedigreePage(reg, row, Breeding::inbreedingCaptionOf(reg, row)),
                               PageEncoding::Utf8, file);

    std::unique_ptr<TreePicture> picture;
    if (pedigree) {
        PedigreeHeading heading = PedigreeHeading::fromSettings();
        heading.inbreeding = Breeding::inbreedingCaptionOf(reg, row);
        picture = std::make_unique<ImageTreePicture>(DrawPedigreeChart(reg, row, FileThumbnails(reg), heading));
    }
    else
        picture = std::make_unique<RegisterChart>(reg, FileThumbnails(reg), settings().treeFontName,
                                                  settings().treeFontSize);
    return writePicture(run, *picture, file);
}

const CommandRegistration registration({
    {QStringLiteral("tree"), QStringLiteral("tree register|pedigree NAME -o FILE"), AppKind::Gui, tree, Access::Read, true},
});

} // namespace

} // namespace Gorvane::Cli
