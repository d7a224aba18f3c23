#include "core/register/datafile.h"

#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/util/textfile.h"

#include <QUtf8StringView>

#include <cstring>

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
    QString line;
    qsizetype size = FieldCount - 1;
    for (int f = 0; f < FieldCount; ++f)
        size += reg.FieldOf(row, Field(f)).size();
    line.reserve(size);
    for (int f = 0; f < FieldCount; ++f) {
        if (f)
            line += Semicolon;
        line += reg.FieldOf(row, Field(f));
    }
    return line;
}

namespace {

// Splits a line of bytes as SplitDataLine splits its text, decoding each value on its own, so
// that no copy of the whole file as text is ever made. Exact for lines too short to reach the
// 32000-character cut (a line has no more characters than bytes) in encodings where ";" is never
// part of another character: UTF-8 and the single-byte code pages.
template<typename Decode>
AnimalValues splitDataBytes(QByteArrayView line, Decode decode)
{
    AnimalValues values;
    qsizetype pos = 0;
    const qsizetype end = line.size();
    for (int f = 0; f < FieldCount - 1; ++f) {
        if (pos >= end)
            return values;
        const qsizetype semi = line.indexOf(';', pos);
        if (semi < 0) {
            values[size_t(f)] = decode(line.sliced(pos));
            return values;
        }
        if (semi > pos)
            values[size_t(f)] = decode(line.sliced(pos, semi - pos));
        pos = semi + 1;
    }
    const QByteArrayView last = line.sliced(pos);
    if (!last.isEmpty() && !last.contains(';'))
        values[size_t(FieldCount - 1)] = decode(last);
    return values;
}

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

} // namespace

void LoadStringGridFromBytes(TAnimalRegister &reg, const QByteArray &bytes, const DataFileOptions &options,
                             QStringList *damaged)
{
    QByteArrayView data(bytes);
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    if (utf8 && data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    const CodePage &ansi = CodePages::ansi();
    // The Far-Eastern code pages are decoded a whole file at a time.
    const QString wholeText = (utf8 || ansi.singleByte()) ? QString() : ansi.decode(data);
    auto decode = [&](QByteArrayView value) { return utf8 ? QString::fromUtf8(value) : ansi.decode(value); };

    std::array<QStringList, FieldCount> columns;
    const qsizetype estimate = data.count('\n') + 1;
    for (QStringList &column : columns)
        column.reserve(estimate);

    auto append = [&](AnimalValues &values) {
        QString &sex = values[size_t(Field::SEX)];
        if (!options.maleWord.isEmpty() && sex == options.maleWord)
            sex = QLatin1String(SexMale);
        else if (!options.femaleWord.isEmpty() && sex == options.femaleWord)
            sex = QLatin1String(SexFemale);
        for (int f = 0; f < FieldCount; ++f)
            columns[size_t(f)].append(std::move(values[size_t(f)]));
    };

    if (!wholeText.isNull()) {
        for (const QString &line : TextFile::splitLines(wholeText)) {
            AnimalValues values = SplitDataLine(line);
            append(values);
        }
    } else {
        const qsizetype n = data.size();
        qsizetype start = 0;
        while (start < n) {
            const qsizetype stop = lineEnd(data, start);
            const qsizetype len = stop - start;
            const QByteArrayView line = data.sliced(start, len);
            AnimalValues values = len <= RestLimit ? splitDataBytes(line, decode) : SplitDataLine(decode(line));
            if (utf8 && damaged && !QUtf8StringView(line).isValidUtf8())
                damaged->append(values[size_t(Field::NAM)]);
            append(values);
            if (stop >= n)
                break;
            // CR LF is one line end; CR alone and LF alone are one each.
            start = stop + 1;
            if (data.at(stop) == '\r' && start < n && data.at(start) == '\n')
                ++start;
        }
    }
    if (columns[0].isEmpty()) {
        for (QStringList &column : columns)
            column.append(QString());
    }
    reg.replaceAll(std::move(columns));
}

LoadReport LoadStringGrid(TAnimalRegister &reg, const QString &path, const DataFileOptions &options,
                          ProgressSink &progress)
{
    LoadReport report;
    ProgressScope scope(progress, tx("task_loading"), 1);
    Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes) {
        reg.ClearRegister();
        reg.appendPlaceholder();
        report.status = bytes.status();
        return report;
    }
    LoadStringGridFromBytes(reg, bytes.value(), options, &report.damagedAnimals);
    scope.step(1);
    return report;
}

QByteArray SaveStringGridToBytes(const TAnimalRegister &reg, TextEncoding encoding, QStringList *lossyAnimals,
                                 ProgressSink &progress)
{
    const int rows = reg.count();
    QString text;
    qsizetype size = 0;
    for (int row = 0; row < rows; ++row) {
        for (int f = 0; f < FieldCount; ++f)
            size += reg.FieldOf(row, Field(f)).size() + 1;
    }
    text.reserve(size + rows * 2);
    const int stride = std::max(1, rows / 100);
    for (int row = 0; row < rows; ++row) {
        if (row % stride == 0)
            progress.step(row);
        text += JoinDataLine(reg, row);
        text += QLatin1String("\r\n");
    }
    bool lossy = false;
    QByteArray bytes = TextFile::encode(text, encoding, &lossy);
    if (lossy && lossyAnimals) {
        const CodePage &cp = CodePages::ansi();
        for (int row = 0; row < rows; ++row) {
            if (!cp.canEncode(JoinDataLine(reg, row)))
                lossyAnimals->append(reg.FieldOf(row, Field::NAM).toString());
        }
    }
    return bytes;
}

SaveReport SaveStringGrid(const TAnimalRegister &reg, const QString &path, TextEncoding encoding,
                          ProgressSink &progress)
{
    SaveReport report;
    ProgressScope scope(progress, tx("task_saveing"), reg.count());
    const QByteArray bytes = SaveStringGridToBytes(reg, encoding, &report.lossyAnimals, progress);
    report.status = TextFile::writeBytes(path, bytes);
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
