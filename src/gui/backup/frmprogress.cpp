/*
 * Implements the ZIP progress window and its one shared instance. The engine calls overallProgress
 * with Start, then with Running as often as it likes, then with End, and calls fileProgress for
 * each file in between; each report stores a rounded percent and then runs letMessagesRun. That
 * method repaints and runs pending messages no more often than every EventInterval milliseconds.
 * Escape presses are delivered only during those rounds, and they set the cancel flag that both
 * reports return. frmProgress builds the window under the main window and builds it again if it
 * has been destroyed.
 */
#include "gui/backup/frmprogress.h"

#include "gui/common/roundedgauge.h"
#include "gui/common/windowplace.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <cmath>

namespace Gorvane::Gui {

namespace {

const QSize ClientSize(460, 125);
const int Border = 10;
const int PieSide = 93;
const QColor OverallColour(144, 238, 144); // light green
const QColor FileColour(0, 128, 128);      // teal

// The left pie, centred vertically in the window: with a height of 125 and a side of 93 its top is
// (125 - 93) / 2 = 16.
QRect overallPie()
{
    return QRect(Border, (ClientSize.height() - PieSide) / 2, PieSide, PieSide);
}

// The file pie sits one pie and one border to the right of the overall pie, so its left edge is 10
// + 93 + 10 = 113.
QRect filePie()
{
    return overallPie().translated(PieSide + Border, 0);
}

} // namespace

TfrmProgress::TfrmProgress(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(ClientSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    setPalette(white);
    setFocusPolicy(Qt::StrongFocus);
    // While it shows, the operation runs on the window thread: nothing else may start.
    setWindowModality(Qt::ApplicationModal);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    // QRect::right() is left + width - 1, so the file pie's right edge is 205 and the label starts
    // at 205 + 1 + 10 + 2 = 218; a width of 232 ends it at 450, ten short of the 460 edge.
    const int left = filePie().right() + 1 + Border + 2;
    m_label->setGeometry(left, overallPie().top(), 232, PieSide);
}

QString TfrmProgress::fileName() const
{
    return m_label->text();
}

bool TfrmProgress::overallProgress(Phase phase, double percent)
{
    switch (phase) {
    case Phase::Start: {
        // A new operation: whatever was asked of the last one is forgotten.
        m_cancelRequested = false;
        m_overall = 0;
        m_file = 0;
        m_label->clear();
        // Centres on the main window only while it is visible, and on the primary screen's free
        // area otherwise; if neither gives a valid rectangle, the window stays where it was.
        const QWidget *main = mainWindow();
        QRect around;
        if (main && main->isVisible())
            around = main->frameGeometry();
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            around = screen->availableGeometry();
        if (around.isValid())
            move(around.center() - QPoint(width() / 2, height() / 2));
        show();
        raise();
        activateWindow();
        setFocus();
        // Forced, so the new window paints at once however recently the last operation ran
        // messages.
        letMessagesRun(true);
        break;
    }
    case Phase::Running:
        // std::lround rounds halves away from zero, so 42.5 is stored as 43.
        m_overall = int(std::lround(percent));
        letMessagesRun(false);
        break;
    case Phase::End:
        m_overall = int(std::lround(percent));
        // The window is hidden, but the cancel flag is still returned for this last report.
        hide();
        break;
    }
    return m_cancelRequested;
}

bool TfrmProgress::fileProgress(const QString &fileName, double percent)
{
    m_file = int(std::lround(percent));
    // The label is set only when the name changes, so the many reports for one file do not re-lay
    // out the label.
    if (m_label->text() != fileName)
        m_label->setText(fileName);
    letMessagesRun(false);
    return m_cancelRequested;
}

void TfrmProgress::letMessagesRun(bool now)
{
    // The engine reports many times a second for a folder of small files: the window is
    // repainted and messages run a few times a second only.
    if (!now && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventInterval)
        return;
    update();
    // Key events, and with them Escape and the cancel request, are handled only here.
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void TfrmProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(QChar(27));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmProgress::FormKeyPress(QChar key)
{
    if (key == QChar(27))
        m_cancelRequested = true;
}

void TfrmProgress::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawRoundedPanel(p, *this);
    // Both gauges are given ten times the stored percent.
    drawPieGauge(p, overallPie(), m_overall * 10, OverallColour);
    drawPieGauge(p, filePie(), m_file * 10, FileColour);
}

void TfrmProgress::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window has a fixed size, so the rounded mask is made when that size is first applied.
    setMask(roundedMask(size()));
}

TfrmProgress &frmProgress()
{
    // QPointer turns null when the window is destroyed (with its parent, for instance), so the
    // next call makes a new window.
    static QPointer<TfrmProgress> form;
    if (!form)
        form = new TfrmProgress(mainWindow());
    return *form;
}

} // namespace Gorvane::Gui
