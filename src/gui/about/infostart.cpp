/*
 * Builds the About dialog and the single instance that infoStart() returns. The dialog has a fixed
 * size and paints a cached background picture, with translucent labels placed over it by fixed
 * rectangles. While the dialog is shown, a one-second timer redraws the clock from the time
 * source. Each showing asks for the version text on a QtConcurrent worker, and the future watcher
 * hands the answer to versionAnswered on the user-interface thread. Hiding the dialog stops the
 * timer and raises the cancel flag, which the worker shares. Clicks on three of the labels reach
 * the dialog through its event filter, and language changes reach it through a hook registered in
 * the constructor.
 */
#include "gui/about/infostart.h"

#include "core/about/clockface.h"
#include "core/about/programinfo.h"
#include "core/about/versioncheck.h"
#include "core/prefs/localisation.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "gui/common/windowplace.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

namespace Gorvane {

namespace {

// Where the pieces of the window lie on its 368 x 276 background.
const QRect ProductRect(14, 6, 236, 62);
const QRect SiteRect(14, 70, 346, 44);
const QRect AuthorRect(16, 132, 206, 40);
const QRect VersionRect(16, 174, 206, 20);
const QRect NewVersionRect(16, 198, 206, 20);
const QPoint ClockAt(228, 140);

// Works on its own copy of the font and returns it, so the caller's base font is left as it is.
QFont styled(QFont font, int pixels, bool bold, bool italic, bool underline = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// Each label is transparent so the painted background shows around its text. The text colour is
// set through the palette's WindowText role.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &place, const QFont &font, QColor colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Draws one paw print at AT, turned by TURN degrees: an oval pad just below the origin and four
// toes fanned above it. save/restore keeps the translate and rotate from carrying over into the
// caller's later drawing.
void drawPaw(QPainter &p, QPointF at, qreal size, qreal turn)
{
    p.save();
    p.translate(at);
    p.rotate(turn);
    p.drawEllipse(QPointF(0, size * 0.35), size * 0.55, size * 0.45);
    const QPointF toes[] = {{-size * 0.62, -size * 0.2}, {-size * 0.24, -size * 0.62},
                            {size * 0.24, -size * 0.62}, {size * 0.62, -size * 0.2}};
    for (const QPointF &toe : toes)
        p.drawEllipse(toe, size * 0.2, size * 0.25);
    p.restore();
}

// The window's background: a pale gradient with a faint pedigree fanning out to the upper
// right, a trail of paw prints along the bottom and a light disc under the clock.
QPixmap drawBackground()
{
    const QSize size = TInfoStart::ClientSize;
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(252, 249, 238));
    sky.setColorAt(1, QColor(221, 236, 212));
    p.fillRect(image.rect(), sky);

    // The pedigree: one animal, its parents and its grandparents, sires blue and dams rose.
    struct Node { QPointF at; bool sire; };
    // Index 0 is the animal, 1 and 2 are its parents, and 3 to 6 are the grandparents; the link
    // calls below pair them up by these indexes.
    const Node nodes[] = {{{266, 36}, true},  {{304, 19}, true},  {{304, 53}, false}, {{342, 11}, true},
                          {{342, 27}, false}, {{342, 45}, true},  {{342, 61}, false}};
    p.setPen(QPen(QColor(110, 150, 100, 90), 2));
    p.setBrush(Qt::NoBrush);
    // Draws an elbow from child to parent through the x midpoint. For nodes 0 (266,36) and 1
    // (304,19), mid is 285, and the line runs (266,36), (285,36), (285,19), (304,19).
    const auto link = [&](int child, int parent) {
        const QPointF c = nodes[child].at;
        const QPointF q = nodes[parent].at;
        const qreal mid = (c.x() + q.x()) / 2;
        p.drawPolyline(QList<QPointF>{c, {mid, c.y()}, {mid, q.y()}, q});
    };
    link(0, 1);
    link(0, 2);
    link(1, 3);
    link(1, 4);
    link(2, 5);
    link(2, 6);
    // The circles are drawn after the links, so each one covers the ends of its lines.
    for (const Node &n : nodes) {
        p.setPen(QPen(QColor(110, 150, 100, 120), 1.5));
        p.setBrush(n.sire ? QColor(150, 190, 235, 120) : QColor(240, 170, 190, 120));
        p.drawEllipse(n.at, 6, 6);
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 110, 80, 40));
    drawPaw(p, {30, 256}, 10, -70);
    drawPaw(p, {70, 242}, 10, -60);
    drawPaw(p, {112, 258}, 10, -75);
    drawPaw(p, {152, 244}, 10, -65);
    drawPaw(p, {194, 258}, 10, -72);

    // The clock stands on a light disc.
    const QPointF clockCentre(ClockAt.x() + About::ClockCentre, ClockAt.y() + About::ClockCentre);
    p.setPen(QPen(QColor(110, 150, 100, 150), 1.5));
    p.setBrush(QColor(255, 255, 255, 200));
    // The disc is 7 pixels wider in radius than the clock face, leaving a light rim around it.
    p.drawEllipse(clockCentre, About::ClockRadius + 7, About::ClockRadius + 7);

    p.setPen(QPen(QColor(120, 150, 110), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel antialiased border on whole pixels instead of
    // smearing it over two rows.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    p.end();
    return QPixmap::fromImage(image);
}

const QPixmap &background()
{
    // The background is drawn on the first paint and then reused by every paint of every instance.
    static const QPixmap picture = drawBackground();
    return picture;
}

} // namespace

TInfoStart::TInfoStart(QWidget *parent) : QDialog(parent), m_clock(systemClock()), m_site(About::MakerSite())
{
    setObjectName(QStringLiteral("InfoStart"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientSize);

    const QFont base = font();
    // Labels 1, 2 and 5 act as links; label 5 stays hidden until a version answer says a newer
    // version exists.
    m_label1 = makeLabel(this, "Label1", ProductRect, styled(base, 48, true, true), QColor(0, 128, 0));
    m_label1->setText(About::ProductName());
    m_label2 = makeLabel(this, "Label2", SiteRect, styled(base, 32, true, true, true), QColor(0, 0, 255));
    m_label3 = makeLabel(this, "Label3", AuthorRect, styled(base, 13, true, false), QColor(255, 0, 0));
    m_label3->setWordWrap(true);
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_label4 = makeLabel(this, "Label4", VersionRect, styled(base, 14, true, false), QColor(0, 0, 0));
    m_label4->setText(About::VersionLabel());
    m_label5 = makeLabel(this, "Label5", NewVersionRect, styled(base, 14, true, true), QColor(255, 0, 0));
    m_label5->hide();
    // Only these three labels feed clicks to eventFilter, and the pointing cursor marks them as
    // clickable.
    for (QLabel *link : {m_label1, m_label2, m_label5}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    m_imageClock = new QLabel(this);
    m_imageClock->setObjectName(QStringLiteral("ImageClock"));
    m_imageClock->setGeometry(QRect(ClockAt, QSize(About::ClockSize, About::ClockSize)));
    m_imageClock->setAttribute(Qt::WA_TranslucentBackground);
    // The timer is only set up here; FormActivate starts it when the window is shown.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TInfoStart::Timer1Timer);

    m_request = new QFutureWatcher<Result<QString>>(this);
    connect(m_request, &QFutureWatcherBase::finished, this, [this] {
        // Never wait here for an answer: a word from a request given up on may still come in.
        if (m_request->isFinished() && m_request->future().resultCount() > 0)
            versionAnswered(m_request->result());
    });

    // setSite fills label 2's caption, and retranslate fills the title, the author line and label
    // 5's default text.
    setSite(m_site);
    retranslate();
    // The hook id is kept so the destructor can unregister it before this object goes away.
    m_languageHook = Localisation::onApplied([this] { retranslate(); });
}

TInfoStart::~TInfoStart()
{
    // Once the hook is removed, a later language change can no longer call retranslate on a
    // destroyed dialog.
    Localisation::removeOnApplied(m_languageHook);
    // A request still under way gives up; its answer goes nowhere.
    if (m_cancel)
        m_cancel->store(true);
}

void TInfoStart::retranslate()
{
    setWindowTitle(tx("info_title"));
    m_label3->setText(tx("info_author"));
    // While label 5 is shown it holds the announced version, so only its hidden default text is
    // translated.
    if (m_label5->isHidden())
        m_label5->setText(tx("info_new_version"));
}

void TInfoStart::setClock(TimeSource clock)
{
    m_clock = std::move(clock);
    // Redraws at once, so a new source shows without waiting up to a second for the next tick.
    if (isVisible())
        Timer1Timer();
}

void TInfoStart::setSite(const QString &site)
{
    m_site = site;
    m_label2->setText(About::SiteCaption(site));
}

void TInfoStart::showEvent(QShowEvent *event)
{
    // Centred on the main window.
    if (QWidget *main = Gui::mainWindow(); main && main != this && main->isVisible())
        move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Runs on every showing, so each opening restarts the clock and the version check.
    FormActivate();
}

void TInfoStart::hideEvent(QHideEvent *event)
{
    // Runs before the base class handles the event, so the timer stops and the request is given up
    // as the window hides.
    FormClose();
    QDialog::hideEvent(event);
}

void TInfoStart::FormActivate()
{
    // Draws the clock now, because the timer's first tick comes only one second after start.
    Timer1Timer();
    m_timer1->start();
    // Clears any answer of an earlier opening until this opening's check has answered.
    m_label5->hide();
    m_label5->setText(tx("info_new_version"));
    startVersionCheck();
}

void TInfoStart::FormClose()
{
    m_timer1->stop();
    if (m_cancel)
        m_cancel->store(true);
    // With m_checking false, versionAnswered drops an answer that still arrives after the window
    // closed.
    m_checking = false;
}

void TInfoStart::startVersionCheck()
{
    // A request of an earlier opening gives up: only the answer to this one is shown.
    if (m_cancel)
        m_cancel->store(true);
    // Each request gets a fresh flag, so cancelling one request cannot stop a later one. The
    // worker holds its own shared copy of the flag, which keeps the flag alive even after the
    // dialog is destroyed.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_checking = true;
    // The site is captured as a copy, so setSite during the request does not change what is asked.
    m_request->setFuture(QtConcurrent::run([site = m_site, cancel = m_cancel] {
        return About::RequestVersionText(site, cancel.get());
    }));
}

void TInfoStart::versionAnswered(const Result<QString> &answer)
{
    // Drops answers that come after FormClose or while the window is hidden.
    if (!m_checking || !isVisible())
        return;
    m_checking = false;
    if (!answer) {
        QMessageBox box(QMessageBox::Warning, tx("info_title"), tx("msg_version_check"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("VersionCheckError"));
        box.setInformativeText(answer.message());
        // The signal is emitted before exec, so listeners hear of the failure while the modal
        // warning is still open.
        emit versionChecked();
        box.exec();
        return;
    }
    // The announced version is the link's text; it shows only when it is newer than this build.
    m_label5->setText(answer.value());
    m_label5->adjustSize();
    // Example: an answer of a newer version than VersionLabel() shows the link; an equal or older
    // one keeps it hidden, although its text was replaced.
    m_label5->setVisible(About::IsNewerVersion(answer.value(), About::VersionLabel()));
    emit versionChecked();
}

void TInfoStart::Timer1Timer()
{
    m_imageClock->setPixmap(QPixmap::fromImage(About::DrawClockFace(m_clock().time())));
}

void TInfoStart::Label1Click()
{
    // The help file name comes from the texts, so each language can name its own file inside the
    // program folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(paths().exeFolder + tx("main_file_help")));
}

void TInfoStart::Label2Click()
{
    QDesktopServices::openUrl(QUrl(m_site));
}

void TInfoStart::Label5Click()
{
    // The download address is derived from the current site, so a site set with setSite also moves
    // this link.
    QDesktopServices::openUrl(QUrl(About::DownloadUrl(m_site)));
}

bool TInfoStart::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts as a click; presses, moves and other buttons are ignored.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_label1)
            Label1Click();
        else if (watched == m_label2)
            Label2Click();
        else if (watched == m_label5)
            Label5Click();
    }
    // The event is always passed on, so the labels still receive it after the click is handled.
    return QDialog::eventFilter(watched, event);
}

void TInfoStart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, background());
}

TInfoStart &infoStart()
{
    // QPointer becomes null when the dialog is destroyed, for example together with its parent;
    // the next call then creates a new one.
    static QPointer<TInfoStart> form;
    if (!form)
        form = new TInfoStart(Gui::mainWindow());
    return *form;
}

} // namespace Gorvane
