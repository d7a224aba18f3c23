/*
 * Turns what a card editor hands over into register changes and picture files, and reads back what
 * a card shows. SaveAnimalCard and AddAnimalCard first pass the typed name through checkName,
 * which trims it and asks CheckAnimalName. Only a Saved outcome goes on to change CHANGE.
 * WriteCardPictures writes and deletes the portrait and icon files under the name. The Load
 * functions and ParentCandidates read files and register rows for display.
 */
#include "core/register/cardsave.h"

#include "core/register/animalfiles.h"
#include "core/register/iconcut.h"
#include "core/text/textutil.h"
#include "core/util/imagefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace Gorvane {

QString SexCode(const QString &shown, const QString &maleWord, const QString &femaleWord)
{
    // An empty word is skipped, so an empty shown text with an empty word gives "" rather than a
    // code.
    if (!maleWord.isEmpty() && shown == maleWord)
        return QLatin1String(SexMale);
    if (!femaleWord.isEmpty() && shown == femaleWord)
        return QLatin1String(SexFemale);
    return {};
}

QString SexWord(const QString &code, const QString &maleWord, const QString &femaleWord)
{
    if (code == QLatin1String(SexMale))
        return maleWord;
    if (code == QLatin1String(SexFemale))
        return femaleWord;
    return {};
}

namespace {

// Writes IMAGE to PATH in FORMAT; a failure is added to ERRORS with the reason.
void writePicture(const QImage &image, const QString &path, const char *format, int quality,
                  QStringList &errors)
{
    // The folder is created first and mkpath's result is ignored. A folder that cannot be made
    // shows up as the write's error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (Status s = ImageFile::write(image, path, format, quality); !s)
        errors.append(s.message());
}

// Blank, refused, or the trimmed name that may be stored.
CardSaveResult checkName(const TAnimalRegister &reg, int row, const QString &typed)
{
    CardSaveResult result;
    // A blank name returns the default result: Outcome::Blank, row -1 and no name.
    if (Text::IsBlank(typed))
        return result;
    result.name = typed.trimmed();
    result.refusalKey = CheckAnimalName(reg, row, result.name);
    result.outcome = result.refusalKey.isEmpty() ? CardSaveResult::Outcome::Saved
                                                 : CardSaveResult::Outcome::Refused;
    return result;
}

} // namespace

CardSaveResult SaveAnimalCard(RegisterChange &change, int row, const AnimalValues &values, const AppPaths &p)
{
    TAnimalRegister &reg = change.animals();
    // A row outside the register returns the default Blank result, so nothing is stored.
    if (!reg.isValidRow(row))
        return {};
    CardSaveResult result = checkName(reg, row, values[size_t(Field::NAM)]);
    if (result.outcome != CardSaveResult::Outcome::Saved)
        return result;
    result.row = row;

    // The stored name is compared trimmed, so a stored " Rex" saved as "Rex" counts as unchanged.
    // It is neither renamed nor rewritten, and stays untrimmed.
    const QString oldName = reg.FieldOf(row, Field::NAM).trimmed().toString();
    if (oldName != result.name) {
        // The rename runs before any field of the row is set, so a failure returns with the fields
        // untouched by this call.
        if (Status renamed = RenameAnimal(change, oldName, result.name, p); !renamed) {
            result.outcome = CardSaveResult::Outcome::Failed;
            result.failure = renamed.message();
            return result;
        }
        change.setField(row, Field::NAM, result.name);
    }
    for (int f = 0; f < FieldCount; ++f) {
        if (Field(f) != Field::NAM)
            change.setField(row, Field(f), values[size_t(f)]);
    }
    return result;
}

CardSaveResult AddAnimalCard(RegisterChange &change, const AnimalValues &values)
{
    CardSaveResult result = checkName(change.animals(), -1, values[size_t(Field::NAM)]);
    if (result.outcome != CardSaveResult::Outcome::Saved)
        return result;
    AnimalValues stored = values;
    stored[size_t(Field::NAM)] = result.name;
    change.appendRow(stored);
    // appendRow adds at the end, so the new animal is the last row.
    result.row = change.animals().count() - 1;
    return result;
}

QStringList WriteCardPictures(const QString &name, const CardPictures &pictures, bool existing, const AppPaths &p)
{
    QStringList errors;
    const AnimalFiles files = AnimalFiles::of(name, p);
    if (pictures.photoChosen)
        writePicture(pictures.photo, files.portraitJpg, "jpg", 100, errors);
    if (pictures.iconCut)
        writePicture(pictures.icon, files.iconBmp, "bmp", -1, errors);
    // After the writes, as the user asked last: a photo chosen and then removed leaves no file.
    if (existing && pictures.photoRemoved) {
        // Only the JPEG portrait and the BMP icon go. foto/NAME.bmp and icon/NAME.jpg stay.
        for (const QString &file : {files.portraitJpg, files.iconBmp}) {
            // A file that is not there is no error. Only a failed removal of an existing file is
            // reported.
            if (QFileInfo(file).isFile() && !QFile::remove(file))
                errors.append(QStringLiteral("Cannot delete %1").arg(QDir::toNativeSeparators(file)));
        }
    }
    return errors;
}

namespace {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as EXIF rotation, so the photo shows
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// The first of JPG and BMP that exists, read; null when neither exists.
QImage readFirst(const QString &jpg, const QString &bmp)
{
    // The JPEG is preferred. If it exists but cannot be read, the result is null and the BMP is
    // not tried.
    if (QFileInfo(jpg).isFile())
        return readPicture(jpg);
    if (QFileInfo(bmp).isFile())
        return readPicture(bmp);
    return {};
}

} // namespace

QImage LoadCardPortrait(const QString &name, const AppPaths &p)
{
    if (Text::IsBlank(name))
        return {};
    const AnimalFiles files = AnimalFiles::of(name, p);
    return readFirst(files.portraitJpg, files.portraitBmp);
}

QImage LoadCardIcon(const QString &name, const AppPaths &p)
{
    QImage icon;
    if (!Text::IsBlank(name)) {
        const AnimalFiles files = AnimalFiles::of(name, p);
        icon = readFirst(files.iconJpg, files.iconBmp);
    }
    // A missing or unreadable icon becomes a white square, so the result is always IconSide by
    // IconSide.
    if (icon.isNull())
        return Pictures::WhitePicture(Pictures::IconSide, Pictures::IconSide);
    icon = icon.convertToFormat(QImage::Format_RGB32);
    if (icon.size() != QSize(Pictures::IconSide, Pictures::IconSide))
        icon = icon.scaled(Pictures::IconSide, Pictures::IconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return icon;
}

QStringList ParentCandidates(const TAnimalRegister &reg, bool female, int except)
{
    const QString sex = QLatin1String(female ? SexFemale : SexMale);
    QStringList names;
    for (int row = 0; row < reg.count(); ++row) {
        // SEX is compared exactly, so "m" or " M" is not offered. Rows with a blank name are left
        // out.
        if (row != except && reg.FieldOf(row, Field::SEX) == sex && !Text::IsBlank(reg.FieldOf(row, Field::NAM)))
            names.append(reg.FieldOf(row, Field::NAM).toString());
    }
    // Case-insensitive order, with an exact comparison as the tie-break: "Rex" sorts before "rex",
    // because 'R' has the lower code unit.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace Gorvane
