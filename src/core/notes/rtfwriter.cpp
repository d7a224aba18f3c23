#include "core/notes/rtfwriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include "core/util/codepage.h"

namespace Gorvane {

namespace {

// The font a document without one of its own is written with: the notes window's.
constexpr auto FallbackFamily = "Tahoma";

// The formatting of a run as RTF sees it, with every property resolved against the document's
// default font.
struct RunProps
{
    int font = 0;
    int halfPoints = 24;
    int colour = 0;  // colour-table index, 0 for the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

int halfPointsOf(const QFont &font)
{
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0; // pixels at the usual 96 dots per inch
    if (points <= 0)
        points = 12;
    return std::max(1, int(std::lround(points * 2)));
}

class Writer
{
public:
    explicit Writer(const QTextDocument &document) : m_document(document) {}
    QByteArray write();

private:
    RunProps propsOf(const QTextCharFormat &format);
    int fontIndex(const QString &family);
    int colourIndex(const QColor &colour);
    void collect();
    void writeHeader();
    void writeBlock(const QTextBlock &block);
    void switchTo(const RunProps &props);
    void word(const char *name);
    void word(const char *name, int param);
    void text(QStringView text);
    void tableText(QStringView text);
    void literal(char c);

    const QTextDocument &m_document;
    const CodePage m_cp1252{1252};
    QFont m_defaultFont;
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colours;
    RunProps m_current;
    QByteArray m_out;
    bool m_needDelimiter = false; // the last thing written was a control word
};

QByteArray Writer::write()
{
    m_defaultFont = m_document.defaultFont();
    QString family = m_defaultFont.families().value(0, m_defaultFont.family());
    if (family.isEmpty())
        family = QLatin1String(FallbackFamily);
    m_fonts.push_back(family);
    collect();
    writeHeader();

    // Every block ends with \par; a document that is one empty block is written without any,
    // so that an empty note reads back as no lines at all.
    const QTextBlock first = m_document.begin();
    const bool empty = !first.next().isValid() && first.length() <= 1;
    if (!empty) {
        for (QTextBlock block = first; block.isValid(); block = block.next())
            writeBlock(block);
    }
    m_out += "}\r\n";
    return m_out;
}

RunProps Writer::propsOf(const QTextCharFormat &format)
{
    const QFont font = format.font().resolve(m_defaultFont);
    RunProps props;
    const QStringList families = format.fontFamilies().toStringList();
    props.font = families.isEmpty() ? 0 : fontIndex(families.first());
    props.halfPoints = halfPointsOf(font);
    props.bold = font.weight() >= QFont::DemiBold;
    props.italic = font.italic();
    if (format.hasProperty(QTextFormat::TextUnderlineStyle)) {
        const auto style = format.underlineStyle();
        props.underline = style != QTextCharFormat::NoUnderline && style != QTextCharFormat::SpellCheckUnderline;
    } else {
        props.underline = font.underline();
    }
    props.strike = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        props.colour = colourIndex(format.foreground().color());
    return props;
}

int Writer::fontIndex(const QString &family)
{
    if (family.isEmpty())
        return 0;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == family)
            return int(i);
    }
    m_fonts.push_back(family);
    return int(m_fonts.size() - 1);
}

int Writer::colourIndex(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    for (size_t i = 0; i < m_colours.size(); ++i) {
        if (m_colours[i].rgb() == rgb.rgb())
            return int(i + 1);
    }
    m_colours.push_back(rgb);
    return int(m_colours.size());
}

// The font and colour tables come before the text, so one pass gathers them.
void Writer::collect()
{
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        propsOf(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            propsOf(it.fragment().charFormat());
    }
}

void Writer::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset0 ";
        m_needDelimiter = false;
        tableText(m_fonts[i]);
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (const QColor &c : m_colours) {
        m_out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                 + "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    m_out += "}\r\n\\uc1";
    m_needDelimiter = true;
}

void Writer::writeBlock(const QTextBlock &block)
{
    // Every paragraph starts from the default formatting: some readers let \pard reset the
    // character formatting too, against the format's rules.
    word("pard");
    word("plain");
    m_current = RunProps();
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignJustify)
        word("qj");
    else if (align & Qt::AlignHCenter)
        word("qc");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        word("qr");

    bool hasText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().isImageFormat())
            continue;
        switchTo(propsOf(fragment.charFormat()));
        text(fragment.text());
        hasText = true;
    }
    if (!hasText)
        switchTo(propsOf(block.charFormat())); // an empty line keeps its size
    word("par");
    m_out += "\r\n";
    m_needDelimiter = false;
}

void Writer::switchTo(const RunProps &props)
{
    if (props.font != m_current.font)
        word("f", props.font);
    if (props.halfPoints != m_current.halfPoints)
        word("fs", props.halfPoints);
    if (props.colour != m_current.colour)
        word("cf", props.colour);
    if (props.bold != m_current.bold)
        props.bold ? word("b") : word("b", 0);
    if (props.italic != m_current.italic)
        props.italic ? word("i") : word("i", 0);
    if (props.underline != m_current.underline)
        props.underline ? word("ul") : word("ulnone");
    if (props.strike != m_current.strike)
        props.strike ? word("strike") : word("strike", 0);
    m_current = props;
}

void Writer::word(const char *name)
{
    m_out += '\\';
    m_out += name;
    m_needDelimiter = true;
}

void Writer::word(const char *name, int param)
{
    word(name);
    m_out += QByteArray::number(param);
}

void Writer::literal(char c)
{
    if (m_needDelimiter)
        m_out += ' ';
    m_needDelimiter = false;
    m_out += c;
}

void Writer::text(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        switch (c) {
        case u'\\': m_out += "\\\\"; m_needDelimiter = false; continue;
        case u'{': m_out += "\\{"; m_needDelimiter = false; continue;
        case u'}': m_out += "\\}"; m_needDelimiter = false; continue;
        case u'\t': word("tab"); continue;
        case QChar::LineSeparator: word("line"); continue;
        case QChar::Nbsp: m_out += "\\~"; m_needDelimiter = false; continue;
        case 0x00AD: m_out += "\\-"; m_needDelimiter = false; continue;
        case 0x2011: m_out += "\\_"; m_needDelimiter = false; continue;
        default: break;
        }
        if (c < 0x20 || c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator)
            continue;
        if (c < 0x80) {
            literal(char(c));
            continue;
        }
        // \uN takes a signed 16-bit number; its one fallback character is for readers without
        // Unicode: the code-page 1252 byte, or "?". The fallback is always an escape, since some
        // readers take a literal fallback together with the punctuation after it.
        word("u", c > 0x7FFF ? int(c) - 0x10000 : int(c));
        m_needDelimiter = false;
        bool lossy = true;
        const QByteArray fallback = s[i].isSurrogate() ? QByteArray() : m_cp1252.encode(s.sliced(i, 1), &lossy);
        const uchar byte = (!lossy && fallback.size() == 1) ? uchar(fallback[0]) : uchar('?');
        m_out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
}

// Font names: no control words are allowed there, only escapes.
void Writer::tableText(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char(';') || c.unicode() < 0x20)
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            m_out += '\\';
            m_out += char(c.unicode());
        } else if (c.unicode() < 0x80) {
            m_out += char(c.unicode());
        } else {
            text(s.sliced(i, 1));
        }
    }
    m_needDelimiter = false;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    return Writer(document).write();
}

} // namespace Gorvane
