#include "core/notes/rtfreader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "core/util/codepage.h"

namespace Gorvane {

// What the reader keeps of a note: paragraphs of formatted runs, and the font and colour tables
// the runs refer to.
struct RtfReader::Content
{
    enum class Align { Left, Center, Right, Justify };

    struct CharProps
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        int font = -1;        // font-table number; -1 for the document's default font (\deff)
        int halfPoints = 24;  // RTF's default size is 12 points
        int colour = 0;       // colour-table index; entry 0 is normally the automatic colour
        // Equality decides whether appended text extends the last run or starts a new one.
        bool operator==(const CharProps &) const = default;
    };

    struct Run
    {
        CharProps props;
        QString text;
    };

    struct Paragraph
    {
        std::vector<Run> runs;
        Align align = Align::Left;
        CharProps mark;       // the formatting of the paragraph mark, for an empty paragraph
        // A paragraph holding only empty runs counts as empty; run() uses this to drop a final
        // paragraph that has no text.
        bool hasText() const
        {
            return std::any_of(runs.begin(), runs.end(), [](const Run &r) { return !r.text.isEmpty(); });
        }
    };

    struct Font
    {
        QString name;
        int codePage = 0;     // 0: the document's code page
    };

    std::vector<Paragraph> paragraphs;
    // Keyed by the number given by \fN in the font table; the numbers need not be contiguous.
    QHash<int, Font> fonts;
    // Indexed by \cfN. An entry that named no component is an invalid QColor and gives no
    // foreground.
    std::vector<QColor> colours;
    // Set by \deffN; it stays 0 when the document names none.
    int defaultFont = 0;

    QString family(int font) const
    {
        // A negative number means the default font. An unknown number gives an empty family, which
        // charFormat leaves unset.
        const auto it = fonts.constFind(font < 0 ? defaultFont : font);
        return it == fonts.constEnd() ? QString() : it->name;
    }
};

namespace {

using Content = RtfReader::Content;

// Limits that keep hostile input cheap: groups nested deeper than this share the state of the
// deepest one, control words are cut to the length RTF allows, and parameters to ten digits.
constexpr int MaxGroupDepth = 256;
constexpr qsizetype MaxWordLength = 32;
constexpr int MaxParameterDigits = 10;
constexpr int MaxUnicodeSkip = 1000;
// Sizes in half-points are clamped to this range: \fs1 gives 1 point, \fs9000 gives 1638 points.
constexpr int MinHalfPoints = 2;
constexpr int MaxHalfPoints = 3276; // Word's largest size, 1638 points

enum class Keyword {
    Unknown,
    // destinations
    FontTable, ColourTable, Skip,
    // document
    Ansi, Pc, Pca, AnsiCodePage, DefaultFont,
    // font table and colour table
    Charset, CodePage, Red, Green, Blue,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Font, FontSize, Colour,
    // paragraphs
    Pard, AlignLeft, AlignCenter, AlignRight, AlignJustify, Par, Line, Tab, Cell, Row,
    // Unicode and binary data
    Unicode, UnicodeSkip, Binary,
    // special characters
    EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote,
    EmSpace, EnSpace, QuarterEmSpace, ZeroWidthJoiner, ZeroWidthNonJoiner, LtrMark, RtlMark,
};

using KeywordEntry = std::pair<std::string_view, Keyword>;

const std::vector<KeywordEntry> &keywordTable()
{
    // Built and sorted once on first use, because keyword() relies on lower_bound over names in
    // order. Several names map to one keyword: every underline style gives Underline, and nestcell
    // gives Cell.
    static const std::vector<KeywordEntry> table = [] {
        std::vector<KeywordEntry> t = {
            {"fonttbl", Keyword::FontTable},
            {"colortbl", Keyword::ColourTable},
            // Groups whose content is not part of the note's text.
            {"stylesheet", Keyword::Skip}, {"info", Keyword::Skip}, {"pict", Keyword::Skip},
            {"header", Keyword::Skip}, {"headerl", Keyword::Skip}, {"headerr", Keyword::Skip},
            {"headerf", Keyword::Skip}, {"footer", Keyword::Skip}, {"footerl", Keyword::Skip},
            {"footerr", Keyword::Skip}, {"footerf", Keyword::Skip}, {"footnote", Keyword::Skip},
            {"annotation", Keyword::Skip}, {"atnid", Keyword::Skip}, {"atnauthor", Keyword::Skip},
            {"object", Keyword::Skip}, {"objdata", Keyword::Skip}, {"objclass", Keyword::Skip},
            {"shp", Keyword::Skip}, {"shpinst", Keyword::Skip}, {"shppict", Keyword::Skip},
            {"nonshppict", Keyword::Skip}, {"fldinst", Keyword::Skip}, {"xe", Keyword::Skip},
            {"tc", Keyword::Skip}, {"filetbl", Keyword::Skip}, {"revtbl", Keyword::Skip},
            {"listtable", Keyword::Skip}, {"listoverridetable", Keyword::Skip},
            {"pgdsctbl", Keyword::Skip}, {"rsidtbl", Keyword::Skip}, {"themedata", Keyword::Skip},
            {"colorschememapping", Keyword::Skip}, {"datastore", Keyword::Skip},
            {"latentstyles", Keyword::Skip}, {"xmlnstbl", Keyword::Skip},
            {"generator", Keyword::Skip}, {"private", Keyword::Skip}, {"template", Keyword::Skip},
            {"docvar", Keyword::Skip}, {"ftnsep", Keyword::Skip}, {"ftnsepc", Keyword::Skip},
            {"ftncn", Keyword::Skip}, {"aftnsep", Keyword::Skip}, {"aftnsepc", Keyword::Skip},
            {"aftncn", Keyword::Skip}, {"pn", Keyword::Skip}, {"pnseclvl", Keyword::Skip},
            {"falt", Keyword::Skip}, {"panose", Keyword::Skip}, {"bkmkstart", Keyword::Skip},
            {"bkmkend", Keyword::Skip},
            {"ansi", Keyword::Ansi}, {"pc", Keyword::Pc}, {"pca", Keyword::Pca},
            {"ansicpg", Keyword::AnsiCodePage}, {"deff", Keyword::DefaultFont},
            {"fcharset", Keyword::Charset}, {"cpg", Keyword::CodePage},
            {"red", Keyword::Red}, {"green", Keyword::Green}, {"blue", Keyword::Blue},
            {"plain", Keyword::Plain}, {"b", Keyword::Bold}, {"i", Keyword::Italic},
            {"ul", Keyword::Underline}, {"uld", Keyword::Underline}, {"uldash", Keyword::Underline},
            {"uldashd", Keyword::Underline}, {"uldashdd", Keyword::Underline},
            {"uldb", Keyword::Underline}, {"ulhwave", Keyword::Underline},
            {"ulldash", Keyword::Underline}, {"ulth", Keyword::Underline},
            {"ulthd", Keyword::Underline}, {"ulthdash", Keyword::Underline},
            {"ulthdashd", Keyword::Underline}, {"ulthdashdd", Keyword::Underline},
            {"ulthldash", Keyword::Underline}, {"ululdbwave", Keyword::Underline},
            {"ulw", Keyword::Underline}, {"ulwave", Keyword::Underline},
            {"ulnone", Keyword::UnderlineNone}, {"strike", Keyword::Strike},
            {"striked", Keyword::Strike}, {"f", Keyword::Font}, {"fs", Keyword::FontSize},
            {"cf", Keyword::Colour},
            {"pard", Keyword::Pard}, {"ql", Keyword::AlignLeft}, {"qc", Keyword::AlignCenter},
            {"qr", Keyword::AlignRight}, {"qj", Keyword::AlignJustify},
            {"qd", Keyword::AlignJustify}, {"par", Keyword::Par}, {"line", Keyword::Line},
            {"tab", Keyword::Tab}, {"cell", Keyword::Cell}, {"nestcell", Keyword::Cell},
            {"row", Keyword::Row}, {"nestrow", Keyword::Row},
            {"u", Keyword::Unicode}, {"uc", Keyword::UnicodeSkip}, {"bin", Keyword::Binary},
            {"emdash", Keyword::EmDash}, {"endash", Keyword::EnDash}, {"bullet", Keyword::Bullet},
            {"lquote", Keyword::LeftQuote}, {"rquote", Keyword::RightQuote},
            {"ldblquote", Keyword::LeftDoubleQuote}, {"rdblquote", Keyword::RightDoubleQuote},
            {"emspace", Keyword::EmSpace}, {"enspace", Keyword::EnSpace},
            {"qmspace", Keyword::QuarterEmSpace}, {"zwj", Keyword::ZeroWidthJoiner},
            {"zwnj", Keyword::ZeroWidthNonJoiner}, {"ltrmark", Keyword::LtrMark},
            {"rtlmark", Keyword::RtlMark},
        };
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

Keyword keyword(std::string_view name)
{
    const auto &table = keywordTable();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const KeywordEntry &e, std::string_view n) { return e.first < n; });
    // A name not in the table gives Unknown, which applyWord ignores. Lookup is case-sensitive, so
    // \B is unknown.
    return (it != table.end() && it->first == name) ? it->second : Keyword::Unknown;
}

// The Windows code pages the reader decodes; any other number falls back to the document's.
bool isKnownCodePage(int number)
{
    static constexpr int pages[] = {437, 737, 775, 850, 852, 855, 857, 862, 866, 874, 932, 936,
                                    949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    return std::find(std::begin(pages), std::end(pages), number) != std::end(pages);
}

// The code page of a font's character set (\fcharsetN); 0 for the Western and default sets,
// which follow the document's code page.
int codePageOfCharset(int charset)
{
    // An unknown charset also gives 0, so such a font follows the document's code page.
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// Code pages are built once and kept: a note may switch between them many times.
const CodePage &codePage(int number)
{
    // The map is shared by every reader, so lookups are serialised. Entries are never removed, so
    // the returned reference stays valid after the lock is released.
    static QMutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    QMutexLocker lock(&mutex);
    auto &page = pages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    return *page;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    // Returns -1 for a non-hex character, which ends a \' escape early.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Replaces UTF-16 surrogates that do not form a pair (a broken \u sequence) by U+FFFD.
void repairSurrogates(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// Single use: built on the Content and the bytes, run() once. It reads m_p forward to m_end and
// never backs up.
class Parser
{
public:
    Parser(Content &content, QByteArrayView rtf, bool rawUtf8)
        : m_content(content), m_p(rtf.data()), m_end(rtf.data() + rtf.size()), m_rawUtf8(rawUtf8)
    {
    }

    void run();

private:
    // Where text of the current group goes. Skip drops everything, nested groups included, because
    // a new group starts with a copy of its parent's state.
    enum class Destination { Text, FontTable, ColourTable, Skip };

    // Saved at '{' and restored at '}'. The document code page, the default font and the tables
    // are not part of it and persist past group ends.
    struct GroupState
    {
        Content::CharProps chars;
        Content::Align align = Content::Align::Left;
        int unicodeSkip = 1;
        Destination destination = Destination::Text;
    };

    void openGroup();
    bool closeGroup();
    void escape();
    void controlWord();
    void controlSymbol(char c);
    void applyWord(Keyword word, bool hasParam, int param);
    void textByte(uchar b);
    void escapedByte(uchar b);
    void addByte(uchar b, bool raw);
    void flushBytes();
    void append(QStringView text);
    void append(char16_t c) { append(QStringView(&c, 1)); }
    void appendUnicode(int param);
    void endParagraph();
    void trimTrailingTab();
    void startFontEntry(int number);
    void finishFontEntry();
    int currentCodePage() const;

    Content &m_content;
    const char *m_p;
    const char *m_end;
    const bool m_rawUtf8;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_overflowDepth = 0;   // groups opened beyond MaxGroupDepth
    bool m_started = false;    // the document's outer group was opened
    int m_skip = 0;            // fallback characters still to skip after \uN

    // Used when the header names no \ansi, \pc, \pca or known \ansicpg.
    int m_documentCodePage = 1252;
    Content::Paragraph m_paragraph;

    // Bytes of consecutive \'hh escapes (or raw 8-bit text), decoded together so that double-byte
    // code pages and UTF-8 sequences come out whole.
    QByteArray m_bytes;
    // Code page and origin of the buffered bytes; a change of either flushes the buffer first.
    int m_bytesCodePage = 0;
    bool m_bytesRaw = false;

    int m_fontEntry = -1;      // the font-table entry being read
    QString m_fontName;

    // Components of the colour-table entry being read. m_colourSet tells an entry that named any
    // component apart from an empty, automatic one.
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourSet = false;
};

void Parser::run()
{
    // A UTF-8 byte-order mark before the RTF is passed over.
    if (m_end - m_p >= 3 && QByteArrayView(m_p, 3) == QByteArrayView("\xEF\xBB\xBF"))
        m_p += 3;
    while (m_p < m_end) {
        const char c = *m_p++;
        switch (c) {
        case '{':
            m_skip = 0;
            openGroup();
            break;
        case '}':
            m_skip = 0;
            if (closeGroup())
                m_p = m_end; // the document ends with its outer group
            break;
        case '\\':
            escape();
            break;
        case '\r':
        case '\n':
            break; // line ends in RTF carry no text
        default:
            if (m_skip > 0)
                --m_skip;
            else
                textByte(uchar(c));
        }
    }
    // Pending bytes and a font entry left open by cut-off input are finished. The last paragraph
    // is kept only if it has text, so {\rtf1 a\par} gives one paragraph, not a trailing empty one.
    flushBytes();
    finishFontEntry();
    if (m_paragraph.hasText())
        m_content.paragraphs.push_back(std::move(m_paragraph));
    for (Content::Paragraph &paragraph : m_content.paragraphs) {
        for (Content::Run &run : paragraph.runs)
            repairSurrogates(run.text);
    }
    for (Content::Font &font : m_content.fonts)
        repairSurrogates(font.name);
}

void Parser::openGroup()
{
    // Bytes buffered under the outer state are decoded before the state can change.
    flushBytes();
    m_started = true;
    // Past MaxGroupDepth, groups are only counted: no state is saved, so changes inside them stay
    // in effect after they close, until the deepest saved group closes and restores its state.
    if (m_overflowDepth > 0 || m_stack.size() >= size_t(MaxGroupDepth)) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_state);
}

bool Parser::closeGroup()
{
    flushBytes();
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return false;
    }
    if (m_stack.empty())
        return false; // a stray "}" before the document's group: nothing to close
    // Leaving a font-table group closes its open entry, so a name without its ';' is still stored.
    if (m_state.destination == Destination::FontTable)
        finishFontEntry();
    m_state = m_stack.back();
    m_stack.pop_back();
    // True only when this '}' closes the outermost group.
    return m_stack.empty() && m_started;
}

void Parser::escape()
{
    // A backslash as the last byte is ignored.
    if (m_p >= m_end)
        return;
    const char c = *m_p;
    if (isLetter(c)) {
        controlWord();
        return;
    }
    ++m_p;
    // \'hh takes up to two hex digits. With fewer, as in \'4 or \'zz, nothing is added, but it
    // still counts as one fallback character.
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
            value = value * 16 + hexValue(*m_p++);
            ++digits;
        }
        if (m_skip > 0)
            --m_skip;
        else if (digits == 2)
            escapedByte(uchar(value));
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    controlSymbol(c);
}

void Parser::controlWord()
{
    const char *start = m_p;
    while (m_p < m_end && isLetter(*m_p))
        ++m_p;
    // A name longer than MaxWordLength letters is looked up by its first 32 letters, though all
    // its letters are consumed.
    const std::string_view name(start, size_t(std::min<qsizetype>(m_p - start, MaxWordLength)));

    bool negative = false;
    // '-' is a sign only when a digit follows, so in \b- the hyphen stays text.
    if (m_end - m_p > 1 && *m_p == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    bool hasParam = false;
    qint64 value = 0;
    int digits = 0;
    // Digits past the tenth are consumed but ignored, and the value is clamped to int:
    // \fs99999999999 reads 9999999999, then 2147483647.
    while (m_p < m_end && isDigit(*m_p)) {
        if (digits++ < MaxParameterDigits)
            value = value * 10 + (*m_p - '0');
        hasParam = true;
        ++m_p;
    }
    if (m_p < m_end && *m_p == ' ')
        ++m_p; // the delimiter belongs to the word
    value = std::min<qint64>(value, std::numeric_limits<int>::max());
    const int param = int(negative ? -value : value);

    const Keyword word = keyword(name);
    // \bin is handled even while fallback characters are being skipped, so its data is never
    // parsed as RTF. The jump stops at the end of input, and \bin0 or a bare \bin skips nothing.
    if (word == Keyword::Binary) {
        // \binN: N bytes of data follow, braces and backslashes included.
        if (hasParam && param > 0)
            m_p += std::min<qint64>(param, m_end - m_p);
        if (m_skip > 0)
            --m_skip;
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    applyWord(word, hasParam, param);
}

void Parser::controlSymbol(char c)
{
    // Buffered bytes are decoded first so that the symbol comes after them.
    flushBytes();
    switch (c) {
    case '\\':
    case '{':
    case '}':
        append(char16_t(c));
        break;
    case '~':
        append(char16_t(0x00A0)); // no-break space
        break;
    case '_':
        append(char16_t(0x2011)); // no-break hyphen
        break;
    case '-':
        append(char16_t(0x00AD)); // optional hyphen, shown only where a line is broken
        break;
    case '*':
        // An optional destination: one the reader does not know is passed over whole.
        if (m_state.destination != Destination::Skip)
            m_state.destination = Destination::Skip;
        break;
    case '\r':
    case '\n':
        if (m_state.destination == Destination::Text)
            endParagraph(); // a backslash before a line end is \par
        break;
    default:
        break; // \| and \: (index entries) and unknown symbols carry no text
    }
}

void Parser::applyWord(Keyword word, bool hasParam, int param)
{
    flushBytes();
    const Destination destination = m_state.destination;
    if (destination == Destination::Skip)
        return;

    switch (word) {
    // These words change only the current group's destination, which '}' restores.
    case Keyword::FontTable:
        // A font entry still open from an earlier table is closed first.
        finishFontEntry();
        m_state.destination = Destination::FontTable;
        return;
    case Keyword::ColourTable:
        m_state.destination = Destination::ColourTable;
        // Table entries are appended as each ';' is read, so entries of an earlier table are kept.
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
        return;
    case Keyword::Skip:
        m_state.destination = Destination::Skip;
        return;
    case Keyword::UnicodeSkip:
        m_state.unicodeSkip = std::clamp(param, 0, MaxUnicodeSkip);
        return;
    default:
        break;
    }

    if (destination == Destination::ColourTable) {
        // \red300 gives 255 and \red-5 gives 0; other words inside the colour table are ignored.
        const int component = std::clamp(param, 0, 255);
        switch (word) {
        case Keyword::Red: m_red = component; m_colourSet = true; break;
        case Keyword::Green: m_green = component; m_colourSet = true; break;
        case Keyword::Blue: m_blue = component; m_colourSet = true; break;
        default: break;
        }
        return;
    }

    if (destination == Destination::FontTable) {
        switch (word) {
        case Keyword::Font:
            if (hasParam && param >= 0)
                startFontEntry(param);
            break;
        case Keyword::Charset:
            // Without an open entry the word is ignored. Between \fcharset and \cpg the later one
            // wins, and a charset giving 0 resets the entry to the document's code page.
            if (m_fontEntry >= 0)
                m_content.fonts[m_fontEntry].codePage = codePageOfCharset(param);
            break;
        case Keyword::CodePage:
            if (m_fontEntry >= 0 && isKnownCodePage(param))
                m_content.fonts[m_fontEntry].codePage = param;
            break;
        case Keyword::Unicode:
            if (hasParam)
                appendUnicode(param);
            break;
        default:
            break;
        }
        return;
    }

    Content::CharProps &chars = m_state.chars;
    // A toggle with no number or a nonzero one turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    switch (word) {
    // The document code page is not scoped to a group: it holds until the next of these words.
    case Keyword::Ansi: m_documentCodePage = 1252; break;
    case Keyword::Pc: m_documentCodePage = 437; break;
    case Keyword::Pca: m_documentCodePage = 850; break;
    case Keyword::AnsiCodePage:
        if (isKnownCodePage(param))
            m_documentCodePage = param;
        break;
    case Keyword::DefaultFont:
        if (param >= 0)
            m_content.defaultFont = param;
        break;
    // \plain restores every default, including font -1, the document's default font.
    case Keyword::Plain: chars = Content::CharProps(); break;
    case Keyword::Bold: chars.bold = on; break;
    case Keyword::Italic: chars.italic = on; break;
    case Keyword::Underline: chars.underline = on; break;
    case Keyword::UnderlineNone: chars.underline = false; break;
    case Keyword::Strike: chars.strike = on; break;
    case Keyword::Font:
        if (hasParam && param >= 0)
            chars.font = param;
        break;
    case Keyword::FontSize:
        // \fs0 or a bare \fs gives 12 points again; \fs1 becomes 2 half-points.
        chars.halfPoints = (hasParam && param > 0) ? std::clamp(param, MinHalfPoints, MaxHalfPoints) : 24;
        break;
    // An index past the table is kept, and charFormat then sets no foreground.
    case Keyword::Colour: chars.colour = std::max(param, 0); break;
    // \pard resets only the alignment; character formatting stays.
    case Keyword::Pard: m_state.align = Content::Align::Left; break;
    case Keyword::AlignLeft: m_state.align = Content::Align::Left; break;
    case Keyword::AlignCenter: m_state.align = Content::Align::Center; break;
    case Keyword::AlignRight: m_state.align = Content::Align::Right; break;
    case Keyword::AlignJustify: m_state.align = Content::Align::Justify; break;
    case Keyword::Par: endParagraph(); break;
    case Keyword::Line: append(char16_t(QChar::LineSeparator)); break;
    case Keyword::Tab:
    case Keyword::Cell: append(u'\t'); break;
    case Keyword::Row:
        // A table row becomes one line with its cells separated by tabs.
        trimTrailingTab();
        endParagraph();
        break;
    case Keyword::Unicode:
        if (hasParam)
            appendUnicode(param);
        break;
    case Keyword::EmDash: append(char16_t(0x2014)); break;
    case Keyword::EnDash: append(char16_t(0x2013)); break;
    case Keyword::Bullet: append(char16_t(0x2022)); break;
    case Keyword::LeftQuote: append(char16_t(0x2018)); break;
    case Keyword::RightQuote: append(char16_t(0x2019)); break;
    case Keyword::LeftDoubleQuote: append(char16_t(0x201C)); break;
    case Keyword::RightDoubleQuote: append(char16_t(0x201D)); break;
    case Keyword::EmSpace: append(char16_t(0x2003)); break;
    case Keyword::EnSpace: append(char16_t(0x2002)); break;
    case Keyword::QuarterEmSpace: append(char16_t(0x2005)); break;
    case Keyword::ZeroWidthJoiner: append(char16_t(0x200D)); break;
    case Keyword::ZeroWidthNonJoiner: append(char16_t(0x200C)); break;
    case Keyword::LtrMark: append(char16_t(0x200E)); break;
    case Keyword::RtlMark: append(char16_t(0x200F)); break;
    default:
        break; // unknown words and those that do not concern a note
    }
}

void Parser::appendUnicode(int param)
{
    // \uN is a signed 16-bit number: \u-1 is U+FFFF. Some writers put characters beyond the
    // 16-bit range as they are.
    qint64 code = param;
    if (code < 0)
        code += 65536;
    if (code >= 0 && code <= 0xFFFF) {
        append(char16_t(code));
    } else if (code > 0xFFFF && code <= 0x10FFFF) {
        const char32_t ucs4 = char32_t(code);
        const char16_t pair[2] = {QChar::highSurrogate(ucs4), QChar::lowSurrogate(ucs4)};
        append(QStringView(pair, 2));
    } else {
        append(char16_t(QChar::ReplacementCharacter));
    }
    m_skip = m_state.unicodeSkip;
}

void Parser::textByte(uchar b)
{
    switch (m_state.destination) {
    case Destination::Skip:
        return;
    case Destination::ColourTable:
        // ';' ends a colour entry. One that named no component gives an invalid colour, the
        // automatic one. Other bytes, such as spaces, are ignored.
        if (b == ';') {
            m_content.colours.push_back(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colourSet = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    case Destination::FontTable:
        // ';' ends a font entry. Bytes still buffered belong to its name, so they are decoded
        // first.
        if (b == ';') {
            flushBytes();
            finishFontEntry();
            return;
        }
        break;
    case Destination::Text:
        break;
    }
    // ASCII is appended directly, after decoding pending bytes so that order is kept; 8-bit bytes
    // are buffered as raw.
    if (b < 0x80) {
        flushBytes();
        append(char16_t(b));
    } else {
        addByte(b, true);
    }
}

void Parser::escapedByte(uchar b)
{
    // Escaped bytes are never tried as UTF-8. In the colour table and in skipped groups they are
    // dropped.
    if (m_state.destination == Destination::Text || m_state.destination == Destination::FontTable)
        addByte(b, false);
}

void Parser::addByte(uchar b, bool raw)
{
    const int page = currentCodePage();
    // Bytes of another code page or origin are never decoded together with the buffer: raw bytes
    // followed by \'hh escapes are decoded separately.
    if (!m_bytes.isEmpty() && (page != m_bytesCodePage || raw != m_bytesRaw))
        flushBytes();
    m_bytes.append(char(b));
    m_bytesCodePage = page;
    m_bytesRaw = raw;
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString text;
    bool decoded = false;
    // Raw bytes are read as UTF-8 only when the reader was built for it and the whole buffer
    // decodes without error. Otherwise, and always for \'hh bytes, the buffer's code page decodes
    // them.
    if (m_bytesRaw && m_rawUtf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(m_bytes);
        decoded = !utf8.hasError();
    }
    if (!decoded)
        text = codePage(m_bytesCodePage).decode(m_bytes);
    m_bytes.clear();
    append(text);
}

void Parser::append(QStringView text)
{
    // In the font table, text only builds the open entry's name, without control characters;
    // outside an entry it is dropped.
    if (m_state.destination == Destination::FontTable) {
        if (m_fontEntry >= 0) {
            for (const QChar c : text) {
                if (c.unicode() >= 0x20)
                    m_fontName += c;
            }
        }
        return;
    }
    if (m_state.destination != Destination::Text || text.isEmpty())
        return;

    auto &runs = m_paragraph.runs;
    // Text with the same formatting as the last run extends that run; a change of formatting
    // starts a new run.
    if (runs.empty() || !(runs.back().props == m_state.chars))
        runs.push_back({m_state.chars, QString()});
    QString &out = runs.back().text;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        // Control characters and the characters a text document reserves for its own structure
        // (paragraph and frame marks, object placeholders) would corrupt the document.
        if ((u < 0x20 && u != u'\t') || u == 0x7F || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1)
            continue;
        // A paragraph separator inside text becomes a line separator, so it does not split the
        // paragraph here; plainLines still splits on it.
        if (u == QChar::ParagraphSeparator)
            u = QChar::LineSeparator;
        out += QChar(u);
    }
    // A paragraph takes the alignment in effect at its last text, and again at its end.
    m_paragraph.align = m_state.align;
}

void Parser::endParagraph()
{
    // The paragraph mark takes the formatting in effect at \par. Empty paragraphs are kept too, so
    // \par\par gives an empty line.
    m_paragraph.align = m_state.align;
    m_paragraph.mark = m_state.chars;
    m_content.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = Content::Paragraph();
}

void Parser::trimTrailingTab()
{
    auto &runs = m_paragraph.runs;
    if (!runs.empty() && runs.back().text.endsWith(QLatin1Char('\t')))
        runs.back().text.chop(1);
}

void Parser::startFontEntry(int number)
{
    finishFontEntry();
    m_fontEntry = number;
    // A repeated number replaces the earlier entry, both name and code page.
    m_content.fonts[number] = Content::Font();
}

void Parser::finishFontEntry()
{
    if (m_fontEntry < 0)
        return;
    // Names are trimmed: {\f0 Name ;} stores "Name".
    m_content.fonts[m_fontEntry].name = m_fontName.trimmed();
    m_fontEntry = -1;
    m_fontName.clear();
}

int Parser::currentCodePage() const
{
    int font = -1;
    // Inside the font table, a name's bytes use the code page of the entry being read, as set by
    // an earlier \fcharset or \cpg. Elsewhere the current font, or else the default font, decides.
    // A font without a code page, or an unknown font, falls back to the document's.
    if (m_state.destination == Destination::FontTable)
        font = m_fontEntry;
    else
        font = m_state.chars.font >= 0 ? m_state.chars.font : m_content.defaultFont;
    const auto it = m_content.fonts.constFind(font);
    if (it != m_content.fonts.constEnd() && it->codePage != 0)
        return it->codePage;
    return m_documentCodePage;
}

QTextCharFormat charFormat(const Content &content, const Content::CharProps &props)
{
    QTextCharFormat format;
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    // 24 half-points give 12 points.
    format.setFontPointSize(props.halfPoints / 2.0);
    const QString family = content.family(props.font);
    if (!family.isEmpty())
        format.setFontFamilies(QStringList(family));
    // Out-of-range indices and invalid entries set no foreground, so the default colour stays.
    if (size_t(props.colour) < content.colours.size()) {
        const QColor &colour = content.colours[size_t(props.colour)];
        if (colour.isValid())
            format.setForeground(colour);
    }
    return format;
}

QTextBlockFormat blockFormat(Content::Align align)
{
    QTextBlockFormat format;
    switch (align) {
    // Left sets no alignment, so the block keeps the document's default.
    case Content::Align::Left: break;
    case Content::Align::Center: format.setAlignment(Qt::AlignHCenter); break;
    case Content::Align::Right: format.setAlignment(Qt::AlignRight); break;
    case Content::Align::Justify: format.setAlignment(Qt::AlignJustify); break;
    }
    return format;
}

} // namespace

RtfReader::RtfReader(QByteArrayView rtf, bool rawUtf8) : m_content(std::make_unique<Content>())
{
    // The whole input is parsed in the constructor; the reader keeps only the resulting Content.
    Parser(*m_content, rtf, rawUtf8).run();
}

RtfReader::~RtfReader() = default;

void RtfReader::toDocument(QTextDocument &document) const
{
    // Rendering is kept out of the undo history, and the document is left unmodified.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const Content::Paragraph &paragraph : m_content->paragraphs) {
        const QTextBlockFormat block = blockFormat(paragraph.align);
        const QTextCharFormat mark = charFormat(*m_content, paragraph.mark);
        // The first paragraph formats the block that clear() leaves instead of inserting one, so
        // no empty block leads the document.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const Content::Run &run : paragraph.runs) {
            if (!run.text.isEmpty())
                cursor.insertText(run.text, charFormat(*m_content, run.props));
        }
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QStringList RtfReader::plainLines() const
{
    // One line per paragraph, split further at each line separator from \line: a\line b\par gives
    // "a" and "b". Empty paragraphs give empty lines.
    QStringList lines;
    for (const Content::Paragraph &paragraph : m_content->paragraphs) {
        QString text;
        for (const Content::Run &run : paragraph.runs)
            text += run.text;
        lines += text.split(QChar::LineSeparator);
    }
    return lines;
}

QString RtfReader::plainText() const
{
    return plainLines().join(QLatin1Char('\n'));
}

} // namespace Gorvane
