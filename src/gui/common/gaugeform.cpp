#include "gui/common/gaugeform.h"

#include "gui/common/roundedgauge.h"
#include "gui/common/windowplace.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace Gorvane::Gui {

namespace {

const QSize GaugeSize(260, 180);
const int PieSide = 100;
const QColor PieGreen(0, 160, 0);

QRect pieRect(const QSize &window)
{
    return QRect((window.width() - PieSide) / 2, 14, PieSide, PieSide);
}

} // namespace

TGaugeForm::TGaugeForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("GaugeForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(230.0 / 255.0);
    setFixedSize(GaugeSize);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont bold = m_label->font();
    bold.setBold(true);
    bold.setPointSize(std::max(bold.pointSize(), 11));
    m_label->setFont(bold);
    m_label->setGeometry(10, pieRect(GaugeSize).bottom() + 8, GaugeSize.width() - 20,
                         GaugeSize.height() - pieRect(GaugeSize).bottom() - 16);
}

void TGaugeForm::begin(const QString &caption, qint64 maximum)
{
    ++m_modalDepth;
    m_modal = Task{caption, std::max<qint64>(0, maximum), 0, true};
    refresh();
    // Paint at once: the task may not let messages run before its first step.
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void TGaugeForm::step(qint64 position)
{
    if (m_modalDepth == 0)
        return;
    const qint64 old = m_modal.position;
    m_modal.position = position;
    moved(old);
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= EventInterval) {
        QCoreApplication::processEvents();
        m_sinceEvents.start();
    }
}

void TGaugeForm::end()
{
    if (m_modalDepth == 0)
        return;
    if (--m_modalDepth == 0)
        m_modal = Task{};
    refresh();
}

void TGaugeForm::beginBackground(const QString &caption, qint64 maximum)
{
    m_background = Task{caption, std::max<qint64>(0, maximum), 0, true};
    refresh();
}

void TGaugeForm::stepBackground(qint64 position)
{
    if (!m_background.active)
        return;
    const qint64 old = m_background.position;
    m_background.position = position;
    if (m_modalDepth == 0)
        moved(old);
}

void TGaugeForm::endBackground()
{
    m_background = Task{};
    refresh();
}

void TGaugeForm::setHoldInput(bool hold)
{
    if (m_hold == hold)
        return;
    m_hold = hold;
    refresh();
}

void TGaugeForm::keepInFront()
{
    if (!isVisible())
        return;
    const QWidget *main = mainWindow();
    QRect around;
    if (main && main->isVisible())
        around = main->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
    raise();
}

void TGaugeForm::hideAndReturnFocus()
{
    // The window system hands the focus of the blocked windows to a modal window; when it goes,
    // the focus goes back to the window that had it, rather than to no window at all.
    const bool hadFocus = windowHandle() && QGuiApplication::focusWindow() == windowHandle();
    hide();
    if (hadFocus && m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->activateWindow();
}

void TGaugeForm::refresh()
{
    if (!isShowing()) {
        hideAndReturnFocus();
        return;
    }
    m_label->setText(caption());
    const Qt::WindowModality wanted = holdsInput() ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        // Modality takes effect when a window is shown. A modal window must be able to take the
        // focus, which the window system gives it from the windows it blocks; shown for
        // information only, it never takes it.
        if (isVisible())
            hideAndReturnFocus();
        if (wanted != Qt::NonModal)
            m_returnFocus = QApplication::activeWindow();
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, wanted == Qt::NonModal);
        setWindowModality(wanted);
    }
    if (!isVisible())
        show();
    keepInFront();
    update();
}

void TGaugeForm::moved(qint64 oldPosition)
{
    // Repaint only when the pie changes visibly: a save of 10,000 rows steps 10,000 times.
    if (permille(shown(), oldPosition) != permille(shown(), shown().position))
        update();
}

int TGaugeForm::permille(const Task &t, qint64 position)
{
    if (t.maximum <= 0)
        return position > 0 ? 1000 : 0;
    return int(std::clamp<qint64>(position, 0, t.maximum) * 1000 / t.maximum);
}

void TGaugeForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawRoundedPanel(p, *this);
    drawPieGauge(p, pieRect(size()), permille(shown(), shown().position), PieGreen);
}

void TGaugeForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setMask(roundedMask(size()));
}

TGaugeForm &gaugeForm()
{
    static QPointer<TGaugeForm> form;
    if (!form)
        form = new TGaugeForm;
    return *form;
}

} // namespace Gorvane::Gui
