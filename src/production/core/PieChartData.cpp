/*
 * Prepares the data of a pie chart. LoadItems() reads a leading number and a label from each text,
 * and sorts the items largest first. Slices() turns the values into angles in radians, running
 * counterclockwise from the positive x axis. The label helpers place label boxes and test them
 * against those slices. Negative values stay as items but take no angle, and LeftOutTexts() lists
 * them instead.
 */
#include "production/core/PieChartData.h"

#include "store/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PieChart {

TStringListWithDouble LoadItems(const QStringList& texts, const QList<QVariant>& objects)
{
    TStringListWithDouble items;
    items.reserve(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // For example, ' 12.5 Setup ' reads the value 12.5 and keeps the trimmed text. A text
        // whose first word is no number is dropped, and objects stay matched by the text's index,
        // not the item's.
        const QString text = texts[i].trimmed();
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const auto value = DecimalText::parse(space < 0 ? text : text.left(space));
        if (!value)
            continue;
        items.push_back({text, {i < objects.size() ? objects[i] : QVariant(), *value}});
    }
    // Items are sorted largest first; the sort is stable, so equal values keep their input order.
    std::stable_sort(items.begin(), items.end(),
                     [](const PieChartItem& a, const PieChartItem& b) { return a.data.value > b.data.value; });
    return items;
}

QString LabelOf(const PieChartItem& item)
{
    const qsizetype space = item.text.indexOf(QLatin1Char(' '));
    // A text that is only a number has no label.
    return space < 0 ? QString() : item.text.mid(space + 1).trimmed();
}

double DrawnTotal(const TStringListWithDouble& items)
{
    double total = 0;
    // Only positive values count: negatives take no share and zeros add nothing.
    for (const PieChartItem& i : items)
        if (i.data.value > 0)
            total += i.data.value;
    return total;
}

QPoint PointAt(const QPoint& c, double angle, double distance)
{
    // y is subtracted because screen y grows downward. Angle 0 at distance 100 gives the point 100
    // to the right of c.
    return {c.x() + int(std::nearbyint(distance * std::cos(angle))), c.y() - int(std::nearbyint(distance * std::sin(angle)))};
}

std::vector<Slice> Slices(const TStringListWithDouble& items, const QPoint& c)
{
    std::vector<Slice> slices;
    const double total = DrawnTotal(items);
    // With nothing positive to draw there are no slices at all, not even for negative items.
    if (total <= 0)
        return slices;
    double a = 0;
    int colour = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        Slice s;
        s.item = int(i);
        s.start = a;
        const double value = items[i].data.value;
        // A negative item gets a slice marked negative at the current angle, and the angle does
        // not advance.
        if (value < 0) {
            s.negative = true;
            slices.push_back(s);
            continue;
        }
        // Values 3 and 1 give sweeps of 3pi/2 and pi/2, with the second slice starting at 3pi/2.
        s.sweep = 2 * std::numbers::pi * value / total;
        // A slice whose ends round to one point at radius 1000, and whose sweep is at most
        // HiddenSliceSweep, takes no colour; the next slice gets the colour it would have had.
        const bool samePoint = PointAt(c, a, 1000) == PointAt(c, a + s.sweep, 1000);
        if (!(samePoint && s.sweep <= HiddenSliceSweep)) {
            s.colour = colour;
            colour = (colour + 1) % ColourCount;
        }
        s.labelled = s.sweep > LabelMinimumSweep && !LabelOf(items[i]).isEmpty();
        a += s.sweep;
        slices.push_back(s);
    }
    return slices;
}

QPoint LabelTopLeft(const QPoint& c, int r, double m, int w2, int h2)
{
    const QPoint p = PointAt(c, m, r);
    double farthest = 0;
    for (const int dx : {-w2, w2})
        for (const int dy : {-h2, h2})
            farthest = std::max(farthest, std::hypot(double(p.x() + dx - c.x()), double(p.y() + dy - c.y())));
    // With r at 100 and the farthest corner 120 from c, in is 80: the box centre is pulled inward
    // by as much as that corner stuck out.
    const double d = std::nearbyint(farthest);
    const double in = 2.0 * r - d;
    return {c.x() + int(std::nearbyint(in * std::cos(m))) - w2, c.y() - int(std::nearbyint(in * std::sin(m))) - h2};
}

bool LabelInsideSlice(const QPoint& c, int r, const Slice& slice, const QRect& box, double tolerance)
{
    const bool whole = slice.sweep >= 2 * std::numbers::pi - 1e-9;
    for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double dx = corner.x() - c.x();
        const double dy = c.y() - corner.y(); // y up
        const double distance = std::hypot(dx, dy);
        if (distance > r + tolerance)
            return false;
        // A corner inside the radius is inside a whole-circle slice at any angle, and so is a
        // corner within tolerance of the centre.
        if (whole || distance <= tolerance)
            continue;
        // The angle past either edge, as a distance from that edge.
        const double m = slice.middle();
        double a = std::atan2(dy, dx);
        // This brings the corner's angle within pi of the slice middle, so it compares with start
        // and start + sweep without a wrap at 2pi.
        while (a <= m - std::numbers::pi)
            a += 2 * std::numbers::pi;
        while (a > m + std::numbers::pi)
            a -= 2 * std::numbers::pi;
        const double beyond = std::max(slice.start - a, a - slice.start - slice.sweep);
        // A corner a quarter turn or more past an edge is outside. A corner less far past must
        // stay within tolerance of the edge line.
        if (beyond > 0 && (beyond >= std::numbers::pi / 2 || distance * std::sin(beyond) > tolerance))
            return false;
    }
    return true;
}

QStringList LeftOutTexts(const TStringListWithDouble& items)
{
    QStringList texts;
    for (const PieChartItem& i : items)
        if (i.data.value < 0)
            texts << i.text;
    return texts;
}

} // namespace PieChart
