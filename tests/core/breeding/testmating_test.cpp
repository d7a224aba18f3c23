#include "breedingtest.h"

#include "core/breeding/pedigreefigures.h"
#include "core/breeding/testmating.h"
#include "core/prefs/texts.h"
#include "core/reports/pedigreechart.h"

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Breeding;
using Gorvane::Testing::registerOf;
using Gorvane::Testing::rowOf;

namespace {

// Three generations: the full siblings Ben and Bea, their parents, and a half sister Ida.
TAnimalRegister family()
{
    return registerOf({{"Gus", "M"}, {"Gin", "F"}, {"Ira", "F"}, {"Ben", "M", "Gus", "Gin"}, {"Bea", "F", "Gus", "Gin"},
                       {"Ida", "F", "Gus", "Ira"}, {"Tom", "M"}});
}

MateParent named(const char *name, const char *father = "", const char *mother = "")
{
    return {QString::fromUtf8(name), QString::fromUtf8(father), QString::fromUtf8(mother)};
}

} // namespace

TEST(TestMating, ParentsOutsideTheRegisterBringTheParentsTheyAreGiven)
{
    Texts::resetToEnglish();
    const TAnimalRegister reg = family();
    // A stud from abroad, a son of Gus by an unknown dam, on Bea: half siblings, 12.5 %.
    const TestMating abroad = testMating(reg, named(" Zorro ", " Gus "), named("Bea"));
    EXPECT_EQ(abroad.sireRow, -1);
    EXPECT_EQ(abroad.sireName, QStringLiteral("Zorro"));
    EXPECT_EQ(abroad.damRow, rowOf(reg, "Bea"));
    EXPECT_DOUBLE_EQ(*abroad.figures.coi, 0.125);
    ASSERT_EQ(abroad.common.size(), 1u);
    EXPECT_EQ(abroad.common.front().name, QStringLiteral("Gus"));
    EXPECT_DOUBLE_EQ(*abroad.relationship, 0.25);
    // Places: Zorro, Bea; Gus, Gus, Gin: 5 known, 4 different animals.
    EXPECT_EQ(abroad.figures.places.knownPlaces(), 5);
    EXPECT_EQ(abroad.figures.places.distinct, 4);
    EXPECT_DOUBLE_EQ(abroad.figures.places.completeness(2), 0.75);

    // Without parents an outside animal brings nothing: no inbreeding, half the places empty.
    const TestMating stranger = testMating(reg, named("Zorro"), named("Bea"));
    EXPECT_DOUBLE_EQ(*stranger.figures.coi, 0.0);
    EXPECT_TRUE(stranger.common.empty());
    EXPECT_EQ(stranger.figures.places.knownPlaces(), 4);

    EXPECT_TRUE(testMating(reg, named("Ben"), named("Ben")).sameAnimal);
    EXPECT_FALSE(testMating(reg, named("Ben"), named("Bea")).sameAnimal);
}

TEST(TestMating, TrialPedigreeIsTheOffspringOverTheRegistersCards)
{
    Texts::resetToEnglish();
    TAnimalRegister reg = family();
    reg.SetField(rowOf(reg, "Gus"), Field::BRE, u"Borzoi");
    const TrialPedigree trial = trialPedigree(reg, named("Ben"), named("Zara", "Tom", "Ira"));
    EXPECT_EQ(trial.trialName, QStringLiteral("Ben \u00d7 Zara"));
    EXPECT_EQ(trial.reg.FieldOf(0, Field::NAM), trial.trialName);
    EXPECT_EQ(trial.reg.FieldOf(0, Field::FAT), QStringLiteral("Ben"));
    EXPECT_EQ(trial.reg.FieldOf(0, Field::MOT), QStringLiteral("Zara"));
    const int zara = trial.reg.FindAnimal(u"Zara");
    ASSERT_GT(zara, 0);
    EXPECT_EQ(trial.reg.FieldOf(zara, Field::SEX), QStringLiteral("F"));
    EXPECT_EQ(trial.registerRow.at(size_t(zara)), -1);
    // The register's cards come over whole, each with its row for the thumbnails.
    const int gus = trial.reg.FindAnimal(u"Gus");
    ASSERT_GT(gus, 0);
    EXPECT_EQ(trial.reg.FieldOf(gus, Field::BRE), QStringLiteral("Borzoi"));
    EXPECT_EQ(trial.registerRow.at(size_t(gus)), rowOf(reg, "Gus"));
    for (const char *name : {"Ben", "Gin", "Tom", "Ira"})
        EXPECT_GE(trial.reg.FindAnimal(QString::fromUtf8(name)), 0) << name;
    EXPECT_LT(trial.reg.FindAnimal(u"Bea"), 0); // not an ancestor
    EXPECT_EQ(trial.reg.count(), 7);

    const QImage picture = drawTrialPedigree(trial, {}, {}, QStringLiteral("COI 0.00 %"));
    EXPECT_EQ(picture.size(), PedigreePictureSize(3)); // Ben and Zara, their parents: three columns with the offspring's
    const QString page = trialPedigreePage(trial, QStringLiteral("COI 0.00 %")).html;
    EXPECT_TRUE(page.contains(QStringLiteral("<b>COI 0.00 %</b><br>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<b>Ben \u00d7 Zara</b>")));
}

TEST(TestMating, FiveGenerationsAtMostInTheTrialPedigree)
{
    // A line of seven sires above Pup's sire: the trial pedigree stops at the fifth generation.
    TAnimalRegister reg;
    QString father;
    for (int g = 7; g >= 0; --g) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QStringLiteral("L%1").arg(g);
        v[size_t(Field::SEX)] = QStringLiteral("M");
        v[size_t(Field::FAT)] = father;
        reg.AppendAnimal(v);
        father = v[size_t(Field::NAM)];
    }
    Testing::appendCard(reg, {"Dam", "F"});
    const TrialPedigree trial = trialPedigree(reg, named("L0"), named("Dam"));
    EXPECT_EQ(trial.reg.count(), 1 + 5 + 1); // the offspring, L0 to L4, the dam
    const QImage picture = drawTrialPedigree(trial, {}, {}, {});
    EXPECT_EQ(picture.size(), PedigreePictureSize(5));
}

TEST(RankSires, LowestFirstTiesInRegisterOrder)
{
    const TAnimalRegister reg = family();
    const SireRanking ranking = rankSires(reg, rowOf(reg, "Ida"));
    // Tom is unrelated, Ben a half brother of Ida, Gus her father.
    ASSERT_EQ(ranking.sires.size(), 3u);
    EXPECT_EQ(ranking.sires[0].row, rowOf(reg, "Tom"));
    EXPECT_DOUBLE_EQ(ranking.sires[0].coi, 0.0);
    EXPECT_EQ(ranking.sires[1].row, rowOf(reg, "Ben"));
    EXPECT_DOUBLE_EQ(ranking.sires[1].coi, 0.125);
    EXPECT_EQ(ranking.sires[2].row, rowOf(reg, "Gus"));
    EXPECT_DOUBLE_EQ(ranking.sires[2].coi, 0.25);

    // Two unrelated males rank by their rows.
    const TAnimalRegister ties = registerOf({{"Zed", "M"}, {"Dam", "F"}, {"Abe", "M"}});
    const SireRanking tied = rankSires(ties, 1);
    ASSERT_EQ(tied.sires.size(), 2u);
    EXPECT_EQ(tied.sires[0].row, 0);
    EXPECT_EQ(tied.sires[1].row, 2);
}

TEST(Captions, SayTheFiguresInTheLanguageInForce)
{
    Texts::resetToEnglish();
    const TAnimalRegister reg = family();
    TAnimalRegister withPup = reg;
    Testing::appendCard(withPup, {"Pup", "M", "Ben", "Bea"});
    const PedigreeFigures figures = figuresOf(withPup, rowOf(withPup, "Pup"));
    EXPECT_EQ(inbreedingCaption(withPup, figures), QStringLiteral("COI 25.00 % \u00b7 5 gen. 25.00 % \u00b7 10 gen. 25.00 %"));
    EXPECT_EQ(placesCaption(figures.places),
              QStringLiteral("Distinct ancestors 66.67 % \u00b7 Completeness 100 / 100 / 0 / 0 / 0 %"));
    EXPECT_EQ(percentText(0.125, 4), QStringLiteral("12.5000"));
    EXPECT_EQ(percentText(-1e-18, 4), QStringLiteral("0.0000"));
}
