#pragma once

#include <QByteArray>

class QTextDocument;

namespace Gorvane {

// Writes a rich text document as RTF, the form notes are stored in: text, line breaks and tabs,
// bold, italic, underline, strike-out, font, size, colour and paragraph alignment. The result
// is 7-bit text: characters outside ASCII go as \uN with a code-page 1252 \'hh (or "?")
// fallback, so any RTF reader gets them and the file reads the same under either data-folder
// encoding. Pictures and other embedded objects are left out.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);
};

} // namespace Gorvane
