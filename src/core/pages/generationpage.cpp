#include "core/pages/generationpage.h"

#include "core/pages/pagepieces.h"
#include "core/prefs/texts.h"
#include "core/text/textutil.h"

#include <QHash>

namespace Gorvane::Pages {

using namespace Internal;

namespace {

// One founder's table is written by this walk. Children are looked up in indexes of the father
// and mother fields built once, so the list is written in time proportional to its length.
class DescendantsWalk
{
public:
    DescendantsWalk(const TAnimalRegister &reg, const AnimalPageFiles &files, PageStream &stream, ProgressSink &progress,
                    qsizetype maxLength)
        : m_reg(reg), m_files(files), m_stream(stream), m_w(stream), m_progress(progress), m_maxLength(maxLength),
          m_onPath(reg.count(), false)
    {
        for (int i = 0; i < reg.count(); ++i) {
            m_byFather[reg.FieldOf(i, Field::FAT).toString()].append(i);
            m_byMother[reg.FieldOf(i, Field::MOT).toString()].append(i);
        }
    }

    // The founder's rows, depth first: the founder numbered 1 in generation I, then each
    // child's whole line before the next child. Runs on its own stack, as a line of many
    // thousand generations would overflow the call stack.
    Status Descendants(int founder, qint64 gaugePosition)
    {
        m_number = 0;
        m_depth = 0;
        m_gaugePosition = gaugePosition;
        if (Status s = enter(founder); !s)
            return s;
        while (!m_stack.isEmpty()) {
            Frame &f = m_stack.last();
            if (!f.children || f.next == f.children->size()) {
                m_onPath[f.row] = false;
                --m_depth;
                m_stack.removeLast();
                continue;
            }
            const int child = f.children->at(f.next++);
            // A loop of parentage would lead back into this line: it is not followed.
            if (m_onPath[child])
                continue;
            if (Status s = enter(child); !s) // may grow the stack: F is not used after this
                return s;
        }
        return {};
    }

private:
    struct Frame
    {
        int row;
        const QList<int> *children;
        qsizetype next;
    };

    Status enter(int row)
    {
        if (m_stream.length() > m_maxLength)
            return Status::refusal(
                QStringLiteral("The list of generations is too long to show: its animals descend from their "
                               "founders along more lines than a page can hold (the list had passed %1 rows "
                               "when it was stopped).")
                    .arg(m_rows));
        ++m_rows;
        ++m_number;
        ++m_depth;
        const QString name = m_reg.FieldOf(row, Field::NAM).toString();
        m_w << "<tr>" << R"(<td align="center">)" << m_number << "</td>" << R"(<td align="center"><b>)"
            << Markup{Text::RomanNumeral(m_depth)} << "</b></td>" << "<td>";
        appendPicture(m_w, m_files, name, 64);
        m_w << "<b>" << name << "</b><br>";
        appendDetails(m_w, m_reg, row, m_labels);

        // The notes are looked for under the trimmed name, and read once for an animal listed
        // along several lines.
        const QString noteName = name.trimmed();
        const bool hasNote = !m_files.note(noteName).isEmpty();
        QStringList notes;
        if (hasNote) {
            auto cached = m_notes.constFind(row);
            if (cached == m_notes.constEnd()) {
                const Result<QStringList> read = noteLines(m_files, noteName);
                if (!read)
                    return read.status();
                cached = m_notes.insert(row, *read);
            }
            notes = *cached;
            m_w << "<i>";
            if (!allBlank(notes)) {
                for (const QString &line : std::as_const(notes))
                    m_w << line << "<br>";
            }
            m_w << "</i>";
        }
        m_w << "</td></tr>";
        m_w.flushIfLarge();

        // Let the windows breathe during a long table.
        if ((m_number & 255) == 0)
            m_progress.step(m_gaugePosition);

        const QStringView sex = m_reg.FieldOf(row, Field::SEX);
        const QList<int> *children = nullptr;
        if (sex == QLatin1String(SexMale))
            children = find(m_byFather, name);
        else if (sex == QLatin1String(SexFemale))
            children = find(m_byMother, name);
        m_onPath[row] = true;
        m_stack.append({row, children, 0});
        return {};
    }

    static const QList<int> *find(const QHash<QString, QList<int>> &index, const QString &name)
    {
        const auto it = index.constFind(name);
        return it == index.constEnd() ? nullptr : &it.value();
    }

    const TAnimalRegister &m_reg;
    const AnimalPageFiles &m_files;
    PageStream &m_stream;
    PageWriter m_w;
    ProgressSink &m_progress;
    qsizetype m_maxLength;
    const QStringList m_labels = reportDetailLabels();
    qint64 m_rows = 0;
    QHash<QString, QList<int>> m_byFather;
    QHash<QString, QList<int>> m_byMother;
    QList<bool> m_onPath;
    QList<Frame> m_stack;
    QHash<int, QStringList> m_notes;
    qint64 m_number = 0;
    int m_depth = 0;
    qint64 m_gaugePosition = 0;
};

} // namespace

Result<HtmlPage> GenerationAll(const TAnimalRegister &reg, ProgressSink &progress, qsizetype maxLength)
{
    PageStream stream;
    if (Status s = GenerationAll(reg, stream, progress, maxLength); !s)
        return s;
    return HtmlPage{stream.takeText()};
}

Status WriteGenerationList(const TAnimalRegister &reg, const QString &path, ProgressSink &progress, qsizetype maxLength)
{
    // In the ANSI code page, as Save writes the list; a list the code page cannot hold is
    // written again in UTF-8, with its character set declared.
    {
        PageStream ansi(path, PageEncoding::Ansi);
        if (Status s = GenerationAll(reg, ansi, progress, maxLength); !s)
            return s;
        Status finished = ansi.finish();
        if (!ansi.lostCharacters())
            return finished;
    }
    PageStream utf8(path, PageEncoding::Utf8, true);
    if (Status s = GenerationAll(reg, utf8, progress, maxLength); !s)
        return s;
    return utf8.finish();
}

Status GenerationAll(const TAnimalRegister &reg, PageStream &stream, ProgressSink &progress, qsizetype maxLength)
{
    PageWriter w(stream);
    w << "<html><head>" << "</head><body>";
    ProgressScope scope(progress, tx("task_growing"), reg.count());
    const AnimalPageFiles files;
    DescendantsWalk walk(reg, files, stream, progress, maxLength);

    for (int r = 0; r < reg.count(); ++r) {
        scope.step(r);
        const bool founder = Text::IsBlank(reg.FieldOf(r, Field::FAT)) && Text::IsBlank(reg.FieldOf(r, Field::MOT));
        if (!founder || reg.FieldOf(r, Field::SEX) != QLatin1String(SexMale))
            continue;
        w << "<h2>" << reg.FieldOf(r, Field::NAM) << "</h2>";
        w << R"(<table border="1" style="BORDER-TOP: 2pt solid; BORDER-BOTTOM: 2pt solid; BORDER-RIGHT: 2pt solid; BORDER-LEFT: 2pt solid" width="100%">)";
        w << "<tr>" << R"(<td width="5%" align="center">)" << "NN" << "</td>" << R"(<td width="10%" align="center">)"
          << Markup{tx("title_generation")} << "</td>" << R"(<td width="85%" align="center">)"
          << Markup{tx("field_name")} << "</td>" << "</tr>";
        if (Status s = walk.Descendants(r, r); !s)
            return s;
        w << "</table>";
    }
    w << "</body></html>";
    return {};
}

} // namespace Gorvane::Pages
