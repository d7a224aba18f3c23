#pragma once

#include <QDialog>
#include <QMessageBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Gorvane {

// The find dialog of the main window: moves the selection to the next animal, after the current
// one, whose name, father or mother holds the texts typed (FindNextAnimal). Keeps its texts
// between openings. When nothing further matches it says so and offers to go on from the first
// card; when nothing matches at all it says that, and stays open.
class TFindForm : public QDialog
{
    Q_OBJECT

public:
    explicit TFindForm(QWidget *parent = nullptr);
    ~TFindForm() override;

    void FindBtnClick();

signals:
    // The row found; the main window selects its card.
    void animalFound(int row);

private:
    void retranslate();
    // A message box titled like the dialog: OK for a notice, OK and Cancel for a question.
    int tell(QMessageBox::Icon icon, const QString &text);

    QLabel *m_nameLabel = nullptr;
    QLabel *m_fatherLabel = nullptr;
    QLabel *m_motherLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_father = nullptr;
    QLineEdit *m_mother = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_languageHook = -1;
};

} // namespace Gorvane
