#pragma once

#include <QMainWindow>

class QLabel;

namespace Gorvane {

// The main window: the register's cards and the commands on them. It settles the data folder
// when it is created and loads the register when it is first shown.
class TAnimals : public QMainWindow
{
    Q_OBJECT

public:
    explicit TAnimals(QWidget *parent = nullptr);

    // False when the data folder could not be prepared; the message was shown already.
    bool startedUp() const { return m_startedUp; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void updateSummary();

    QLabel *m_summary = nullptr;
    bool m_startedUp = false;
    bool m_StartupDone = false;
};

} // namespace Gorvane
