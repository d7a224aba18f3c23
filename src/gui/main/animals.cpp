#include "gui/main/animals.h"

#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/register/datafile.h"
#include "core/startup/paths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

namespace Gorvane {

TAnimals::TAnimals(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Animals"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_summary = new QLabel(central);
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    setCentralWidget(central);
    resize(800, 600);
    FormCreate();
}

void TAnimals::FormCreate()
{
    InitGlobals(QCoreApplication::applicationDirPath());
    const Status opened = OpenProgram();
    if (!opened) {
        QMessageBox::critical(this, QString(), opened.message());
        return;
    }
    m_startedUp = true;
    setWindowTitle(tx("app_name"));
}

void TAnimals::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormActivate();
}

void TAnimals::FormActivate()
{
    if (m_StartupDone || !m_startedUp)
        return;
    m_StartupDone = true;
    const Status loaded = LoadStringGrid(animalRegister(), paths().dataFile, currentDataFileOptions(false));
    if (!loaded)
        QMessageBox::critical(this, QString(), loaded.message());
    // The settings and the language come after the register, as the preferences window
    // loads them once every window exists.
    Localisation::LoadSettingsAndLanguage();
    setWindowTitle(tx("app_name"));
    updateSummary();
}

void TAnimals::updateSummary()
{
    const TAnimalRegister &reg = animalRegister();
    const int animals = reg.isPlaceholderOnly() ? 0 : reg.count();
    const QString count = animals == 1 ? tr("1 animal loaded") : tr("%1 animals loaded").arg(animals);
    m_summary->setText(count + QLatin1String("\n\n") + paths().dataFolder);
}

} // namespace Gorvane
