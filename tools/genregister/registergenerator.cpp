/*
 * Builds a random but reproducible register: every animal gets a unique name, a sex, dates and
 * details. After the founders, each animal gets a sire and a dam drawn from recent earlier
 * animals, so parents always come before their offspring. All values come from one generator
 * seeded from the options, in a fixed order of calls, so reordering the calls changes every
 * register. A share of the animals also get notes. Portraits and icons are drawn from a small set
 * of generated pictures reused by row, and generatedOnce() keeps one register per animal count.
 */
#include "genregister/registergenerator.h"

#include "core/register/animalfiles.h"
#include "core/util/atomicfile.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>

#include <map>

namespace Gorvane::Generator {

namespace {

// No first name or kennel contains a digit, which keeps the numbered names made by makeName
// unique.
const QStringList latinNames = {
    QStringLiteral("Rex"), QStringLiteral("Max"), QStringLiteral("Bella"), QStringLiteral("Luna"),
    QStringLiteral("Charlie"), QStringLiteral("Daisy"), QStringLiteral("Rocky"), QStringLiteral("Molly"),
    QStringLiteral("Baron"), QStringLiteral("Greta"), QStringLiteral("Falco"), QStringLiteral("Hera"),
    QStringLiteral("Odin"), QStringLiteral("Freya"), QStringLiteral("Argo"), QStringLiteral("Iris")};
const QStringList cyrillicNames = {
    QStringLiteral("Рекс"), QStringLiteral("Барон"), QStringLiteral("Найда"), QStringLiteral("Лада"),
    QStringLiteral("Гром"), QStringLiteral("Вьюга"), QStringLiteral("Буран"), QStringLiteral("Зарина"),
    QStringLiteral("Алтай"), QStringLiteral("Березка")};
const QStringList kennels = {
    QStringLiteral("von Rosenhof"), QStringLiteral("of Misty Hill"), QStringLiteral("z Dolin"),
    QStringLiteral("из Северной Звезды"), QStringLiteral("du Clos Fleuri"), QStringLiteral("Silver Creek"),
    QStringLiteral("с Берегов Волги"), QStringLiteral("Oak Valley")};
const QStringList breeds = {
    QStringLiteral("German Shepherd"), QStringLiteral("Labrador Retriever"), QStringLiteral("Русская борзая"),
    QStringLiteral("Maine Coon"), QStringLiteral("Arabian horse")};
const QStringList colours = {QStringLiteral("black"), QStringLiteral("sable"), QStringLiteral("рыжий"),
                             QStringLiteral("brindle"), QStringLiteral("white"), QStringLiteral("chestnut")};
// Two places carry coordinates in brackets, and the empty entry leaves a place blank.
const QStringList places = {
    QStringLiteral("Berlin, Lindenstr. 4"), QStringLiteral("Москва, ул. Лесная 12"),
    QStringLiteral("Kraków [50.0614|19.9366]"), QStringLiteral("Lyon"), QStringLiteral("Санкт-Петербург"),
    QStringLiteral("Leeds [53.8008|-1.5491]"), QString()};

// A date text as breeders write them: mostly whole dates, some partial or qualified. Partial
// and qualified texts are kept to dates nothing is checked against (founders' births, deaths),
// so that a generated register passes the data check and every report can be drawn from it.
QString dateText(QRandomGenerator &rng, const QDate &date, bool exact)
{
    if (exact)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    // Of 100 rolls, 0–2 give the year alone, 3–4 a date with day 00, 5 "before" and the year, and
    // the rest the full date, so 94 in 100 stay whole.
    const quint32 roll = rng.bounded(100);
    if (roll < 3)
        return QString::number(date.year());
    if (roll < 5)
        return QStringLiteral("00.%1.%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.year());
    if (roll < 6)
        return QStringLiteral("before ") + QString::number(date.year());
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

Generated generate(const Options &options)
{
    Generated out;
    QRandomGenerator rng(options.seed);
    // At least one animal is made, even when 0 or fewer are asked for.
    const int n = std::max(1, options.animals);
    // Without a set number of founders, one animal in twenty is a founder, kept within 20 to 400
    // and never above N: 1000 animals give 50, 100 give 20, 10 give 10 and a million give 400.
    const int founders = std::min(n, options.founders > 0 ? options.founders
                                                          : std::clamp(n / 20, 20, 400));
    struct Animal
    {
        QString name;
        bool male;
        QDate birth;
        int generation;
    };
    // Indexed like the register's rows, since each animal is appended to both in the same step;
    // males, females and popularSires hold these indexes.
    QList<Animal> animals;
    animals.reserve(n);
    QList<int> males, females;
    // A few sires are used again and again, so many animals descend from them along
    // several lines.
    QList<int> popularSires;
    QSet<QString> used;

    auto makeName = [&](int index) {
        const bool cyr = rng.bounded(4) == 0;
        const QStringList &first = cyr ? cyrillicNames : latinNames;
        QString name = first.at(int(rng.bounded(int(first.size())))) + QLatin1Char(' ')
                       + kennels.at(int(rng.bounded(int(kennels.size()))));
        // A name already taken gets the animal's index appended; since no base name holds a digit
        // and each index is used once, every name stays unique.
        if (used.contains(name))
            name += QLatin1Char(' ') + QString::number(index);
        used.insert(name);
        return name;
    };

    for (int i = 0; i < n; ++i) {
        AnimalValues v;
        Animal a;
        a.name = makeName(i);
        a.male = rng.bounded(2) == 0;
        // Founders, and any animal that comes before both a male and a female exist, have no
        // parents.
        if (i < founders || males.isEmpty() || females.isEmpty()) {
            a.generation = 0;
            a.birth = QDate(1990, 1, 1).addDays(rng.bounded(5 * 365));
        } else {
            // Sire: most often a popular one of late, otherwise any recent male; dam: any
            // recent female.
            int sire;
            // 60 in 100 animals take one of the last 200 popular sires and the rest one of the
            // last 2000 males; dams come from the last 2000 females. Parents are always earlier
            // rows, so no animal can be its own ancestor.
            if (!popularSires.isEmpty() && rng.bounded(100) < 60) {
                const int recent = std::min<int>(int(popularSires.size()), 200);
                sire = popularSires.at(int(popularSires.size()) - 1 - int(rng.bounded(recent)));
            } else {
                const int recent = std::min<int>(int(males.size()), 2000);
                sire = males.at(int(males.size()) - 1 - int(rng.bounded(recent)));
            }
            const int window = std::min<int>(int(females.size()), 2000);
            const int dam = females.at(int(females.size()) - 1 - int(rng.bounded(window)));
            a.generation = std::max(animals.at(sire).generation, animals.at(dam).generation) + 1;
            const QDate later = std::max(animals.at(sire).birth, animals.at(dam).birth);
            // Born one to four years after the younger parent: 365 plus 0 to 1094 days.
            a.birth = later.addDays(365 + rng.bounded(3 * 365));
            v[size_t(Field::FAT)] = animals.at(sire).name;
            v[size_t(Field::MOT)] = animals.at(dam).name;
        }
        v[size_t(Field::NAM)] = a.name;
        v[size_t(Field::SEX)] = QLatin1String(a.male ? "M" : "F");
        // Only founders' births may be partial or qualified; later births stay whole dates.
        v[size_t(Field::BEG)] = dateText(rng, a.birth, a.generation > 0);
        // Animals born before 2012 die in one case out of three, 8 to 14 years after birth, with a
        // date that may be partial.
        if (a.birth.year() < 2012 && rng.bounded(3) == 0)
            v[size_t(Field::END)] = dateText(rng, a.birth.addDays(365 * (8 + rng.bounded(7))), false);
        v[size_t(Field::BRE)] = breeds.at(int(rng.bounded(int(breeds.size()))));
        v[size_t(Field::CLR)] = colours.at(int(rng.bounded(int(colours.size()))));
        v[size_t(Field::PLB)] = places.at(int(rng.bounded(int(places.size()))));
        v[size_t(Field::PLL)] = places.at(int(rng.bounded(int(places.size()))));
        v[size_t(Field::OWN)] = QStringLiteral("Owner %1").arg(rng.bounded(500));
        v[size_t(Field::BRR)] = kennels.at(int(rng.bounded(int(kennels.size()))));
        // Numbers run from PN-100000 upward, one per animal.
        v[size_t(Field::PNO)] = QStringLiteral("PN-%1").arg(100000 + i);
        if (rng.bounded(10) == 0)
            v[size_t(Field::AWA)] = QStringLiteral("CAC, BOB %1").arg(a.birth.year() + 2);
        out.reg.AppendAnimal(v);
        // Each animal gets a note with probability notedShare, and the note is named after the
        // animal.
        if (rng.generateDouble() < options.notedShare)
            out.notes.append({a.name, QStringLiteral("%1 was born in %2.\nA fine example of the breed.")
                                          .arg(a.name).arg(a.birth.year())});
        if (a.male) {
            males.append(i);
            // About 3 in 100 males join the popular sires.
            if (rng.bounded(100) < 3)
                popularSires.append(i);
        } else {
            females.append(i);
        }
        animals.append(a);
    }
    return out;
}

namespace {

constexpr int PictureVariants = 48;

QImage portraitImage(int variant)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    // Seeded from the variant, so a variant draws the same picture every time, without touching
    // the register's generator.
    QRandomGenerator grain(quint32(variant) + 7);
    // Red grows with hue, x and grain, green with y and grain, blue with grain only, each capped
    // at 255; variant 1 has hue 37.
    const int hue = (variant * 37) % 120;
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int g = int(grain.bounded(40));
            row[x] = qRgb(std::min(255, 40 + hue + x / 4 + g), std::min(255, 90 + y / 4 + g), std::min(255, 120 + g));
        }
    }
    return picture;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

QByteArray portraitJpeg(int variant)
{
    // Variants repeat every 48, so variant 49 gives the same picture as variant 1.
    return encoded(portraitImage(variant % PictureVariants), "JPG");
}

QByteArray iconBitmap(int variant)
{
    return encoded(portraitImage(variant % PictureVariants).scaled(64, 64), "BMP");
}

Result<int> writePictures(const TAnimalRegister &reg, const QString &dataFolder)
{
    QList<QByteArray> portraits;
    QList<QByteArray> icons;
    // The 48 pictures are encoded once, before any file is written; empty bytes mean the image
    // writer for that format is missing.
    for (int v = 0; v < PictureVariants; ++v) {
        portraits.append(portraitJpeg(v));
        icons.append(iconBitmap(v));
        if (portraits.constLast().isEmpty() || icons.constLast().isEmpty())
            return Status::failure(QStringLiteral("The pictures cannot be encoded: no JPEG or BMP writer"));
    }
    const QString folder = dataFolder.endsWith(QLatin1Char('/')) ? dataFolder : dataFolder + QLatin1Char('/');
    QDir().mkpath(folder + QLatin1String("foto"));
    QDir().mkpath(folder + QLatin1String("icon"));
    int written = 0;
    for (int row = 0; row < reg.count(); ++row) {
        const QString name = reg.FieldOf(row, Field::NAM).trimmed().toString();
        // Animals for which HasFileName is false get no pictures.
        if (!HasFileName(name))
            continue;
        // Row 50, for example, takes variant 2.
        const int v = row % PictureVariants;
        // Many files that can be made again: no sync each.
        if (Status s = FileWrite::replaceFile(folder + QLatin1String("foto/") + name + QLatin1String(".jpg"),
                                              portraits.at(v), Durability::Unsynced);
            !s)
            return s;
        if (Status s = FileWrite::replaceFile(folder + QLatin1String("icon/") + name + QLatin1String(".bmp"),
                                              icons.at(v), Durability::Unsynced);
            !s)
            return s;
        // Counts two files per animal; the first failed write is returned, and the files already
        // written stay on disk.
        written += 2;
    }
    return written;
}

const Generated &generatedOnce(int animals)
{
    // Keeps one register per animal count, made with default options on first request; std::map
    // keeps each entry in place, so references already returned stay valid as more entries are
    // added.
    static std::map<int, Generated> made;
    auto it = made.find(animals);
    if (it == made.end()) {
        Options options;
        options.animals = animals;
        it = made.emplace(animals, generate(options)).first;
    }
    return it->second;
}

} // namespace Gorvane::Generator
