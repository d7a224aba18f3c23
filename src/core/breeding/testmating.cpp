/*
 * Works out the figures of a trial mating between a sire and a dam that may or may not be in the
 * register, and ranks the register's males against one dam. A parent missing from the register is
 * resolved to the rows of the father and mother the user gave, then added to a copy of the
 * ancestry's pedigree. The offspring is added after it, and only then are inbreeding, relationship
 * and common ancestors computed; a loop of parentage among the roots stops the figures early.
 * trialPedigree builds a separate small register for drawing, with the offspring at row 0, and its
 * registerRow maps those rows back for thumbnails.
 */
#include "core/breeding/testmating.h"

#include "core/breeding/inbreeding.h"
#include "core/breeding/pedigreegraph.h"
#include "core/breeding/relationship.h"
#include "core/pages/treepage.h"
#include "core/text/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace Gorvane::Breeding {

namespace {

// One parent of a mating as it stands in the register: its row, or, for an animal not in it,
// the rows of its own father and mother.
struct ResolvedParent
{
    int row = -1;
    int father = -1;
    int mother = -1;
    QString name;
    bool known = false; // named at all

    ResolvedParent(const TAnimalRegister &reg, const MateParent &parent)
    {
        row = reg.FindAnimal(parent.name);
        // An unfound but non-blank name still counts as a parent, placed outside the register; a
        // blank one counts as none.
        known = row >= 0 || !Text::IsBlank(parent.name);
        // A parent found in the register keeps father and mother at -1, because its own parents
        // come from its register card.
        if (row >= 0) {
            name = reg.FieldOf(row, Field::NAM).trimmed().toString();
        } else {
            name = parent.name.trimmed();
            father = reg.FindAnimal(parent.father);
            mother = reg.FindAnimal(parent.mother);
        }
    }

    // The register rows the parent's pedigree rests on.
    QList<int> roots() const
    {
        QList<int> rows;
        for (int r : {row, father, mother}) {
            if (r >= 0)
                rows.append(r);
        }
        return rows;
    }
};

double inbreedingWithin(const Pedigree &pedigree, int animal, int generations)
{
    // ancestryWithin cuts the pedigree to GENERATIONS above ANIMAL, and the cut pedigree's last
    // coefficient is taken as ANIMAL's, just as the fallback in testMating takes the cut
    // pedigree's last animal as the offspring.
    return inbreeding(ancestryWithin(pedigree, animal, generations)).back();
}

// Ties in the ranking are ties to the last digits that could ever be shown.
qint64 rankKey(double coi)
{
    // For example, 0.0625 and 0.0625 + 1e-15 both become 62500000000, so the stable sort leaves
    // such a pair in register order.
    return std::llround(coi * 1e12);
}

} // namespace

TestMating testMating(const TAnimalRegister &reg, const MateParent &sireIn, const MateParent &damIn, qint64 budget)
{
    TestMating out;
    const ResolvedParent sire(reg, sireIn);
    const ResolvedParent dam(reg, damIn);
    out.sireRow = sire.row;
    out.damRow = dam.row;
    out.sireName = sire.name;
    out.damName = dam.name;
    out.sameAnimal = sire.row >= 0 && sire.row == dam.row;

    // The places of the offspring's pedigree, with the trial animal and the parents that are
    // not in the register numbered past the register's rows.
    const int offspringId = reg.count();
    // Ids past the register's last row stand for animals only this mating has: reg.count() is the
    // offspring, +1 an unregistered sire and +2 an unregistered dam. An unnamed parent is -1.
    const int sireId = sire.row >= 0 ? sire.row : (sire.known ? reg.count() + 1 : -1);
    const int damId = dam.row >= 0 ? dam.row : (dam.known ? reg.count() + 2 : -1);
    const ParentsOf ofRegister = registerParents(reg);
    const ParentsOf parents = [&](int id) -> std::pair<int, int> {
        if (id == offspringId)
            return {sireId, damId};
        if (id == reg.count() + 1)
            return {sire.father, sire.mother};
        if (id == reg.count() + 2)
            return {dam.father, dam.mother};
        return ofRegister(id);
    };
    // The places are filled before the loop check, so they are returned even when a loop stops the
    // figures.
    out.figures.places = pedigreePlaces(offspringId, parents);

    const PedigreeGraph graph = PedigreeGraph::ancestryOf(reg, sire.roots() + dam.roots());
    for (int root : sire.roots() + dam.roots()) {
        // A blocked root leaves the inbreeding uncomputable. The result then carries only rows,
        // names and places, plus the loop when loopOf finds one.
        if (graph.isBlocked(root)) {
            const int loop = graph.loopOf(root);
            if (loop >= 0)
                out.figures.loop = graph.loops().at(loop);
            return out;
        }
    }

    // This is a copy because the unregistered parents and the offspring are appended to it;
    // animals below registered keep the graph's numbers and rows.
    Pedigree pedigree = graph.pedigree();
    const int registered = pedigree.size();
    auto animalOf = [&](int row) { return row >= 0 ? graph.animalOf(row) : -1; };
    auto place = [&](const ResolvedParent &p) {
        if (p.row >= 0)
            return animalOf(p.row);
        // An unregistered parent is added with its given parents' animal numbers, -1 for those not
        // found. No root is blocked at this point, so registered parents have numbers.
        return p.known ? pedigree.add(animalOf(p.father), animalOf(p.mother)) : -1;
    };
    const int s = place(sire);
    const int d = place(dam);
    // The offspring is added last, after both parents, so it is the pedigree's last animal.
    const int offspring = pedigree.add(s, d);
    auto rowOf = [&](int animal) { return animal < registered ? graph.rowAt(animal) : -1; };

    const std::vector<double> f = inbreeding(pedigree);
    out.figures.coi = f[size_t(offspring)];
    out.figures.coi5 = inbreedingWithin(pedigree, offspring, PlacesGenerations);
    out.figures.coi10 = inbreedingWithin(pedigree, offspring, LongGenerations);
    const Relationships relationships(pedigree, f);
    // The coefficient needs both parents; with one missing, out.relationship keeps its default.
    if (s >= 0 && d >= 0)
        out.relationship = relationships.coefficientOfRelationship(s, d);

    auto named = [&](int animal, double contribution) {
        const int row = rowOf(animal);
        // Animals without a register row are the added parents, so the name is the sire's when the
        // number is s and the dam's otherwise.
        QString name = row >= 0 ? reg.FieldOf(row, Field::NAM).trimmed().toString()
                                : (animal == s ? sire.name : dam.name);
        return CommonAncestor{row, name, contribution};
    };
    // commonAncestors returns nothing once it has spent BUDGET steps over the whole pedigree.
    if (const auto all = commonAncestors(relationships, s, d, budget)) {
        for (const AncestorContribution &c : *all)
            out.common.push_back(named(c.animal, c.contribution));
    } else {
        // Too many lines to follow through every generation: those of ten generations.
        std::vector<int> mapping;
        // mapping turns an animal number of near back into one of pedigree, which named and rowOf
        // expect; near's last animal is the offspring.
        const Pedigree near = ancestryWithin(pedigree, offspring, LongGenerations, &mapping);
        const std::vector<double> nearF = inbreeding(near);
        const Relationships nearRelationships(near, nearF);
        const int last = near.size() - 1;
        // The cut pedigree is run without a budget.
        const auto within = commonAncestors(nearRelationships, near.sire(last), near.dam(last),
                                            std::numeric_limits<qint64>::max());
        for (const AncestorContribution &c : within.value_or(std::vector<AncestorContribution>()))
            out.common.push_back(named(mapping[size_t(c.animal)], c.contribution));
        // Tells the caller the list covers only LongGenerations.
        out.commonGenerations = LongGenerations;
    }
    return out;
}

ChartPaint::ThumbnailSource TrialPedigree::thumbnails(const ChartPaint::ThumbnailSource &ofRegister) const
{
    // Without register thumbnails there are no thumbnails at all.
    if (!ofRegister)
        return {};
    // The rows are copied into the returned function, so it does not depend on TRIAL; trial-only
    // cards map to -1 and get an empty image.
    const std::vector<int> rows = registerRow;
    return [rows, ofRegister](int row) {
        const int inRegister = row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : -1;
        return inRegister >= 0 ? ofRegister(inRegister) : QImage();
    };
}

TrialPedigree trialPedigree(const TAnimalRegister &reg, const MateParent &sireIn, const MateParent &damIn)
{
    const ResolvedParent sire(reg, sireIn);
    const ResolvedParent dam(reg, damIn);
    TrialPedigree trial;
    trial.trialName = sire.name + QStringLiteral(" \u00d7 ") + dam.name;

    AnimalValues offspring;
    offspring[size_t(Field::NAM)] = trial.trialName;
    offspring[size_t(Field::FAT)] = sire.name;
    offspring[size_t(Field::MOT)] = dam.name;
    // Row 0 of the trial register is the offspring, which drawTrialPedigree and trialPedigreePage
    // start from; registerRow gets -1 because no register row backs it.
    trial.reg.AppendAnimal(offspring);
    trial.registerRow.push_back(-1);

    // The parents not in the register stand as cards of their own: a name, a sex and the
    // parents the user gave.
    for (const auto &[parent, input, sex] : {std::tuple{&sire, &sireIn, SexMale}, std::tuple{&dam, &damIn, SexFemale}}) {
        // Registered parents come in with the register cards below, and an unnamed parent gets no
        // card.
        if (parent->row >= 0 || !parent->known)
            continue;
        AnimalValues values;
        values[size_t(Field::NAM)] = parent->name;
        values[size_t(Field::SEX)] = QLatin1String(sex);
        // The given parent names are kept as typed, only trimmed, even when the register does not
        // hold them.
        values[size_t(Field::FAT)] = input->father.trimmed();
        values[size_t(Field::MOT)] = input->mother.trimmed();
        trial.reg.AppendAnimal(values);
        trial.registerRow.push_back(-1);
    }

    // The register's animals of the five generations, nearest first; each card as it stands.
    std::unordered_map<int, int> depth;
    std::vector<int> queue;
    auto reach = [&](int row, int d) {
        // A row is taken only at the first depth it is reached and only within PlacesGenerations,
        // with the parents as generation 1. Rows past that depth are never queued, so nothing
        // above them is followed.
        if (row >= 0 && d <= PlacesGenerations && depth.emplace(row, d).second)
            queue.push_back(row);
    };
    for (const ResolvedParent *p : {&sire, &dam}) {
        reach(p->row, 1);
        reach(p->father, 2);
        reach(p->mother, 2);
    }
    for (size_t next = 0; next < queue.size(); ++next) {
        const int row = queue[next];
        const int d = depth.at(row);
        reach(reg.FindAnimal(reg.FieldOf(row, Field::FAT)), d + 1);
        reach(reg.FindAnimal(reg.FieldOf(row, Field::MOT)), d + 1);
    }
    for (int row : queue) {
        // registerRow stays parallel to trial.reg's rows, which thumbnails() relies on.
        trial.reg.AppendAnimal(reg.rowValues(row));
        trial.registerRow.push_back(row);
    }
    return trial;
}

QImage drawTrialPedigree(const TrialPedigree &trial, const ChartPaint::ThumbnailSource &ofRegister,
                         PedigreeHeading heading, const QString &inbreeding)
{
    heading.inbreeding = inbreeding;
    // heading is a copy, so setting its inbreeding text leaves the caller's heading unchanged.
    return DrawPedigreeChart(trial.reg, 0, trial.thumbnails(ofRegister), heading, PlacesGenerations);
}

HtmlPage trialPedigreePage(const TrialPedigree &trial, const QString &inbreeding)
{
    return Pages::PedigreePage(trial.reg, 0, inbreeding, PlacesGenerations);
}

SireRanking rankSires(const TAnimalRegister &reg, int damRow)
{
    SireRanking ranking;
    if (!reg.isValidRow(damRow))
        return ranking;
    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    // A blocked dam has no place in the pedigree, so no sire can be ranked against her; the result
    // carries only the loop.
    if (graph.isBlocked(damRow)) {
        const int loop = graph.loopOf(damRow);
        if (loop >= 0)
            ranking.damLoop = graph.loops().at(loop);
        return ranking;
    }
    const std::vector<double> f = inbreeding(graph.pedigree());
    const Relationships relationships(graph.pedigree(), f);
    // The offspring's coefficient is half the parents' relationship: one column of
    // relationships to the dam serves every male.
    const std::vector<double> toDam = relationships.additiveColumn(graph.animalOf(damRow));
    // Every male row except the dam's is considered. A male on or below a loop has no animal
    // number and goes to leftOut.
    for (int row = 0; row < reg.count(); ++row) {
        if (row == damRow || reg.FieldOf(row, Field::SEX) != QLatin1String(SexMale))
            continue;
        const int animal = graph.animalOf(row);
        if (animal < 0)
            ranking.leftOut.append(row);
        else
            ranking.sires.push_back({row, 0.5 * toDam[size_t(animal)]});
    }
    // Lowest coefficient first. Ties keep register row order, because the sort is stable and males
    // were added by row.
    std::stable_sort(ranking.sires.begin(), ranking.sires.end(), [](const RankedSire &a, const RankedSire &b) {
        return rankKey(a.coi) < rankKey(b.coi);
    });
    return ranking;
}

} // namespace Gorvane::Breeding
