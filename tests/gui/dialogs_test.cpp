// The find, sort and data check windows on their own, driven through their controls.

#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"
#include "gui/common/appstate.h"
#include "gui/common/iconlist.h"
#include "gui/dialogs/findform.h"
#include "gui/dialogs/sortform.h"
#include "gui/dialogs/testform.h"
#include "support/opensession.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace Gorvane;
using namespace Gorvane::Gui;
using namespace Gorvane::Testing;

namespace {

// Fills the register with animals given as "name;sex;father;mother;birth".
void fill(std::initializer_list<const char *> list)
{
    const QStringList animals = texts(list);
    TAnimalRegister &reg = animalRegister();
    reg.ClearRegister();
    for (const QString &a : animals) {
        const QStringList p = a.split(QLatin1Char(';'));
        AnimalValues v;
        v[size_t(Field::NAM)] = p.value(0);
        v[size_t(Field::SEX)] = p.value(1);
        v[size_t(Field::FAT)] = p.value(2);
        v[size_t(Field::MOT)] = p.value(3);
        v[size_t(Field::BEG)] = p.value(4);
        reg.AppendAnimal(v);
    }
    Testing::openRegisterSession();
}

QStringList names()
{
    return animalRegister().valuesOf(Field::NAM);
}

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Texts::resetToEnglish();
        appState() = AppState{};
        // The registers hold Cyrillic names, which the ANSI code page of a western locale lacks.
        settings().dataEncoding = QStringLiteral("UTF8");
    }
    TempDataFolder m_folder;
};

TEST_F(Dialogs, FindGoesOnAfterTheCurrentAnimalAndKeepsItsTexts)
{
    fill({"Rex;M", "Alex;M", "Max;M", "Борис;M"});
    TFindForm form;
    QSignalSpy found(&form, &TFindForm::animalFound);
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("EditName"));
    auto *findButton = form.findChild<QPushButton *>(QStringLiteral("FindBtn"));
    form.show();

    // Messages are answered as the case says, and kept.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList messages;
    ModalWatch boxes([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        messages.append(box->text());
        press(box, box->button(answer) ? answer : QMessageBox::Ok);
    });
    const char *const none = "No animal matches.";
    const char *const again = "No further animal matches. Search again from the first card?";
    struct Case
    {
        const char *text;
        int current;
        int expected; // -1: nothing found, the dialog stays open
        const char *message;
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
    };
    const Case cases[] = {
        {"ex", 0, 1, nullptr},          // Rex is current: Alex next
        {"ex", 1, -1, again},           // nothing after Alex, and the user stays there
        {"ex", 1, 0, again, QMessageBox::Ok}, // or goes round to Rex
        {"ex", -1, 0, nullptr},         // nothing selected: from the first
        {"REX", -1, 0, nullptr},        // a-z compared in capitals
        {"   ", -1, -1, none},          // blank texts take no part
        {"бор", -1, -1, none},          // other letters keep their case
        {"Бор", 2, 3, nullptr},
        {"Max", 3, -1, again},          // the last row is current: nothing after it
    };
    for (const Case &c : cases) {
        found.clear();
        messages.clear();
        answer = c.answer;
        form.show();
        appState().CurrentAnimal = c.current;
        name->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(findButton, Qt::LeftButton);
        EXPECT_EQ(messages, c.message ? texts({c.message}) : QStringList()) << c.text;
        if (c.expected < 0) {
            EXPECT_TRUE(found.isEmpty()) << c.text;
            EXPECT_TRUE(form.isVisible()) << c.text;
        } else {
            ASSERT_EQ(found.size(), 1) << c.text;
            EXPECT_EQ(found.first().first().toInt(), c.expected) << c.text;
            EXPECT_FALSE(form.isVisible()) << c.text;
        }
    }
    // The father's and mother's texts are searched in their fields.
    fill({"A;M;Sire", "B;F;;Dam"});
    name->clear();
    form.findChild<QLineEdit *>(QStringLiteral("EditMother"))->setText(QStringLiteral("dam"));
    appState().CurrentAnimal = -1;
    found.clear();
    form.show();
    QTest::mouseClick(findButton, Qt::LeftButton);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().first().toInt(), 1);
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("EditMother"))->text(), QStringLiteral("dam"));
}

TEST_F(Dialogs, SortKeepsItsChoiceSavesAlwaysAndForgetsTheChoiceWithANewLanguage)
{
    fill({"b;M;;;2001", "a;M;;;", "c;F;;;1999", "d;F;;;2001"});
    QImage marked(64, 64, QImage::Format_RGB32);
    marked.fill(Qt::red);
    iconList().setIcon(0, marked);
    // The file on disk differs from the register: only a save makes them equal.
    writeBytes(paths().dataFile, "old");
    TSortForm form;
    auto *sortButton = form.findChild<QPushButton *>(QStringLiteral("SortBtn"));
    QList<QRadioButton *> items;
    for (int i = 0; i < 5; ++i)
        items.append(form.findChild<QRadioButton *>(QStringLiteral("SortItem%1").arg(i)));
    for (QRadioButton *item : items)
        EXPECT_FALSE(item->isChecked());

    // No item chosen: nothing moves, yet the register is saved.
    form.show();
    QTest::mouseClick(sortButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(names(), texts({"b", "a", "c", "d"}));
    EXPECT_EQ(readBytes(paths().dataFile), SaveStringGridToBytes(animalRegister(), currentDataEncoding()));
    EXPECT_TRUE(appState().GridRepaintPending);

    // By birth: no date first, equal dates keep their order, the icon moves with its row.
    form.show();
    clickRadio(items[0]);
    QTest::mouseClick(sortButton, Qt::LeftButton);
    EXPECT_EQ(names(), texts({"a", "c", "b", "d"}));
    EXPECT_EQ(iconList().icon(2).pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(readBytes(paths().dataFile), SaveStringGridToBytes(animalRegister(), currentDataEncoding()));

    form.show();
    EXPECT_TRUE(items[0]->isChecked());
    form.reject();
    Localisation::ApplyLanguage(QStringLiteral("/nonexistent/strings.xml"));
    for (QRadioButton *item : items)
        EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(items[2]->text(), QStringLiteral("Name:"));
}

TEST_F(Dialogs, DataCheckShowsItsReportOnlyWhenItFindsProblems)
{
    fill({"Rex;M", "Ida;F;Rex"});
    {
        ModalWatch watch(closeIt);
        // A report would be shown, and answered, before the call returns.
        EXPECT_TRUE(runDataCheck(nullptr));
        EXPECT_FALSE(watch.seen());
    }

    fill({"Rex;;;Lola", "Ida;F"});
    QStringList shown;
    ModalWatch watch([&](QWidget *w) {
        auto *form = qobject_cast<TTestForm *>(w);
        ASSERT_NE(form, nullptr);
        auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        shown = memo->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        auto *back = form->findChild<QToolButton *>(QStringLiteral("BackButton"));
        EXPECT_EQ(back->toolTip(), QStringLiteral("Back"));
        QTest::mouseClick(back, Qt::LeftButton);
    });
    EXPECT_FALSE(runDataCheck(nullptr));
    EXPECT_EQ(shown, QStringList({QStringLiteral("\"Rex\"  = not entered= \"Gender\" ???"),
                                  QStringLiteral("\"Rex\" = not on the list - Mother: = \"Lola\" ???")}));
    EXPECT_FALSE(testForm().isVisible());
}

} // namespace
