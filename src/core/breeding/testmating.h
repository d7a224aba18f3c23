#pragma once

#include "core/breeding/pedigreefigures.h"
#include "core/breeding/relationship.h"
#include "core/pages/htmlpage.h"
#include "core/register/animalregister.h"
#include "core/reports/chartpaint.h"
#include "core/reports/pedigreechart.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Gorvane::Breeding {

// A parent of a test mating: an animal of the register by name (found as a parent is), or an
// animal that is not in it, of which only the name is known and, if the user gives them, the
// names of its own father and mother (which may be in the register).
struct MateParent
{
    QString name;
    QString father;
    QString mother;
};

// A common ancestor of the mating and its part of the offspring's coefficient of inbreeding.
struct CommonAncestor
{
    int row = -1;
    QString name;
    double contribution = 0.0;
};

// What a test mating would give: the offspring's inbreeding, its common ancestors, the ancestor
// loss and completeness of its pedigree.
struct TestMating
{
    int sireRow = -1; // -1: not in the register
    int damRow = -1;
    QString sireName;
    QString damName;
    bool sameAnimal = false; // one animal of the register as sire and dam
    PedigreeFigures figures; // of the offspring
    // The coefficient of relationship of the parents.
    std::optional<double> relationship;
    // Largest first. They add up to the offspring's coefficient, unless the register is too
    // large to follow every line: then they are those of the pedigree of ten generations.
    std::vector<CommonAncestor> common;
    int commonGenerations = 0; // 0: all known generations
};

// BUDGET bounds the work of following every line to the common ancestors (see
// commonAncestors()); past it they are those of the pedigree of ten generations.
TestMating testMating(const TAnimalRegister &reg, const MateParent &sire, const MateParent &dam,
                      qint64 budget = DefaultContributionBudget);

// The offspring's pedigree of five generations as a register of its own: the trial animal in row
// 0 ("Sire × Dam"), then its parents and ancestors as the register has them, so that the
// pedigree chart and page draw it as they draw any animal.
struct TrialPedigree
{
    TAnimalRegister reg;
    std::vector<int> registerRow; // the register row of each row, -1 for the animals not in it
    QString trialName;

    // The thumbnails of the register's animals, for the trial's rows.
    ChartPaint::ThumbnailSource thumbnails(const ChartPaint::ThumbnailSource &ofRegister) const;
};

TrialPedigree trialPedigree(const TAnimalRegister &reg, const MateParent &sire, const MateParent &dam);

// The trial pedigree drawn by the pedigree chart, the offspring's figures in its title band.
QImage drawTrialPedigree(const TrialPedigree &trial, const ChartPaint::ThumbnailSource &ofRegister,
                         PedigreeHeading heading, const QString &inbreeding);
// The trial pedigree as the pedigree page.
HtmlPage trialPedigreePage(const TrialPedigree &trial, const QString &inbreeding);

// Every male of the register by the coefficient of inbreeding of his offspring with one female.
struct RankedSire
{
    int row = -1;
    double coi = 0.0;
};

struct SireRanking
{
    std::vector<RankedSire> sires; // lowest first, ties in register order
    QList<int> damLoop;            // the loop that keeps the dam's figures from being computed
    QList<int> leftOut;            // males left out because a loop of parentage is among their ancestors
};

SireRanking rankSires(const TAnimalRegister &reg, int damRow);

} // namespace Gorvane::Breeding
