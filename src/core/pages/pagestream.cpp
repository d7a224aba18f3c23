/*
 * Collects page text in a buffer and, for a file stream, encodes each piece and writes it through
 * an AtomicFile, which finish then commits or cancels. After the first piece the ANSI code page
 * cannot hold, nothing more is written, yet the length keeps counting every piece.
 */
#include "core/pages/pagestream.h"

#include "core/util/codepage.h"

namespace Gorvane {

PageStream::PageStream() = default;

PageStream::PageStream(const QString &path, PageEncoding encoding, bool declareUtf8)
    : m_file(std::make_unique<AtomicFile>(path)), m_encoding(encoding), m_declareUtf8(declareUtf8)
{
    m_opened = m_file->open();
}

PageStream::~PageStream() = default;

void PageStream::flush()
{
    // Only the first piece, the one that starts the page, is given the UTF-8 declaration.
    if (m_written == 0 && m_declareUtf8)
        m_buffer = DeclaringUtf8(m_buffer);
    m_written += m_buffer.size();
    if (!m_opened || m_lost) {
        m_buffer.clear();
        return;
    }
    if (m_encoding == PageEncoding::Utf8) {
        m_file->write(m_buffer.toUtf8());
    } else {
        bool lossy = false;
        const QByteArray bytes = CodePages::ansi().encode(m_buffer, &lossy);
        if (lossy)
            m_lost = true;
        else
            m_file->write(bytes);
    }
    m_buffer.clear();
}

Status PageStream::finish()
{
    // A stream that keeps its text has nothing to write, so it succeeds.
    if (!m_file)
        return {};
    flush();
    if (!m_opened)
        return m_opened;
    if (m_lost) {
        m_file->cancel();
        return Status::failure(QStringLiteral("The ANSI code page cannot hold the page"));
    }
    m_file->write("\r\n", 2);
    return m_file->commit();
}

} // namespace Gorvane
