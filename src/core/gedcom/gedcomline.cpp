/*
 * Cuts GEDCOM text into lines and each line into level, cross-reference, tag and value. Every
 * result is a view into the caller's text, so that text must outlive it. scanLine walks the line
 * word by word with skipBlanks and wordEnd, and the free helpers let the reader compare tags and
 * labels without copying.
 */
#include "core/gedcom/gedcomline.h"

#include <limits>

namespace Gorvane::Gedcom {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= u' ' || c.isSpace();
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

qsizetype skipBlanks(QStringView s, qsizetype i)
{
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    return i;
}

qsizetype wordEnd(QStringView s, qsizetype i)
{
    while (i < s.size() && !isBlank(s.at(i)))
        ++i;
    return i;
}

} // namespace

GedcomLine scanLine(QStringView line)
{
    GedcomLine result;
    qsizetype i = skipBlanks(line, 0);
    qsizetype end = wordEnd(line, i);
    // A level is one or two digits. "123 NAME", or a line with no word at all, keeps level -1 and
    // no tag, and the reader ignores it.
    if (end == i || end - i > 2)
        return result;
    int level = 0;
    for (qsizetype k = i; k < end; ++k) {
        if (!isDigit(line.at(k)))
            return result;
        // "02" gives 0 * 10 + 0, then 0 * 10 + 2, so level 2.
        level = level * 10 + (line.at(k).unicode() - u'0');
    }
    result.level = level;

    i = skipBlanks(line, end);
    end = wordEnd(line, i);
    // The cross-reference is kept with its "@" signs; xrefLabel strips them later.
    if (i < line.size() && line.at(i) == u'@') {
        result.xref = line.sliced(i, end - i);
        i = skipBlanks(line, end);
        end = wordEnd(line, i);
    }
    // At the line's end i equals end, so the tag is an empty view rather than out of range.
    result.tag = line.sliced(i, end - i);
    // The value starts one character after the tag: "1 CONC  two" keeps " two".
    if (end < line.size())
        result.value = line.sliced(end + 1);
    return result;
}

bool GedcomLine::is(QLatin1StringView word) const
{
    if (tag.size() != word.size())
        return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        char16_t c = tag.at(i).unicode();
        // Only a..z of the tag are raised, so WORD must be in capitals: "Name" matches NAME, but a
        // lowercase WORD never matches.
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c != char16_t(uchar(word.at(i).toLatin1())))
            return false;
    }
    return true;
}

QString asciiUpper(QStringView s)
{
    QString result = s.toString();
    for (QChar &c : result) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

QStringView rightTrimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s.at(n - 1)))
        --n;
    return s.first(n);
}

QStringView xrefLabel(QStringView s)
{
    const qsizetype open = s.indexOf(u'@');
    if (open < 0)
        return {};
    // The search starts after the first sign, so "@I12" has no closing sign and yields an empty
    // label.
    const qsizetype close = s.indexOf(u'@', open + 1);
    if (close < 0)
        return {};
    return s.sliced(open + 1, close - open - 1);
}

QStringView LineSplitter::next()
{
    const qsizetype start = m_pos;
    qsizetype i = start;
    while (i < m_text.size() && m_text.at(i) != u'\n' && m_text.at(i) != u'\r')
        ++i;
    const QStringView line = m_text.sliced(start, i - start);
    if (i < m_text.size()) {
        // CR LF is one line end, while a lone CR or LF each ends a line: "a\r\n\r\nb" gives "a",
        // "" and "b".
        if (m_text.at(i) == u'\r' && i + 1 < m_text.size() && m_text.at(i + 1) == u'\n')
            ++i;
        ++i;
    }
    // Text ending in a line end leaves m_pos at its size, so atEnd holds and no empty last line is
    // returned.
    m_pos = i;
    return line;
}

} // namespace Gorvane::Gedcom
