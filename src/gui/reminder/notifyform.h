#pragma once

#include <QDateTime>
#include <QDialog>

class QLabel;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace Gorvane {

// The birthday reminder's window: the animals whose birthday falls within the coming days, one
// row each with the date of birth and the name, under a red "Birthday!!!" banner. The main
// window's reminder timer fills it at the chosen hour and shows it when it found any.
class TNotifyForm : public QDialog
{
    Q_OBJECT

public:
    explicit TNotifyForm(QWidget *parent = nullptr);
    ~TNotifyForm() override;

    // Runs the reminder's check at NOW with the reminder settings in force and fills the grid.
    // Outside minute 0 of the reminder's hour nothing is looked at and the grid stays as it was.
    void NotifyFamily(const QDateTime &now);
    // Whether the last check listed any animal.
    bool BirthdaysFound() const { return m_BirthdaysFound; }

    QTableWidget *grid() const { return m_grid; }

    // The width of the date column; the name column takes the rest.
    static constexpr int DateColumnWidth = 96;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void FormActivate();

    QToolBar *m_toolBar = nullptr;
    QToolButton *m_back = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_banner = nullptr;
    bool m_BirthdaysFound = false;
    int m_languageHook = -1;
};

// The reminder's window, made once.
TNotifyForm &notifyForm();

} // namespace Gorvane
