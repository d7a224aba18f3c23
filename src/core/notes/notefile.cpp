/*
 * Reads and writes note files, choosing between RTF and plain text by the first line of the bytes
 * rather than by the file extension. Plain notes are decoded by the DataEncoding setting unless a
 * UTF-8 byte-order mark overrides it. They are saved with CR LF line ends in that setting's
 * encoding. Rich notes go through RtfReader and RtfWriter. Loading into a QTextDocument leaves the
 * document unmodified and adds no undo step for the load.
 */
#include "core/notes/notefile.h"

#include <QTextCursor>
#include <QTextDocument>

#include "core/notes/rtfreader.h"
#include "core/notes/rtfwriter.h"
#include "core/prefs/settings.h"
#include "core/startup/paths.h"
#include "core/util/codepage.h"
#include "core/util/textfile.h"

namespace Gorvane::Notes {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

TextEncoding dataEncoding()
{
    return textEncodingFromSetting(settings().dataEncoding);
}

QByteArrayView withoutBom(QByteArrayView bytes)
{
    // The RTF reader gets the bytes after any byte-order mark.
    return bytes.startsWith(Utf8Bom) ? bytes.sliced(3) : bytes;
}

// A byte-order mark says UTF-8 whatever the setting, so a note written under the UTF-8 setting
// still reads after the setting went back to ANSI.
QString decodePlain(QByteArrayView bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return TextFile::decode(bytes, TextEncoding::Utf8);
    return TextFile::decode(bytes, dataEncoding());
}

RtfReader readRich(QByteArrayView bytes)
{
    // Under the UTF-8 setting, raw 8-bit bytes in the RTF are tried as UTF-8 before the font's
    // code page.
    return RtfReader(withoutBom(bytes), dataEncoding() == TextEncoding::Utf8);
}

} // namespace

bool isRichText(QByteArrayView bytes)
{
    qsizetype end = 0;
    // Only the first line counts: "{\rtf1 ..." is rich, while "note", LF, "{\rtf1" is plain. The
    // marker may sit anywhere in that line, so one behind a byte-order mark still counts.
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    return bytes.first(end).indexOf(QByteArrayView("{\\rtf")) >= 0;
}

QString generalNotePath()
{
    return paths().dataFolder + QLatin1String(FileNames::GeneralNote);
}

QString animalNotePath(const QString &name)
{
    // NAME is used as given, with no trimming or escaping.
    return paths().textFolder + name + QLatin1String(".txt");
}

QFont noteFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    return font;
}

Result<QStringList> notePlainLines(const QString &path)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return bytes.status();
    if (isRichText(*bytes))
        return readRich(*bytes).plainLines();
    return TextFile::splitLines(decodePlain(*bytes));
}

Status writeRichNote(const QString &path, const QStringList &lines, Durability durability)
{
    QTextDocument document;
    document.setDefaultFont(noteFont());
    QTextCursor cursor(&document);
    // Every part after the first starts a new block, so no empty block leads the document; an
    // empty LINES gives an empty document.
    bool first = true;
    for (const QString &line : lines) {
        // A line holding line breaks of its own becomes several lines.
        for (QString part : line.split(QLatin1Char('\n'))) {
            part.remove(QLatin1Char('\r'));
            if (!first)
                cursor.insertBlock();
            cursor.insertText(part);
            first = false;
        }
    }
    // Only this overload takes a durability; the document overload writes through
    // TextFile::writeBytes.
    return FileWrite::replaceFile(path, RtfWriter::write(document), durability);
}

Status writeRichNote(const QString &path, const QTextDocument &document)
{
    return TextFile::writeBytes(path, RtfWriter::write(document));
}

Result<NoteFormat> loadNoteDocument(const QString &path, QTextDocument &document)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return bytes.status();
    if (isRichText(*bytes)) {
        readRich(*bytes).toDocument(document);
        return NoteFormat::Rich;
    }
    // The load is kept out of the undo history, and the document is marked unmodified so loading
    // is not taken for an edit.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.setPlainText(TextFile::splitLines(decodePlain(*bytes)).join(QLatin1Char('\n')));
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return NoteFormat::Plain;
}

Status saveNoteDocument(const QString &path, const QTextDocument &document, NoteFormat format, bool *lossy)
{
    // A rich save never sets *LOSSY.
    if (lossy)
        *lossy = false;
    if (format == NoteFormat::Rich)
        return writeRichNote(path, document);

    QString text;
    const QString plain = document.toPlainText();
    // An empty document gives an empty file, not a lone CR LF. Otherwise every line, the last
    // included, ends with CR LF: "a", LF, "b" becomes "a", CR, LF, "b", CR, LF.
    if (!plain.isEmpty()) {
        for (const QString &line : plain.split(QLatin1Char('\n')))
            text += line + QLatin1String("\r\n");
    }
    QByteArray bytes;
    // UTF-8 files always get a byte-order mark, so they still read as UTF-8 after the setting goes
    // back to ANSI.
    if (dataEncoding() == TextEncoding::Utf8)
        bytes = QByteArray(Utf8Bom) + text.toUtf8();
    else
        bytes = TextFile::encode(text, TextEncoding::Ansi, lossy);
    return TextFile::writeBytes(path, bytes);
}

} // namespace Gorvane::Notes
