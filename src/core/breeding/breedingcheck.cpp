/*
 * Runs the breeding checks over the register in row order, appending one text line per finding to
 * the report. BreedingCheck builds the whole pedigree graph once and keys each loop of parentage
 * by its lowest row, so each loop is reported once. For every row it resolves father and mother
 * with FindAnimal and hands each to checkParent, which tests the parent's sex and then, only when
 * the offspring's birth date can be read, the parent's birth and death dates. Texts fetches the
 * localised texts once per run, not once per animal.
 */
#include "core/breeding/breedingcheck.h"

#include "core/breeding/pedigreefigures.h"
#include "core/breeding/pedigreegraph.h"
#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"

#include <unordered_map>

namespace Gorvane::Breeding {

namespace {

const QLatin1Char Q('"');

// A date text as a date, or a null date when it says none that can be read.
QDate readDate(QStringView text)
{
    if (Text::IsBlank(text))
        return {};
    const QDate date = Dates::ParseDateText(text);
    // ParseDateText's ZeroDate is turned into a null date, so callers need test only isValid.
    return date == Dates::ZeroDate() ? QDate() : date;
}

QString shortDate(const QDate &date)
{
    return Dates::SystemShortDate(date);
}

struct Texts
{
    QString maleMother = tx("breeding_check_male_mother");
    QString femaleFather = tx("breeding_check_female_father");
    QString youngParent = tx("breeding_check_young_parent");
    QString deadParent = tx("breeding_check_dead_parent");
    QString sameParents = tx("breeding_check_same_parents");
    QString ownAncestor = tx("breeding_check_own_ancestor");
    QString father = tx("field_father");
    QString mother = tx("field_mother");
};

void checkParent(const TAnimalRegister &reg, int row, int parent, Field parentField, const Texts &texts,
                 QStringList &lines)
{
    // A parent not found in the register (-1) yields no finding.
    if (parent < 0)
        return;
    const QStringView name = reg.FieldOf(row, Field::NAM);
    const QStringView parentText = reg.FieldOf(row, parentField);
    const bool isFather = parentField == Field::FAT;
    const QString &label = isFather ? texts.father : texts.mother;
    // The parent appears as the offspring's own father or mother field reads, not by the parent's
    // record: "Rex" = finding - Mother = "Bella".
    auto line = [&](const QString &finding) -> QString {
        return Q + name + Q + QLatin1String(" = ") + finding + QLatin1String(" - ") + label + QLatin1String(" = ") + Q
               + parentText + Q;
    };
    const QStringView sex = reg.FieldOf(parent, Field::SEX);
    // The sex is compared with the exact texts, so a blank or other sex gives no finding.
    if (isFather && sex == QLatin1String(SexFemale))
        lines.append(line(texts.femaleFather) + QLatin1String(" ???"));
    if (!isFather && sex == QLatin1String(SexMale))
        lines.append(line(texts.maleMother) + QLatin1String(" ???"));

    const QDate birth = readDate(reg.FieldOf(row, Field::BEG));
    // With no readable birth date of the offspring, no date is compared; the sex findings above
    // are already added.
    if (!birth.isValid())
        return;
    const QDate parentBirth = readDate(reg.FieldOf(parent, Field::BEG));
    // parentBirth <= birth leaves a parent born after its offspring to the data check. Parent born
    // 01.01.2001, offspring 12.03.2001: 01.07.2001 > 12.03.2001, so it is reported.
    if (parentBirth.isValid() && parentBirth <= birth && parentBirth.addMonths(6) > birth) {
        lines.append(line(texts.youngParent) + QLatin1Char(' ') + shortDate(birth) + QLatin1String(" ??? ")
                     + shortDate(parentBirth));
    }
    const QDate parentDeath = readDate(reg.FieldOf(parent, Field::END));
    // A death less than a year before the birth is not reported. Died 01.01.2000, offspring born
    // 12.03.2001: 01.01.2001 < 12.03.2001, reported.
    if (parentDeath.isValid() && parentDeath.addYears(1) < birth) {
        lines.append(line(texts.deadParent) + QLatin1Char(' ') + shortDate(birth) + QLatin1String(" ??? ")
                     + shortDate(parentDeath));
    }
}

} // namespace

BreedingCheckReport BreedingCheck(const TAnimalRegister &reg, ProgressSink &progress)
{
    BreedingCheckReport report;
    const int n = reg.count();
    // Progress runs up to n - 1, the last row index, and is kept at 0 for an empty register.
    ProgressScope scope(progress, tx("task_testing"), std::max(0, n - 1));
    const Texts texts;

    const PedigreeGraph graph = PedigreeGraph::whole(reg);
    // Each loop is told at its first animal in register order.
    std::unordered_map<int, int> loopAt;
    for (int i = 0; i < int(graph.loops().size()); ++i) {
        const QList<int> &loop = graph.loops().at(i);
        loopAt.emplace(*std::min_element(loop.begin(), loop.end()), i);
    }

    // Progress is stepped about a hundred times: 250 rows give stride 2, so every even row; under
    // 200 rows, every row.
    const int stride = std::max(1, n / 100);
    for (int row = 0; row < n; ++row) {
        if (row % stride == 0)
            scope.step(row);
        const int father = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
        const int mother = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
        const QStringView name = reg.FieldOf(row, Field::NAM);
        // father >= 0 keeps two unknown parents (both -1) from counting as the same animal.
        if (father >= 0 && father == mother) {
            report.lines.append(Q + name + Q + QLatin1String(" = ") + texts.sameParents + QLatin1String(" - ") + Q
                                + reg.FieldOf(father, Field::NAM) + Q + QLatin1String(" ???"));
        }
        // An animal that is both parents still gets both per-parent checks, so one of them reports
        // the wrong sex.
        checkParent(reg, row, father, Field::FAT, texts, report.lines);
        checkParent(reg, row, mother, Field::MOT, texts, report.lines);
        const auto loop = loopAt.find(row);
        if (loop != loopAt.end()) {
            report.lines.append(Q + name + Q + QLatin1String(" = ") + texts.ownAncestor + QLatin1String(": ")
                                + loopText(reg, graph.loops().at(loop->second)) + QLatin1String(" ???"));
        }
    }
    return report;
}

} // namespace Gorvane::Breeding
