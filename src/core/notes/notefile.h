#pragma once

#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <QStringList>

#include "core/util/atomicfile.h"
#include "core/util/result.h"

class QTextDocument;

// The note files: the general note Gorvane.rtf in the data folder and one note per animal,
// text/NAME.txt. The extension does not decide the format: a note is rich text (RTF) when its
// first line holds "{\rtf", otherwise plain text in the data folder's encoding.
namespace Gorvane::Notes {

enum class NoteFormat { Plain, Rich };

// Whether note bytes are rich text: their first line (up to CR or LF) holds "{\rtf".
bool isRichText(QByteArrayView bytes);

// The general note's file, and an animal's (NAME as the caller wants it, trimmed or not).
QString generalNotePath();
QString animalNotePath(const QString &name);

// The font of the notes window's rich-text editor (Tahoma, 12 pixels), which notes written
// without an editor get as well.
QFont noteFont();

// A note's text as lines, as a hidden editor gives it: a rich note through the RTF reader, a
// plain one decoded by the DataEncoding setting (a file that starts with a UTF-8 byte-order
// mark is UTF-8 under either setting). A file that cannot be read is a failure.
Result<QStringList> notePlainLines(const QString &path);

// Writes a note as rich text in the notes window's form, replacing the file as a whole.
Status writeRichNote(const QString &path, const QStringList &lines, Durability durability = Durability::Synced);
Status writeRichNote(const QString &path, const QTextDocument &document);

// Loads a note into DOCUMENT, rich or plain as its first line says, and tells which it was.
// A plain note becomes unformatted text in the document's default font.
Result<NoteFormat> loadNoteDocument(const QString &path, QTextDocument &document);

// Saves DOCUMENT as a note of FORMAT: rich text, or plain lines ended by CR LF in the
// DataEncoding setting's encoding, UTF-8 with a byte-order mark or the ANSI code page.
// *LOSSY tells whether the ANSI code page could not hold some character of a plain note
// (written as "?").
Status saveNoteDocument(const QString &path, const QTextDocument &document, NoteFormat format,
                        bool *lossy = nullptr);

} // namespace Gorvane::Notes
