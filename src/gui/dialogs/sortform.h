#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Gorvane {

// The sort dialog of the main window: sorts the register by date of birth, date of death, name,
// father or mother (SortRegister), saves it and closes. The choice stays for later openings; a
// language applied anew leaves none chosen.
class TSortForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSortForm(QWidget *parent = nullptr);
    ~TSortForm() override;

    void SortBtnClick();

private:
    void retranslate();

    QGroupBox *m_sortItem = nullptr;
    QButtonGroup *m_items = nullptr;
    QList<QRadioButton *> m_buttons;
    QPushButton *m_sort = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_languageHook = -1;
};

} // namespace Gorvane
