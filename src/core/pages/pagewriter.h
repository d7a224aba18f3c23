#pragma once

#include "core/pages/htmlescape.h"
#include "core/pages/pagestream.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Gorvane::Pages {

// A text of the program itself that a page writes as it is: a localised label or a piece
// made by the page builders.
struct Markup
{
    QStringView text;
};

// Appends a page's pieces to its buffer. Fixed pieces of the templates (string literals) and
// markup go in as they are; every other text (field values, names, note lines, file paths) is
// escaped, so that nothing an animal's card holds can turn into markup.
class PageWriter
{
public:
    explicit PageWriter(QString &out) : m_out(out) {}
    // A writer into STREAM, which writes its file as the text grows.
    explicit PageWriter(PageStream &stream) : m_out(stream.buffer()), m_stream(&stream) {}

    // Lets a stream write out what it holds (between two pieces of a page).
    void flushIfLarge()
    {
        if (m_stream)
            m_stream->flushIfLarge();
    }

    template<std::size_t N>
    PageWriter &operator<<(const char (&piece)[N])
    {
        m_out.append(QLatin1StringView(piece, qsizetype(N - 1)));
        return *this;
    }
    PageWriter &operator<<(QLatin1StringView piece)
    {
        m_out.append(piece);
        return *this;
    }
    PageWriter &operator<<(Markup markup)
    {
        m_out.append(markup.text);
        return *this;
    }
    PageWriter &operator<<(QStringView value)
    {
        Html::appendEscaped(m_out, value);
        return *this;
    }
    PageWriter &operator<<(qint64 number)
    {
        m_out.append(QString::number(number));
        return *this;
    }
    PageWriter &operator<<(int number) { return *this << qint64(number); }

    QString &text() { return m_out; }

private:
    QString &m_out;
    PageStream *m_stream = nullptr;
};

} // namespace Gorvane::Pages
