#include "core/text/boxdownscale.h"

#include <QList>

namespace Gorvane::Pictures {

namespace {

// round(k * size / count) with halves upward, in whole numbers so that no box end drifts by a
// pixel through floating-point error (3 source pixels over 2 targets: k = 1 gives 1.5, so 2).
int boxEnd(qint64 k, int size, int count)
{
    return int((2 * k * size + count) / (2 * qint64(count)));
}

struct Span
{
    int first = 0;
    int last = 0;
};

// The source rows (or columns) averaged into each of COUNT target rows.
QList<Span> boxSpans(int size, int count)
{
    QList<Span> spans(count);
    for (int k = 0; k < count; ++k) {
        spans[k].first = qMin(boxEnd(k, size, count), size - 1);
        spans[k].last = qMin(boxEnd(k + 1, size, count), size - 1);
    }
    return spans;
}

int roundedAverage(qint64 sum, qint64 n)
{
    return int((2 * sum + n) / (2 * n));
}

} // namespace

QImage BoxDownscale(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const QList<Span> rows = boxSpans(src.height(), height);
    const QList<Span> columns = boxSpans(src.width(), width);

    QImage target(width, height, QImage::Format_RGB32);
    for (int i = 0; i < height; ++i) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(i));
        const Span rowSpan = rows.at(i);
        for (int j = 0; j < width; ++j) {
            const Span columnSpan = columns.at(j);
            qint64 red = 0, green = 0, blue = 0;
            for (int y = rowSpan.first; y <= rowSpan.last; ++y) {
                const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
                for (int x = columnSpan.first; x <= columnSpan.last; ++x) {
                    red += qRed(in[x]);
                    green += qGreen(in[x]);
                    blue += qBlue(in[x]);
                }
            }
            const qint64 n = qint64(rowSpan.last - rowSpan.first + 1) * (columnSpan.last - columnSpan.first + 1);
            out[j] = qRgb(roundedAverage(red, n), roundedAverage(green, n), roundedAverage(blue, n));
        }
    }
    return target;
}

} // namespace Gorvane::Pictures
