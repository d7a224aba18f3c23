#pragma once

#include <QDialog>

class QToolBar;
class QWebEngineView;

namespace Gorvane {

// The help window: the program's video lessons in an embedded browser, one toolbar button per
// lesson. Made once and kept, so that it shows the page last visited when it opens again.
class THelpForm : public QDialog
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget *parent = nullptr);

    QWebEngineView *browser() const { return m_browser; }
    QToolBar *toolBar() const { return m_toolBar; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showLesson(int lesson);

    QToolBar *m_toolBar = nullptr;
    QWebEngineView *m_browser = nullptr;
};

// The help window of the program, made at the first call. A window that goes away with its
// parent is made again, and opens on the page last visited.
THelpForm &helpForm(QWidget *parent = nullptr);

// Shows the help window modally over PARENT, as every Help button does.
void showHelp(QWidget *parent);

} // namespace Gorvane
