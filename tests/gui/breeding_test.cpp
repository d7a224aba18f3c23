// The breeding figures where breeders look: beside the card editor's pedigree button, in the
// pedigree's title band, and the test-mating window with its trial pedigree and ranking.

#include "core/breeding/testmating.h"
#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/reports/treepicture.h"
#include "gui/breeding/mateform.h"
#include "gui/card/animalform.h"
#include "gui/common/appstate.h"
#include "gui/reports/treebmpform.h"
#include "support/opensession.h"
#include "support/tempdatafolder.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// Appends one animal whose parents are given by name; parents and birth date left out are empty
// strings, and the breed defaults to Collie.
void append(const char *name, const char *sex, const char *father = "", const char *mother = "",
            const char *birth = "", const char *breed = "Collie")
{
    AnimalValues v;
    v[size_t(Field::NAM)] = QString::fromUtf8(name);
    v[size_t(Field::SEX)] = QString::fromUtf8(sex);
    v[size_t(Field::FAT)] = QString::fromUtf8(father);
    v[size_t(Field::MOT)] = QString::fromUtf8(mother);
    v[size_t(Field::BEG)] = QString::fromUtf8(birth);
    v[size_t(Field::BRE)] = QString::fromUtf8(breed);
    animalRegister().AppendAnimal(v);
}

// Screenshots for the developer to look at, when GORVANE_SCREENSHOTS names a folder.
void keepScreenshot(QWidget *window, const char *name)
{
    // The grab is saved under the given name in that folder; without the variable nothing happens.
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

class BreedingWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        // The register is cleared, the sixteen animals are appended parents first, and only then
        // is a register session opened and the application state reset.
        animalRegister().ClearRegister();
        // Four generations of a kennel, line-bred on Baron: he is the grandsire of both Rex and
        // Luna, whose daughter Tessa is inbred to him at 3.125 %.
        append("Baron vom Rosenhof", "M", "", "", "03.04.2010");
        append("Asta", "F", "", "", "11.06.2011");
        append("Falco", "M", "", "", "02.02.2010");
        append("Greta", "F", "", "", "21.09.2011");
        append("Odin", "M", "", "", "15.05.2011");
        append("Hera", "F", "", "", "30.07.2012");
        append("Argo", "M", "Baron vom Rosenhof", "Asta", "10.03.2014");
        append("Bella", "F", "Baron vom Rosenhof", "Greta", "12.05.2014");
        append("Cora", "F", "Falco", "Asta", "01.08.2014");
        append("Dino", "M", "Odin", "Hera", "19.10.2014");
        append("Elsa", "F", "Falco", "Hera", "07.01.2015");
        append("Rex", "M", "Argo", "Cora", "12.03.2017");
        append("Luna", "F", "Dino", "Bella", "25.06.2017");
        append("Max", "M", "Argo", "Elsa", "14.02.2018");
        append("Nora", "F", "Dino", "Cora", "09.09.2018");
        // Tessa's parents meet only in Baron, two generations up on each side, so her coefficient
        // is (1/2)^(2+2+1) = 1/32 = 3.125 %, shown rounded as 3.13 %.
        append("Tessa", "F", "Rex", "Luna", "18.04.2020");
        openRegisterSession();
        appState() = AppState{};
    }

    // The register row of an animal found by its name.
    int row(const char *name) const { return animalRegister().FindAnimal(QString::fromUtf8(name)); }

    TempDataFolder m_folder;
};

} // namespace

TEST_F(BreedingWindows, CardEditorShowsTheFiguresBesideThePedigreeButton)
{
    appState().CurrentAnimal = row("Tessa");
    TAnimalForm form;
    form.resize(1400, 820);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Beyond the COI line, 12 different animals fill the 14 places of three generations, 12/14 =
    // 85.71 %, and generations four and five are unknown, hence 0 %.
    const QString text = form.figuresLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("COI 3.13 % \u00b7 5 gen. 3.13 % \u00b7 10 gen. 3.13 %\n"))) << text.toStdString();
    // Rex, Luna; Argo, Cora, Dino, Bella; Baron twice with Asta, Falco, Asta, Odin, Hera, Greta.
    EXPECT_TRUE(text.contains(QStringLiteral("Distinct ancestors 85.71 %\nCompleteness 100 / 100 / 100 / 0 / 0 %")))
        << text.toStdString();

    // Beside the pedigree button, before the next command.
    QToolBar *bar = form.findChild<QToolBar *>();
    QWidget *tree = bar->widgetForAction(form.command(QStringLiteral("TreeButton")));
    QWidget *mate = bar->widgetForAction(form.command(QStringLiteral("MateButton")));
    // The label's x position must lie between the two buttons' positions in the toolbar.
    EXPECT_GT(form.figuresLabel()->x(), tree->x());
    EXPECT_LT(form.figuresLabel()->x(), mate->x());
    EXPECT_TRUE(form.figuresLabel()->isVisible());
    keepScreenshot(&form, "breeding-card.png");

    // The test mating opens from here with the animal in place.
    ModalWatch watch([](QWidget *w) {
        // Every modal is closed; Tessa, a female, arrives as the dam with no sire chosen.
        if (auto *mating = qobject_cast<TMateForm *>(w)) {
            EXPECT_EQ(mating->dam().name, QStringLiteral("Tessa"));
            EXPECT_TRUE(mating->sire().name.isEmpty());
        }
        closeIt(w);
    });
    form.command(QStringLiteral("MateButton"))->trigger();
    // Exactly one modal opened, and it was the mating window.
    EXPECT_EQ(watch.classes(), texts({"Gorvane::TMateForm"}));
}

TEST_F(BreedingWindows, CardOfAnAnimalOnALoopNamesTheLoop)
{
    // Giving Asta her own son Argo as father makes a loop, which the card reports on its first
    // line.
    animalRegister().SetField(row("Asta"), Field::FAT, u"Argo");
    appState().CurrentAnimal = row("Rex");
    TAnimalForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.figuresLabel()->text().startsWith(QStringLiteral("Loop of parentage: Asta > Argo > Asta\n")))
        << form.figuresLabel()->text().toStdString();
}

TEST_F(BreedingWindows, TestMatingShowsTheOffspringAndItsCommonAncestors)
{
    TMateForm form;
    form.resize(1200, 760);
    // The male row fills the sire; Luna is given as dam by name with no parents named.
    form.setAnimal(row("Rex"));
    form.setDam({QStringLiteral("Luna"), {}, {}});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // recompute is called directly so the figures are current when read.
    form.recompute();
    EXPECT_EQ(form.inbreedingLabel()->text(), QStringLiteral("COI 3.13 % \u00b7 5 gen. 3.13 % \u00b7 10 gen. 3.13 %"));
    ASSERT_EQ(form.commonList()->topLevelItemCount(), 1);
    EXPECT_EQ(form.commonList()->topLevelItem(0)->text(0), QStringLiteral("Baron vom Rosenhof"));
    // Baron, the only ancestor Rex and Luna share, accounts for the whole 1/32, shown here with
    // four decimals.
    EXPECT_EQ(form.commonList()->topLevelItem(0)->text(1), QStringLiteral("3.1250 %"));

    // Every male for Luna, lowest first; a double click makes him the sire.
    form.findChild<QToolBar *>()->findChild<QAction *>(QStringLiteral("RankButton"))->trigger();
    QTreeWidget *rank = form.rankList();
    // Seven males in the register, Baron, Falco, Odin, Argo, Dino, Rex and Max, ranked by the
    // coefficient each would give with Luna.
    ASSERT_EQ(rank->topLevelItemCount(), 7);
    EXPECT_EQ(rank->topLevelItem(0)->text(0), QStringLiteral("Falco"));
    EXPECT_EQ(rank->topLevelItem(6)->text(0), QStringLiteral("Dino")); // her father
    // Dino is Luna's father, so the path has zero and one steps: (1/2)^(0+1+1) = 25 %.
    EXPECT_EQ(rank->topLevelItem(6)->text(1), QStringLiteral("25.0000 %"));
    // The double click is simulated by emitting the signal, and the form takes that row as the
    // sire and recomputes.
    emit rank->itemDoubleClicked(rank->topLevelItem(6), 0);
    EXPECT_EQ(form.sire().name, QStringLiteral("Dino"));
    EXPECT_EQ(form.inbreedingLabel()->text(), QStringLiteral("COI 25.00 % \u00b7 5 gen. 25.00 % \u00b7 10 gen. 25.00 %"));

    // A stud from outside the register, a son of Baron: his father and mother can be named.
    form.setSire({QStringLiteral("Zorro del Sol"), QStringLiteral("Baron vom Rosenhof"), {}});
    // QTRY_COMPARE retries until the mating reflects the new sire.
    QTRY_COMPARE(form.mating().sireName, QStringLiteral("Zorro del Sol"));
    // The second combo box is checked as the outside sire's father field, shown now that the sire
    // is not in the register.
    auto *father = qobject_cast<QComboBox *>(form.findChildren<QComboBox *>().at(1));
    ASSERT_NE(father, nullptr);
    EXPECT_TRUE(father->isVisible());
    // Zorro is Baron's son and Luna his granddaughter through Bella, so the path has one and two
    // steps: (1/2)^(1+2+1) = 1/16 = 6.25 %.
    EXPECT_EQ(form.inbreedingLabel()->text(), QStringLiteral("COI 6.25 % \u00b7 5 gen. 6.25 % \u00b7 10 gen. 6.25 %"));
    keepScreenshot(&form, "breeding-mating.png");

    // One animal as both parents is refused in words.
    form.setSire({QStringLiteral("Luna"), {}, {}});
    form.recompute();
    // With one animal as sire and dam, the label shows the breeding_same_animal text in place of
    // figures.
    EXPECT_EQ(form.inbreedingLabel()->text(), tx("breeding_same_animal"));
}

TEST_F(BreedingWindows, TrialPedigreeOpensAsThePedigreeChartWithTheFiguresInItsBand)
{
    TMateForm form;
    form.setSire({QStringLiteral("Max"), {}, {}});
    form.setDam({QStringLiteral("Nora"), {}, {}});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.recompute();
    QImage picture;
    ModalWatch watch([&picture](QWidget *w) {
        if (auto *tree = qobject_cast<TTreeBmpForm *>(w)) {
            if (auto *image = dynamic_cast<const ImageTreePicture *>(tree->picture()))
                picture = image->image();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tree));
            keepScreenshot(tree, "breeding-trial-window.png");
        }
        closeIt(w);
    });
    // The chart opens as a modal window, and its picture is copied in the handler before the
    // window closes.
    form.TreeButtonClick();
    ASSERT_EQ(watch.classes(), texts({"Gorvane::TTreeBmpForm"}));
    EXPECT_EQ(watch.titles(), texts({"Trial pedigree"}));
    ASSERT_FALSE(picture.isNull());
    // Four generations above the offspring: the A4 page is tall enough no more.
    EXPECT_EQ(picture.width(), 1654);
    // The band holds the figures at its right: dark text on the band's green.
    int dark = 0;
    // Counts pixels with a grey value below 100 in a strip 15 rows high and 570 wide; more than 50
    // means text is drawn there.
    for (int y = 25; y < 40; ++y)
        for (int x = 700; x < 1270; ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
    const QString folder = qEnvironmentVariable("GORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.copy(0, 0, 1300, 1400).save(folder + QStringLiteral("/breeding-trial-top.png"));
}

TEST_F(BreedingWindows, PedigreeChartCarriesTheAnimalsFiguresInItsBand)
{
    appState().CurrentAnimal = row("Tessa");
    TTreeBmpForm form;
    // Renders the chart for the current animal without showing the window, then checks the same
    // strip of the band.
    ASSERT_TRUE(form.DrawPaintGree());
    auto *image = dynamic_cast<const ImageTreePicture *>(form.picture());
    ASSERT_NE(image, nullptr);
    int dark = 0;
    for (int y = 25; y < 40; ++y)
        for (int x = 700; x < 1270; ++x)
            dark += qGray(image->image().pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}

TEST_F(BreedingWindows, TestMatingFollowsTheLanguage)
{
    TMateForm form;
    form.resize(1200, 500);
    form.setSire({QStringLiteral("Rex"), {}, {}});
    form.setDam({QStringLiteral("Luna"), {}, {}});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.recompute();
    // The language is switched from a strings file in the source tree, and the open window
    // retitles and relabels without being reopened.
    Localisation::ApplyLanguage(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-ru/strings.xml"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Пробное спаривание"));
    EXPECT_TRUE(form.inbreedingLabel()->text().startsWith(QStringLiteral("КИ 3.13 %"))) << form.inbreedingLabel()->text().toStdString();
    EXPECT_EQ(form.findChild<QAction *>(QStringLiteral("RankButton"))->toolTip(), QStringLiteral("Подобрать отцов по инбридингу"));
    QApplication::processEvents(); // the labels' new widths laid out
    keepScreenshot(&form, "breeding-mating-ru.png");
    Localisation::ApplyLanguage(QStringLiteral(GORVANE_SOURCE_DIR "/res/values-de/strings.xml"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Testverpaarung"));
    EXPECT_TRUE(form.placesLabel()->text().startsWith(QStringLiteral("Verschiedene Ahnen"))) << form.placesLabel()->text().toStdString();
    // English is restored so later tests see the default texts.
    Texts::resetToEnglish();
}
