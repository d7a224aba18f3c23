#pragma once

#include "core/register/animalregister.h"
#include "core/util/result.h"

#include <QStringList>

namespace Gorvane::Generator {

// What a generated register looks like.
struct Options
{
    int animals = 1000;
    quint32 seed = 1;
    int founders = 0;        // 0: a few hundred, scaled to the size
    double notedShare = 0.05; // share of animals that get a note
};

// A generated animal's note, for the few that have one.
struct Note
{
    QString name;
    QString text;
};

struct Generated
{
    TAnimalRegister reg;
    QList<Note> notes;
};

// A realistic register: founders without parents, then generation after generation bred from
// the animals before, popular sires used far more often than others so that many animals
// descend from them along several lines; dates in "dd.mm.yyyy" (some partial or qualified),
// places, breeds, colours, Cyrillic and Latin names, all unique.
Generated generate(const Options &options);
// The register of ANIMALS generated with the default options, made once per size for the run
// and shared (the benchmarks measure on it). Not for use from several threads at once.
const Generated &generatedOnce(int animals);

// Pictures of a generated animal as a camera and the card editor give them: a portrait of
// 640 x 480 with shading and grain (about 60 KB as a JPEG) and its 64 x 64 icon as a bitmap.
// VARIANT chooses one of a few dozen different pictures.
QByteArray portraitJpeg(int variant);
QByteArray iconBitmap(int variant);

// Writes a portrait and an icon for every animal of REG into the data folder DATAFOLDER
// ("foto/NAME.jpg", "icon/NAME.bmp"), and gives the number of files written.
Result<int> writePictures(const TAnimalRegister &reg, const QString &dataFolder);

} // namespace Gorvane::Generator
