#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace Gorvane {

// The data check's report window: one line per gap found in the register (a missing sex, a
// parent not in the register, a parent born after its offspring), shown instead of the tree,
// list or book that was asked for, so the user can correct the cards first. Takes the main
// window's size and position when shown.
class TTestForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTestForm(QWidget *parent = nullptr);
    ~TTestForm() override;

    void setReport(const QStringList &lines);
    QStringList report() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();

    QToolBar *m_toolBar = nullptr;
    QToolButton *m_back = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    int m_languageHook = -1;
};

// Runs the data check before a tree, a list or a book is built. When it finds problems their
// report is shown modally and the caller must not go on: the result is false. True when the
// register has no gaps.
bool runDataCheck(QWidget *parent);

// The report window, made once.
TTestForm &testForm();

} // namespace Gorvane
