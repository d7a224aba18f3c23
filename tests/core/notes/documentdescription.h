#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Gorvane::Testing {

// A document in a short form that tests can compare: blocks separated by " | ", each with its
// alignment (L, C, R, J) and its text, where runs in bold, italic, underline or strike-out are
// written as [biu:text]; a tab is <tab>, a line break <br>.
// Example: "C:[b:Title] | L:plain [i:italic]".
inline QString describe(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        QString out = (align & Qt::AlignJustify)   ? QStringLiteral("J:")
                      : (align & Qt::AlignHCenter) ? QStringLiteral("C:")
                      : (align & Qt::AlignRight)   ? QStringLiteral("R:")
                                                   : QStringLiteral("L:");
        QString flags;
        QString run;
        auto flush = [&] {
            if (run.isEmpty())
                return;
            out += flags.isEmpty() ? run : QLatin1Char('[') + flags + QLatin1Char(':') + run + QLatin1Char(']');
            run.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString fragmentFlags;
            if (f.fontWeight() >= QFont::DemiBold)
                fragmentFlags += QLatin1Char('b');
            if (f.fontItalic())
                fragmentFlags += QLatin1Char('i');
            if (f.fontUnderline())
                fragmentFlags += QLatin1Char('u');
            if (f.fontStrikeOut())
                fragmentFlags += QLatin1Char('s');
            if (fragmentFlags != flags) {
                flush();
                flags = fragmentFlags;
            }
            QString text = it.fragment().text();
            text.replace(QLatin1Char('\t'), QLatin1String("<tab>"));
            text.replace(QChar::LineSeparator, QLatin1String("<br>"));
            run += text;
        }
        flush();
        blocks += out;
    }
    return blocks.join(QLatin1String(" | "));
}

// The font family, size in points and colour a fragment is shown with.
struct Look
{
    QString family;
    double points = 0;
    QColor colour; // invalid for the automatic colour
    bool operator==(const Look &) const = default;
};

inline Look lookOf(const QTextDocument &document, const QTextCharFormat &format)
{
    const QFont font = format.font().resolve(document.defaultFont());
    Look look;
    look.family = font.families().value(0, font.family());
    look.points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        look.colour = format.foreground().color();
    return look;
}

inline void PrintTo(const Look &look, std::ostream *os)
{
    *os << '{' << look.family.toStdString() << ' ' << look.points << "pt "
        << (look.colour.isValid() ? look.colour.name().toStdString() : std::string("auto")) << '}';
}

// The runs of a document with their looks, in document order; neighbouring fragments of one
// block that look the same are one run.
inline std::vector<std::pair<QString, Look>> looks(const QTextDocument &document)
{
    std::vector<std::pair<QString, Look>> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool first = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const Look look = lookOf(document, it.fragment().charFormat());
            if (!first && out.back().second == look)
                out.back().first += it.fragment().text();
            else
                out.emplace_back(it.fragment().text(), look);
            first = false;
        }
    }
    return out;
}

} // namespace Gorvane::Testing
