/*
 * Builds and drives the test-mating window. Each of the six name boxes restarts a single-shot
 * timer on every text change. When the timer fires, recompute passes the register and the three
 * names of each parent to testMating, keeps the result in m_mating, and showMating fills the
 * captions and the common-ancestor list from it. Code that fills or sets the boxes blocks their
 * signals and starts the timer itself or leaves the work to its caller. The toolbar opens the
 * trial pedigree as a page or a picture, ranks the register's sires for the dam, and runs the
 * breeding checks. A double-click on a ranked sire makes it the sire. A language change translates
 * the texts again and shows the kept result again.
 */
#include "gui/breeding/mateform.h"

#include "core/breeding/breedingcheck.h"
#include "core/prefs/localisation.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/cardsave.h"
#include "core/reports/pedigreechart.h"
#include "core/reports/thumbnails.h"
#include "gui/common/gaugeform.h"
#include "gui/common/iconlist.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/dialogs/testform.h"
#include "gui/pages/helpform.h"
#include "gui/pages/treehtmform.h"
#include "gui/reports/treebmpform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Gorvane {

using namespace Breeding;

namespace {

// The wait after a change before the mating is worked out again, so typing a name does not
// work out every prefix of it.
const int RecomputeDelay = 250;

// Editable, so an animal that is not in the register can be typed. NoInsert keeps typed names out
// of the drop-down list.
QComboBox *nameBox(QWidget *parent, const QString &objectName)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(18);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// The first column (the name) takes the spare width, and the second (the percent) is only as wide
// as its contents.
QTreeWidget *listOf(QWidget *parent, const QString &objectName)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(2);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}

// A titled list in its own pane of SPLITTER: *TITLE above the list named OBJECTNAME.
QTreeWidget *titledList(QSplitter *splitter, const QFont &heading, QLabel **title, const QString &objectName)
{
    auto *pane = new QWidget(splitter);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    *title = new QLabel(pane);
    (*title)->setFont(heading);
    QTreeWidget *list = listOf(pane, objectName);
    layout->addWidget(*title);
    layout->addWidget(list, 1);
    splitter->addWidget(pane);
    return list;
}

// The percent goes in the second column, aligned right so the figures line up.
QTreeWidgetItem *percentItem(const QString &name, double share)
{
    auto *item = new QTreeWidgetItem({name, percentText(share, 4) + QLatin1String(" %")});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The icons of the main window's list; an icon not loaded yet is read from its files.
ChartPaint::ThumbnailSource registerThumbnails()
{
    // The lambda captures the file source by value, so the returned function stays usable after
    // this call returns. Row icons already in the main window's list are preferred, and the files
    // are read only for a null icon.
    ChartPaint::ThumbnailSource files = FileThumbnails(animalRegister());
    return [files](int row) {
        const QImage icon = Gui::iconList().icon(row);
        return icon.isNull() ? files(row) : icon;
    };
}

// Runs the working out under the busy cursor: on a large register it takes a moment.
class BusyCursor
{
public:
    // The cursor is restored in the destructor, so it comes back on any way out of the scope, an
    // exception included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

TMateForm::TMateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MateForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1000, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    // One entry per toolbar button; its hint key is kept as a property for retranslate. Help and
    // Back have no member to run and are connected separately below.
    const struct
    {
        const char *name, *picture, *hint;
        void (TMateForm::*run)();
    } buttons[] = {
        {"TreeButton", "Tree", "trial_pedigree_button_hint", &TMateForm::TreeButtonClick},
        {"RankButton", "Rank", "rank_button_hint", &TMateForm::RankButtonClick},
        {"TestButton", "Test", "breeding_check_button_hint", &TMateForm::TestButtonClick},
        {"HelpButton", "Help", "help_button_hint", nullptr},
        {"BackButton", "Back", "back_button_hint", nullptr},
    };
    for (const auto &b : buttons) {
        QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(b.picture)), QString());
        action->setObjectName(QLatin1String(b.name));
        action->setProperty("hintKey", QLatin1String(b.hint));
        // The button widget gets the action's name too, so it can be found by that name.
        if (QWidget *button = m_toolBar->widgetForAction(action))
            button->setObjectName(QLatin1String(b.name));
        if (b.run)
            connect(action, &QAction::triggered, this, b.run);
    }
    // findChild looks up the actions by the names just given, so these connects depend on the
    // table's names staying the same.
    connect(m_toolBar->findChild<QAction *>(QStringLiteral("HelpButton")), &QAction::triggered, this,
            [this] { showHelp(this); });
    connect(m_toolBar->findChild<QAction *>(QStringLiteral("BackButton")), &QAction::triggered, this,
            &QDialog::reject);

    auto *parents = new QGridLayout;
    parents->setHorizontalSpacing(8);
    addParentRow(parents, 0, m_sire);
    addParentRow(parents, 1, m_dam);
    m_sire.name->setObjectName(QStringLiteral("ComboBoxSire"));
    m_dam.name->setObjectName(QStringLiteral("ComboBoxDam"));
    parents->setColumnStretch(7, 1);

    m_offspring = new QLabel(this);
    QFont heading = m_offspring->font();
    heading.setBold(true);
    m_offspring->setFont(heading);
    m_inbreeding = new QLabel(this);
    m_inbreeding->setObjectName(QStringLiteral("InbreedingLabel"));
    QFont large = m_inbreeding->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    m_inbreeding->setFont(large);
    m_inbreeding->setWordWrap(true);
    m_places = new QLabel(this);
    m_places->setObjectName(QStringLiteral("PlacesLabel"));
    m_places->setWordWrap(true);
    m_relationship = new QLabel(this);
    m_relationship->setObjectName(QStringLiteral("RelationshipLabel"));

    auto *lists = new QSplitter(Qt::Horizontal, this);
    m_common = titledList(lists, heading, &m_commonTitle, QStringLiteral("CommonList"));
    m_rank = titledList(lists, heading, &m_rankTitle, QStringLiteral("RankList"));
    connect(m_rank, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { rankDoubleClicked(m_rank->indexOfTopLevelItem(item)); });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 10);
    body->setSpacing(6);
    body->addLayout(parents);
    body->addSpacing(6);
    body->addWidget(m_offspring);
    body->addWidget(m_inbreeding);
    body->addWidget(m_places);
    body->addWidget(m_relationship);
    body->addWidget(lists, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);

    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(RecomputeDelay);
    connect(m_delay, &QTimer::timeout, this, &TMateForm::recompute);
    // Each change restarts the 250 ms timer. For example, typing "Rex" quickly restarts it three
    // times, and only one recompute runs, 250 ms after the last letter.
    for (QComboBox *box : {m_sire.name, m_sire.father, m_sire.mother, m_dam.name, m_dam.father, m_dam.mother})
        connect(box, &QComboBox::currentTextChanged, m_delay, qOverload<>(&QTimer::start));

    retranslate();
    // The hook's id is kept so the destructor can remove it; otherwise a later language change
    // would call into a destroyed window.
    m_languageHook = Localisation::onApplied([this] {
        retranslate();
        showMating();
    });
}

TMateForm::~TMateForm()
{
    Localisation::removeOnApplied(m_languageHook);
}

void TMateForm::addParentRow(QGridLayout *grid, int row, ParentBox &box)
{
    box.label = new QLabel(this);
    box.name = nameBox(this, QString());
    box.outside = new QLabel(this);
    box.outside->setStyleSheet(QStringLiteral("color: #8a5a00"));
    box.fatherLabel = new QLabel(this);
    box.father = nameBox(this, QString());
    box.motherLabel = new QLabel(this);
    box.mother = nameBox(this, QString());
    grid->addWidget(box.label, row, 0);
    grid->addWidget(box.name, row, 1);
    grid->addWidget(box.outside, row, 2);
    grid->addWidget(box.fatherLabel, row, 3);
    grid->addWidget(box.father, row, 4);
    grid->addWidget(box.motherLabel, row, 5);
    grid->addWidget(box.mother, row, 6);
}

void TMateForm::retranslate()
{
    setWindowTitle(tx("mate_button_hint"));
    for (QAction *action : m_toolBar->actions()) {
        const QString key = action->property("hintKey").toString();
        action->setText(tx(key));
        action->setToolTip(tx(key));
    }
    m_sire.label->setText(tx("breeding_sire"));
    m_dam.label->setText(tx("breeding_dam"));
    for (ParentBox *box : {&m_sire, &m_dam}) {
        box->outside->setText(tx("breeding_not_registered"));
        box->fatherLabel->setText(tx("breeding_its_father"));
        box->motherLabel->setText(tx("breeding_its_mother"));
    }
    m_offspring->setText(tx("breeding_offspring"));
    m_common->setHeaderLabels({tx("field_name"), tx("breeding_contribution")});
    m_rankTitle->setText(tx("rank_button_hint"));
    m_rank->setHeaderLabels({tx("breeding_sire"), tx("breeding_offspring_coi")});
}

void TMateForm::fillLists()
{
    const TAnimalRegister &reg = animalRegister();
    const QStringList males = ParentCandidates(reg, false);
    const QStringList females = ParentCandidates(reg, true);
    // The names listed as males fill the sire and both fathers, and the females fill the dam and
    // both mothers. Each box's text is restored after the refill, with signals blocked so the
    // refill does not start a recompute.
    for (QComboBox *box : {m_sire.name, m_sire.father, m_dam.father}) {
        const QString text = box->currentText();
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(males);
        box->setCurrentText(text);
    }
    for (QComboBox *box : {m_dam.name, m_sire.mother, m_dam.mother}) {
        const QString text = box->currentText();
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(females);
        box->setCurrentText(text);
    }
}

void TMateForm::setParent(ParentBox &box, const MateParent &parent)
{
    // Signals are blocked while the three texts are set, and the timer is then started once for
    // the whole parent.
    for (const auto &[combo, text] : {std::pair{box.name, &parent.name}, std::pair{box.father, &parent.father},
                                      std::pair{box.mother, &parent.mother}}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(*text);
    }
    m_delay->start();
}

void TMateForm::setSire(const MateParent &sire)
{
    setParent(m_sire, sire);
}

void TMateForm::setDam(const MateParent &dam)
{
    setParent(m_dam, dam);
}

MateParent TMateForm::parentOf(const ParentBox &box) const
{
    return {box.name->currentText(), box.father->currentText(), box.mother->currentText()};
}

MateParent TMateForm::sire() const
{
    return parentOf(m_sire);
}

MateParent TMateForm::dam() const
{
    return parentOf(m_dam);
}

void TMateForm::setAnimal(int row)
{
    fillLists();
    const TAnimalRegister &reg = animalRegister();
    // An invalid row (such as -1) still leaves the lists filled, but neither parent is set.
    if (!reg.isValidRow(row))
        return;
    // A register animal needs no father or mother names, so those two are left empty.
    const MateParent animal{reg.FieldOf(row, Field::NAM).trimmed().toString(), {}, {}};
    // Any sex other than the male value, an empty one included, makes the animal the dam.
    if (reg.FieldOf(row, Field::SEX) == QLatin1String(SexMale))
        setSire(animal);
    else
        setDam(animal);
}

void TMateForm::recompute()
{
    // Stopped so that a change still waiting does not work the same mating out again 250 ms later.
    m_delay->stop();
    const BusyCursor busy;
    m_mating = testMating(animalRegister(), sire(), dam());
    showMating();
}

void TMateForm::showMating()
{
    const TAnimalRegister &reg = animalRegister();
    // Names are trimmed, so a name of only spaces counts as none.
    const bool bothNamed = !sire().name.trimmed().isEmpty() && !dam().name.trimmed().isEmpty();
    // The father and mother of a parent matter only for an animal that is not in the register.
    for (const auto &[box, row] : {std::pair{&m_sire, m_mating.sireRow}, std::pair{&m_dam, m_mating.damRow}}) {
        // The father and mother boxes show only for a non-blank name that testMating did not find
        // in the register (a row below zero).
        const bool outside = row < 0 && !box->name->currentText().trimmed().isEmpty();
        for (QWidget *w : std::initializer_list<QWidget *>{box->outside, box->fatherLabel, box->father,
                                                           box->motherLabel, box->mother})
            w->setVisible(outside);
    }
    // Cleared before the early returns, so ancestors from an earlier mating never stay on view.
    m_common->clear();
    if (!bothNamed) {
        m_inbreeding->clear();
        m_places->clear();
        m_relationship->clear();
        m_commonTitle->setText(tx("breeding_common"));
        return;
    }
    if (m_mating.sameAnimal) {
        m_inbreeding->setText(tx("breeding_same_animal"));
        m_places->clear();
        m_relationship->clear();
        m_commonTitle->setText(tx("breeding_common"));
        return;
    }
    m_inbreeding->setText(inbreedingCaption(reg, m_mating.figures));
    m_places->setText(placesCaption(m_mating.figures.places));
    m_relationship->setText(m_mating.relationship
                                ? tx("breeding_relationship").arg(percentText(*m_mating.relationship, 2) + QLatin1String(" %"))
                                : QString());
    // The title names the generation count only when it is above zero.
    m_commonTitle->setText(m_mating.commonGenerations > 0
                               ? tx("breeding_common_within").arg(m_mating.commonGenerations)
                               : tx("breeding_common"));
    // A placeholder row appears when no common ancestor was found but figures.coi tests true.
    if (m_mating.common.empty() && m_mating.figures.coi)
        m_common->addTopLevelItem(new QTreeWidgetItem({tx("breeding_no_common")}));
    for (const CommonAncestor &a : m_mating.common)
        m_common->addTopLevelItem(percentItem(a.name, a.contribution));
}

void TMateForm::TreeButtonClick()
{
    // Nothing happens only when both names are blank; a single named parent still draws a
    // pedigree.
    if (sire().name.trimmed().isEmpty() && dam().name.trimmed().isEmpty())
        return;
    // A pending timer means m_mating may be stale, so it is worked out first and the caption
    // matches the names shown.
    if (m_delay->isActive())
        recompute();
    const TAnimalRegister &reg = animalRegister();
    const QString caption = m_mating.sameAnimal ? QString() : inbreedingCaption(reg, m_mating.figures);
    // A non-zero treeForm setting opens the pedigree as a page; zero draws a picture, under the
    // busy cursor only while drawing, so the cursor is back before the picture window opens.
    if (settings().treeForm != 0) {
        TrialPedigree trial = trialPedigree(reg, sire(), dam());
        showTrialPedigreePage(this, trialPedigreePage(trial, caption));
        return;
    }
    QImage picture;
    {
        const BusyCursor busy;
        picture = drawTrialPedigree(trialPedigree(reg, sire(), dam()), registerThumbnails(),
                                    PedigreeHeading::fromSettings(), caption);
    }
    showTrialPedigree(this, picture);
}

void TMateForm::RankButtonClick()
{
    const TAnimalRegister &reg = animalRegister();
    // The ranking and its rows are cleared first, so a dam that cannot be found by name leaves an
    // empty list.
    const int damRow = reg.FindAnimal(dam().name);
    m_rank->clear();
    m_rankedRows.clear();
    if (damRow < 0)
        return;
    SireRanking ranking;
    {
        const BusyCursor busy;
        ranking = rankSires(reg, damRow);
    }
    // A loop in the dam's pedigree gives a single message row and no ranked rows, so
    // double-clicking the message does nothing.
    if (!ranking.damLoop.isEmpty()) {
        m_rank->addTopLevelItem(new QTreeWidgetItem({tx("breeding_loop").arg(loopText(reg, ranking.damLoop))}));
        return;
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(ranking.sires.size()));
    // m_rankedRows is filled in step with the items, so a list index is also an index into it.
    for (const RankedSire &s : ranking.sires) {
        items.append(percentItem(reg.FieldOf(s.row, Field::NAM).toString(), s.coi));
        m_rankedRows.append(s.row);
    }
    m_rank->addTopLevelItems(items);
    // The title names the dam only after a ranking; the early returns leave the previous title as
    // it was.
    m_rankTitle->setText(tx("rank_button_hint") + QLatin1String(": ") + dam().name.trimmed());
}

void TMateForm::rankDoubleClicked(int index)
{
    // Rejects rows without a ranked sire, such as the loop message at index 0 while m_rankedRows
    // is empty.
    if (index < 0 || index >= m_rankedRows.size())
        return;
    // setSire starts the timer; the recompute that follows stops it and works the mating out at
    // once.
    setSire({animalRegister().FieldOf(m_rankedRows.at(index), Field::NAM).trimmed().toString(), {}, {}});
    recompute();
}

void TMateForm::TestButtonClick()
{
    // Checks the whole register, with the shared gauge window showing progress, and lists the
    // problems or a single "none" line.
    const BreedingCheckReport report = BreedingCheck(animalRegister(), Gui::gaugeForm());
    TTestForm form(this);
    form.setObjectName(QStringLiteral("BreedingCheckForm"));
    form.setReport(report.ProblemsFound() ? report.lines : QStringList{tx("breeding_check_none")});
    form.setWindowTitle(tx("breeding_check_button_hint"));
    form.exec();
}

void TMateForm::showEvent(QShowEvent *event)
{
    // Takes the main window's place only when there is a main window.
    if (Gui::mainWindow())
        Gui::takeMainWindowPlace(this);
    QDialog::showEvent(event);
}

void showTestMating(QWidget *parent, int row)
{
    TMateForm form(parent);
    // The mating is worked out right after the animal is set, so the window opens with results
    // rather than after the delay.
    form.setAnimal(row);
    form.recompute();
    form.exec();
}

} // namespace Gorvane
