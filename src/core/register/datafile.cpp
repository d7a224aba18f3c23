#include "core/register/datafile.h"

#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace Gorvane {

namespace {
constexpr qsizetype RestLimit = 32000;
const QLatin1Char Semicolon(';');
} // namespace

AnimalValues SplitDataLine(QStringView line)
{
    AnimalValues values;
    qsizetype pos = 0;
    qsizetype end = line.size();
    for (int f = 0; f < FieldCount - 1; ++f) {
        if (pos >= end)
            return values;
        const qsizetype semi = line.indexOf(Semicolon, pos);
        if (semi < 0 || semi >= end) {
            values[size_t(f)] = line.mid(pos, end - pos).toString();
            return values;
        }
        values[size_t(f)] = line.mid(pos, semi - pos).toString();
        pos = semi + 1;
        end = std::min(end, pos + RestLimit);
    }
    const QStringView last = line.mid(pos, end - pos);
    if (!last.contains(Semicolon))
        values[size_t(FieldCount - 1)] = last.toString();
    return values;
}

QString JoinDataLine(const TAnimalRegister &reg, int row)
{
    return reg.lineOf(row).toString();
}

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
// Read and written a piece at a time, so that the file is never in memory whole.
constexpr qsizetype ChunkBytes = 1 << 20;

// The end of the line that starts at START: the next CR or LF, or the end of the data.
qsizetype lineEnd(QByteArrayView data, qsizetype start)
{
    const char *begin = data.data() + start;
    const qsizetype rest = data.size() - start;
    const void *lf = std::memchr(begin, '\n', size_t(rest));
    const qsizetype lfAt = lf ? static_cast<const char *>(lf) - begin : rest;
    const void *cr = std::memchr(begin, '\r', size_t(lfAt));
    return start + (cr ? static_cast<const char *>(cr) - begin : lfAt);
}

// Turns the lines of a data file into rows. A line in the form the program writes (22 ";",
// short enough for no cut) is decoded straight into the store as its row; any other goes
// through SplitDataLine.
class LineReader
{
public:
    LineReader(const DataFileOptions &options, QStringList *damaged)
        : m_options(options), m_damaged(damaged), m_utf8(options.encoding == TextEncoding::Utf8),
          m_ansi(CodePages::ansi()), m_decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
    {
    }

    void reserve(qsizetype rows) { m_store.reserve(rows); }

    // Reads the lines of DATA; the last one only when ATEND, else the bytes from where it
    // starts are returned for the next piece. A CR at the very end waits too, as an LF may
    // follow it.
    qsizetype readLines(QByteArrayView data, bool atEnd)
    {
        qsizetype start = 0;
        const qsizetype n = data.size();
        while (start < n) {
            const qsizetype stop = lineEnd(data, start);
            if (!atEnd && (stop >= n || (data.at(stop) == '\r' && stop + 1 >= n)))
                return start;
            readLine(data.sliced(start, stop - start));
            if (stop >= n)
                return n;
            // CR LF is one line end; CR alone and LF alone are one each.
            start = stop + 1;
            if (data.at(stop) == '\r' && start < n && data.at(start) == '\n')
                ++start;
        }
        return n;
    }

    RowStore take()
    {
        if (m_store.count() == 0)
            m_store.append(AnimalValues{});
        return std::move(m_store);
    }

private:
    void readLine(QByteArrayView line)
    {
        char16_t *text = m_store.lineBuffer(line.size());
        qsizetype length = 0;
        if (m_utf8) {
            m_decoder.resetState();
            length = reinterpret_cast<char16_t *>(m_decoder.appendToBuffer(reinterpret_cast<QChar *>(text), line))
                     - text;
            if (m_damaged && m_decoder.hasError())
                m_damaged->append(SplitDataLine(QStringView(text, length))[size_t(Field::NAM)]);
        } else if (m_ansi.singleByte()) {
            length = m_ansi.decodeInto(line, text) - text;
        } else {
            // The Far-Eastern code pages: a line may hold more characters than bytes never, but
            // is decoded on its own.
            const QString decoded = m_ansi.decode(line);
            length = std::min(decoded.size(), line.size());
            std::memcpy(text, decoded.utf16(), size_t(length) * sizeof(char16_t));
        }
        const int row = m_store.count();
        if (length > RestLimit || !m_store.appendLine(length))
            m_store.append(SplitDataLine(QStringView(text, length)));
        normaliseSex(row);
    }

    // A SEX value equal to the language's word for a sex is stored as its code.
    void normaliseSex(int row)
    {
        if (m_options.maleWord.isEmpty() && m_options.femaleWord.isEmpty())
            return;
        const QStringView sex = m_store.value(row, Field::SEX);
        if (!m_options.maleWord.isEmpty() && sex == m_options.maleWord)
            m_store.replaceValue(row, Field::SEX, u"M");
        else if (!m_options.femaleWord.isEmpty() && sex == m_options.femaleWord)
            m_store.replaceValue(row, Field::SEX, u"F");
    }

    const DataFileOptions &m_options;
    QStringList *m_damaged;
    const bool m_utf8;
    const CodePage &m_ansi;
    QStringDecoder m_decoder;
    RowStore m_store;
};

// The byte-order mark is skipped in UTF-8 mode.
QByteArrayView withoutBom(QByteArrayView data, const DataFileOptions &options)
{
    if (options.encoding == TextEncoding::Utf8 && data.startsWith(Utf8Bom))
        return data.sliced(3);
    return data;
}

} // namespace

void LoadStringGridFromBytes(TAnimalRegister &reg, const QByteArray &bytes, const DataFileOptions &options,
                             QStringList *damaged)
{
    LineReader reader(options, damaged);
    const QByteArrayView data = withoutBom(bytes, options);
    reader.reserve(data.count('\n') + 1);
    reader.readLines(data, true);
    reg.replaceAll(reader.take());
}

LoadReport LoadStringGrid(TAnimalRegister &reg, const QString &path, const DataFileOptions &options,
                          ProgressSink &progress)
{
    LoadReport report;
    qint64 size = 0;
    const Result<int> fd = TextFile::openRegularFile(path, -1, &size);
    if (!fd) {
        reg.ClearRegister();
        reg.appendPlaceholder();
        report.status = fd.status();
        return report;
    }
    ProgressScope scope(progress, tx("task_loading"), std::max<qint64>(size, 1));
    LineReader reader(options, &report.damagedAnimals);
    // About 200 bytes a line in the registers people keep.
    reader.reserve(size / 180 + 1);
    QByteArray buffer;
    qint64 read = 0;
    bool first = true;
    int error = 0;
    try {
        buffer.reserve(ChunkBytes * 2);
        for (;;) {
            const qsizetype kept = buffer.size();
            buffer.resize(kept + ChunkBytes);
            ssize_t got;
            do {
                got = ::read(*fd, buffer.data() + kept, size_t(ChunkBytes));
            } while (got < 0 && errno == EINTR);
            if (got < 0) {
                error = errno;
                break;
            }
            buffer.resize(kept + got);
            read += got;
            QByteArrayView data(buffer);
            qsizetype skipped = 0;
            if (first && data.size() >= 3) {
                skipped = data.size() - withoutBom(data, options).size();
                first = false;
            }
            const qsizetype used = reader.readLines(data.sliced(skipped), got == 0) + skipped;
            buffer.remove(0, used);
            scope.step(read);
            if (got == 0)
                break;
        }
    } catch (const std::bad_alloc &) {
        error = ENOMEM;
    }
    ::close(*fd);
    if (error) {
        reg.ClearRegister();
        reg.appendPlaceholder();
        report.status = Status::failure(QStringLiteral("Cannot read %1: %2")
                                            .arg(QDir::toNativeSeparators(path), FileWrite::reason(error)));
        return report;
    }
    reg.replaceAll(reader.take());
    return report;
}

namespace {

// Encodes the register's lines, CR LF after each, a piece at a time; animals whose text the
// ANSI code page cannot hold are named as they pass.
class LineWriter
{
public:
    LineWriter(TextEncoding encoding, QStringList *lossyAnimals)
        : m_utf8(encoding == TextEncoding::Utf8), m_ansi(CodePages::ansi()), m_lossyAnimals(lossyAnimals),
          m_encoder(QStringEncoder::Utf8)
    {
    }

    void append(const TAnimalRegister &reg, int row, QByteArray &out)
    {
        const QStringView line = reg.lineOf(row);
        const qsizetype at = out.size();
        bool lossy = false;
        if (m_utf8) {
            out.resize(at + line.size() * 3 + 2);
            char *end = m_encoder.appendToBuffer(out.data() + at, line);
            out.resize(end - out.data());
        } else if (m_ansi.singleByte()) {
            out.resize(at + line.size() + 2);
            char *end = m_ansi.encodeInto(line, out.data() + at, &lossy);
            out.resize(end - out.data());
        } else {
            out += m_ansi.encode(line, &lossy);
        }
        out += "\r\n";
        if (lossy && m_lossyAnimals)
            m_lossyAnimals->append(reg.FieldOf(row, Field::NAM).toString());
    }

private:
    const bool m_utf8;
    const CodePage &m_ansi;
    QStringList *m_lossyAnimals;
    QStringEncoder m_encoder;
};

} // namespace

QByteArray SaveStringGridToBytes(const TAnimalRegister &reg, TextEncoding encoding, QStringList *lossyAnimals,
                                 ProgressSink &progress)
{
    LineWriter writer(encoding, lossyAnimals);
    QByteArray bytes;
    const int rows = reg.count();
    const int stride = std::max(1, rows / 100);
    for (int row = 0; row < rows; ++row) {
        if (row % stride == 0)
            progress.step(row);
        writer.append(reg, row, bytes);
    }
    return bytes;
}

SaveReport SaveStringGrid(const TAnimalRegister &reg, const QString &path, TextEncoding encoding,
                          ProgressSink &progress)
{
    SaveReport report;
    ProgressScope scope(progress, tx("task_saveing"), reg.count());
    AtomicFile file(path);
    report.status = file.open();
    if (!report.status)
        return report;
    LineWriter writer(encoding, &report.lossyAnimals);
    QByteArray piece;
    piece.reserve(ChunkBytes + 64 * 1024);
    const int rows = reg.count();
    const int stride = std::max(1, rows / 100);
    for (int row = 0; row < rows; ++row) {
        if (row % stride == 0)
            scope.step(row);
        writer.append(reg, row, piece);
        if (piece.size() >= ChunkBytes || row + 1 == rows) {
            if (file.write(piece) < 0)
                break;
            piece.clear();
        }
    }
    report.status = file.commit();
    return report;
}

TextEncoding currentDataEncoding()
{
    return textEncodingFromSetting(settings().dataEncoding);
}

DataFileOptions currentDataFileOptions(bool withSexWords)
{
    DataFileOptions options;
    options.encoding = currentDataEncoding();
    if (withSexWords) {
        options.maleWord = tx("gender_male");
        options.femaleWord = tx("gender_female");
    }
    return options;
}

} // namespace Gorvane
