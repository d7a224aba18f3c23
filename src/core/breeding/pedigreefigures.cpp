/*
 * Works out what is shown of one animal's pedigree: the places of its first generations, its
 * coefficients of inbreeding over all and over five and ten generations, and the caption texts
 * made of them. figuresOf counts places from the register's parent fields, then builds the graph
 * of the animal's ancestry; when that graph blocks the animal, the coefficients stay empty and the
 * loop is returned instead. Otherwise inbreeding is run over the whole ancestry and over the
 * ancestry cut at each depth. The captions read these optional values, with a loop taking
 * precedence over any coefficient.
 */
#include "core/breeding/pedigreefigures.h"

#include "core/breeding/inbreeding.h"
#include "core/breeding/pedigreegraph.h"
#include "core/prefs/texts.h"

#include <QSet>

namespace Gorvane::Breeding {

namespace {

// Between the figures of a caption.
const QString Separator = QStringLiteral(" \u00b7 ");

double inbreedingWithin(const Pedigree &pedigree, int animal, int generations)
{
    // The root is the last animal of the cut pedigree, so back() is its coefficient.
    const Pedigree near = ancestryWithin(pedigree, animal, generations);
    return inbreeding(near).back();
}

void visitPlaces(int animal, int g, int generations, const ParentsOf &parents, PedigreePlaces &places,
                 QSet<int> &seen)
{
    // The walk goes over places, not animals: an ancestor standing twice is counted and followed
    // at each place, while SEEN keeps it once. Parents that are full siblings give 4 places in
    // generation 2 but 2 animals.
    const auto [father, mother] = parents(animal);
    for (int parent : {father, mother}) {
        if (parent < 0)
            continue;
        // Generation g is stored at g - 1: the parents at index 0.
        ++places.known[size_t(g - 1)];
        seen.insert(parent);
        // The depth bound stops the recursion even through a loop of parentage.
        if (g < generations)
            visitPlaces(parent, g + 1, generations, parents, places, seen);
    }
}

} // namespace

int PedigreePlaces::knownPlaces() const
{
    int sum = 0;
    for (int k : known)
        sum += k;
    return sum;
}

double PedigreePlaces::distinctShare() const
{
    const int places = knownPlaces();
    return places > 0 ? double(distinct) / places : 1.0;
}

double PedigreePlaces::completeness(int g) const
{
    if (g < 1 || g > int(known.size()))
        return 0.0;
    // Generation g has 2^g places: 7 known in generation 3 give 7 / 8 = 0.875.
    return double(known[size_t(g - 1)]) / double(1 << g);
}

double PedigreePlaces::completenessIndex() const
{
    if (known.empty())
        return 0.0;
    double sum = 0.0;
    for (int g = 1; g <= int(known.size()); ++g)
        sum += completeness(g);
    // Each generation counts equally, however many places it has.
    return sum / double(known.size());
}

PedigreePlaces pedigreePlaces(int animal, const ParentsOf &parents, int generations)
{
    PedigreePlaces places;
    // A negative depth counts as none: no places, distinct 0, so distinctShare gives 1.
    places.known.assign(size_t(std::max(0, generations)), 0);
    QSet<int> seen;
    if (generations > 0)
        visitPlaces(animal, 1, generations, parents, places, seen);
    places.distinct = int(seen.size());
    return places;
}

ParentsOf registerParents(const TAnimalRegister &reg)
{
    return [&reg](int row) -> std::pair<int, int> {
        // An unknown parent (-1) or any row outside the register has no parents, which ends the
        // walk there.
        if (!reg.isValidRow(row))
            return {-1, -1};
        return {reg.FindAnimal(reg.FieldOf(row, Field::FAT)), reg.FindAnimal(reg.FieldOf(row, Field::MOT))};
    };
}

PedigreeFigures figuresOf(const TAnimalRegister &reg, int row)
{
    PedigreeFigures figures;
    if (!reg.isValidRow(row))
        return figures;
    figures.places = pedigreePlaces(row, registerParents(reg));
    const PedigreeGraph graph = PedigreeGraph::ancestryOf(reg, {row});
    if (graph.isBlocked(row)) {
        // loopOf may give -1 for a blocked animal, and then the loop stays empty as well.
        const int loop = graph.loopOf(row);
        if (loop >= 0)
            figures.loop = graph.loops().at(loop);
        return figures;
    }
    const Pedigree &pedigree = graph.pedigree();
    // Graph numbers differ from register rows, so the row is mapped before indexing the
    // coefficients.
    const int animal = graph.animalOf(row);
    figures.coi = inbreeding(pedigree)[size_t(animal)];
    figures.coi5 = inbreedingWithin(pedigree, animal, PlacesGenerations);
    figures.coi10 = inbreedingWithin(pedigree, animal, LongGenerations);
    return figures;
}

QString percentText(double share, int decimals)
{
    // No "-0.00" from a rounding error below zero.
    const double value = share * 100.0;
    // A tiny negative such as -1e-12 prints as "0.00".
    return QString::number(value < 0.0 && value > -0.5 ? 0.0 : value, 'f', decimals);
}

QString loopText(const TAnimalRegister &reg, const QList<int> &loop)
{
    QStringList names;
    for (int row : loop)
        names.append(reg.FieldOf(row, Field::NAM).trimmed().toString());
    // The first name is repeated to close the loop: rows Rex, Max give "Rex > Max > Rex".
    if (!loop.isEmpty())
        names.append(reg.FieldOf(loop.first(), Field::NAM).trimmed().toString());
    return names.join(QLatin1String(" > "));
}

QString inbreedingCaption(const TAnimalRegister &reg, const PedigreeFigures &figures)
{
    if (!figures.loop.isEmpty())
        return tx("breeding_loop").arg(loopText(reg, figures.loop));
    // No loop and no coefficient give an empty caption.
    if (!figures.coi)
        return {};
    QString text = tx("breeding_coi").arg(percentText(*figures.coi, 2) + QLatin1String(" %"));
    // Each coefficient within generations is added only when it was computed.
    if (figures.coi5)
        text += Separator + tx("breeding_coi_within").arg(PlacesGenerations).arg(percentText(*figures.coi5, 2) + QLatin1String(" %"));
    if (figures.coi10)
        text += Separator + tx("breeding_coi_within").arg(LongGenerations).arg(percentText(*figures.coi10, 2) + QLatin1String(" %"));
    return text;
}

QString inbreedingCaptionOf(const TAnimalRegister &reg, int row)
{
    return reg.isValidRow(row) ? inbreedingCaption(reg, figuresOf(reg, row)) : QString();
}

QString placesCaption(const PedigreePlaces &places)
{
    QStringList generations;
    for (int g = 1; g <= int(places.known.size()); ++g) {
        QString value = QString::number(places.completeness(g) * 100.0, 'f', 1);
        // One decimal with ".0" dropped: 1.0 shows "100", 0.3125 shows "31.3".
        if (value.endsWith(QLatin1String(".0")))
            value.chop(2);
        generations.append(value);
    }
    return tx("breeding_distinct").arg(percentText(places.distinctShare(), 2) + QLatin1String(" %")) + Separator
           + tx("breeding_completeness").arg(generations.join(QLatin1String(" / ")) + QLatin1String(" %"));
}

} // namespace Gorvane::Breeding
