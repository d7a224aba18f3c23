#include "core/maps/breedingmap.h"

#include "core/maps/placetext.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/text/textutil.h"

#include <QHash>

#include <vector>

namespace Gorvane::Maps {

namespace {

// Walks the register from parents to children and collects the marks. The register is read
// once up front: each animal's breeder's address, and the children of each name as father and
// as mother, in register order.
class BreedingWalk
{
public:
    explicit BreedingWalk(const TAnimalRegister &reg) : m_reg(reg)
    {
        const int n = reg.count();
        m_places.resize(size_t(n));
        m_walked.assign(size_t(n), false);
        m_marked.assign(size_t(n), false);
        for (int row = 0; row < n; ++row) {
            m_places[size_t(row)] = readPlaceText(reg.FieldOf(row, Field::PLB).toString());
            m_childrenAsFather[reg.FieldOf(row, Field::FAT).toString()].append(row);
            m_childrenAsMother[reg.FieldOf(row, Field::MOT).toString()].append(row);
        }
    }

    // The walk from animal A: its own mark, then for every child in register order the mark of
    // the child's other parent (once for a run of children with the same mate) and the walk
    // from the child. An animal is walked and marked once however many lines lead to it, so
    // an animal on the current path (its own ancestor, through wrong data) is never walked
    // again either. Walking it again along every other line would place the very same marks
    // once more: on a register bred along many lines, hundreds of thousands of them for ten
    // thousand animals, growing much faster than the register.
    void walk(int a)
    {
        struct Frame
        {
            int row;
            const QList<int> *children;
            bool asFather;
            qsizetype next = 0;
            int previousMate = -1;
        };
        std::vector<Frame> path;
        auto enter = [&](int row) {
            addMark(row);
            m_walked[size_t(row)] = true;
            const QStringView sex = m_reg.FieldOf(row, Field::SEX);
            const QString name = m_reg.FieldOf(row, Field::NAM).toString();
            const QList<int> *children = nullptr;
            bool asFather = false;
            // Animals of neither sex get their own mark, but their children are not followed;
            // nor are those of an animal without a name, which would be every founder's parent.
            if (!Text::IsBlank(name) && (sex == QLatin1String(SexMale) || sex == QLatin1String(SexFemale))) {
                asFather = sex == QLatin1String(SexMale);
                const QHash<QString, QList<int>> &byParent = asFather ? m_childrenAsFather : m_childrenAsMother;
                const auto found = byParent.constFind(name);
                if (found != byParent.constEnd())
                    children = &found.value();
            }
            path.push_back(Frame{row, children, asFather});
        };

        if (m_walked[size_t(a)])
            return;
        enter(a);
        while (!path.empty()) {
            Frame &frame = path.back();
            if (!frame.children || frame.next >= frame.children->size()) {
                path.pop_back();
                continue;
            }
            const int child = frame.children->at(frame.next++);
            const int mate = m_reg.FindAnimal(m_reg.FieldOf(child, frame.asFather ? Field::MOT : Field::FAT));
            if (mate >= 0 && mate != frame.previousMate) {
                addMark(mate);
                frame.previousMate = mate;
            }
            if (!m_walked[size_t(child)])
                enter(child); // FRAME is not used after this: the vector may have moved
        }
    }

    QList<BreedingMark> marks;

private:
    void addMark(int row)
    {
        const PlaceText &place = m_places[size_t(row)];
        if (place.hasPosition && !m_marked[size_t(row)]) {
            m_marked[size_t(row)] = true;
            marks.append(BreedingMark{place.position(), m_reg.FieldOf(row, Field::NAM).toString(),
                                      shapeForSex(m_reg.FieldOf(row, Field::SEX))});
        }
    }

    const TAnimalRegister &m_reg;
    std::vector<PlaceText> m_places;
    std::vector<bool> m_walked;
    std::vector<bool> m_marked;
    QHash<QString, QList<int>> m_childrenAsFather;
    QHash<QString, QList<int>> m_childrenAsMother;
};

} // namespace

MarkShape shapeForSex(QStringView sex)
{
    if (sex == QLatin1String(SexMale))
        return MarkShape::Square;
    if (sex == QLatin1String(SexFemale))
        return MarkShape::Triangle;
    return MarkShape::Circle;
}

QList<BreedingMark> breedingMarksAll(const TAnimalRegister &reg, ProgressSink &progress)
{
    const int n = reg.count();
    ProgressScope scope(progress, tx("task_growing"), n);
    BreedingWalk walk(reg);
    for (int row = 0; row < n; ++row) {
        scope.step(row + 1);
        if (Text::IsBlank(reg.FieldOf(row, Field::FAT)) && Text::IsBlank(reg.FieldOf(row, Field::MOT)))
            walk.walk(row);
    }
    return walk.marks;
}

QList<BreedingMark> breedingMarksFrom(const TAnimalRegister &reg, int row, ProgressSink &progress)
{
    ProgressScope scope(progress, tx("task_growing"), reg.count());
    if (!reg.isValidRow(row))
        return {};
    BreedingWalk walk(reg);
    walk.walk(row);
    return walk.marks;
}

std::optional<GeoPoint> meanPosition(const QList<BreedingMark> &marks)
{
    if (marks.isEmpty())
        return std::nullopt;
    GeoPoint sum;
    for (const BreedingMark &mark : marks) {
        sum.latitude += mark.position.latitude;
        sum.longitude += mark.position.longitude;
    }
    return GeoPoint{sum.longitude / double(marks.size()), sum.latitude / double(marks.size())};
}

} // namespace Gorvane::Maps
