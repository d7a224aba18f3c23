#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace Gorvane {

// Reads a note in RTF, as the notes window and common word processors write it, into a rich
// text document or into plain-text lines. It keeps the text, line breaks and tabs, bold,
// italic, underline, strike-out, font, size and colour, and paragraph alignment; pictures,
// style sheets, headers, fields' instructions and the like are passed over. Reading never
// fails: a broken, truncated or hostile file gives the text that could be read.
class RtfReader
{
public:
    // RAWUTF8: bytes above 127 written into the text without an escape are taken as UTF-8 when
    // they form valid UTF-8 (notes kept under the UTF-8 setting), otherwise they are read in the
    // document's code page like \'hh escapes.
    explicit RtfReader(QByteArrayView rtf, bool rawUtf8 = false);
    ~RtfReader();
    RtfReader(const RtfReader &) = delete;
    RtfReader &operator=(const RtfReader &) = delete;

    // Replaces DOCUMENT's content with the note; the document is left unmodified and without
    // undo history.
    void toDocument(QTextDocument &document) const;

    // The note's text as lines, as a plain-text view of the rich editor gives them: one line per
    // paragraph and per line break within it; a last \par ends its paragraph without starting
    // an empty line ("a\par b\par" is two lines).
    QStringList plainLines() const;
    // The lines joined by "\n".
    QString plainText() const;

    struct Content;

private:
    std::unique_ptr<Content> m_content;
};

} // namespace Gorvane
