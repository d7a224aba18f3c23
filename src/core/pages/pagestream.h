#pragma once

#include "core/pages/pagefile.h"
#include "core/util/atomicfile.h"
#include "core/util/result.h"

#include <QString>

#include <memory>

namespace Gorvane {

// Where a page's text goes while a builder writes it: kept whole for the page windows, or
// written to a file a piece at a time, so that a page of a large register is never in memory
// whole. A file is written as Save writes a page: one line ended by CR LF, in UTF-8 or in the
// ANSI code page; a page the ANSI code page cannot hold is noted (the caller writes it again
// in UTF-8, with its character set declared).
class PageStream
{
public:
    // Keeps the whole text (text()).
    PageStream();
    // Writes to PATH in ENCODING; DECLAREUTF8 puts the UTF-8 declaration into the page's head.
    PageStream(const QString &path, PageEncoding encoding, bool declareUtf8 = false);
    ~PageStream();

    bool keepsWhole() const { return !m_file; }
    // The text not yet written: builders append to it.
    QString &buffer() { return m_buffer; }
    // Writes the buffer out once it is large (nothing for a stream that keeps the whole text).
    void flushIfLarge()
    {
        if (m_file && m_buffer.size() >= FlushChars)
            flush();
    }
    // Characters written so far, the buffer's included.
    qint64 length() const { return m_written + m_buffer.size(); }

    // The whole text of a stream that keeps it.
    QString takeText() { return std::move(m_buffer); }
    // Ends a file: the last piece, the line end, and the file in its place. Fails when any
    // write failed, and when the ANSI code page could not hold the page (the file is not
    // written then: see lostCharacters()).
    [[nodiscard]] Status finish();
    bool lostCharacters() const { return m_lost; }

private:
    static constexpr qsizetype FlushChars = 1 << 18;
    void flush();

    QString m_buffer;
    std::unique_ptr<AtomicFile> m_file;
    Status m_opened;
    PageEncoding m_encoding = PageEncoding::Utf8;
    bool m_declareUtf8 = false;
    bool m_lost = false;
    qint64 m_written = 0;
};

} // namespace Gorvane
