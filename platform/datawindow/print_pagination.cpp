#include "platform/datawindow/print_pagination.h"

#include <QHash>

#include <algorithm>

namespace dw {

namespace {

// Points per unit of the definition, by DataWindow.Units: 0 window units,
// 1 pixels (at 96 dpi), 2 thousandths of an inch, 3 thousandths of a centimetre.
std::pair<double, double> pointsPerUnit(int units)
{
    switch (units) {
    case 1: return {0.75, 0.75};
    case 2: return {0.072, 0.072};
    case 3: return {72.0 / 2540.0, 72.0 / 2540.0};
    default: return {72.0 * 7.0 / 3072.0, 72.0 / 384.0};
    }
}

int bandHeight(const Definition &d, const QString &name)
{
    const Band *b = d.band(name);
    return b ? std::max(0, b->props.intValue(QStringLiteral("height"))) : 0;
}

// True when row b starts a new group of the level against row a before it.
bool breaksBetween(const Definition &d, const DataSet &data, const Group &g, DataSet::RowId a, DataSet::RowId b)
{
    for (const QString &name : g.columns) {
        const int c = d.findColumn(name);
        if (c > 0 && data.column(c).compare(a, b) != 0)
            return true;
    }
    return false;
}

// A band waiting to be placed, and whether it must begin a new page.
struct Flowing
{
    PrintedBand band;
    bool newPage = false;
};

std::vector<Flowing> flowOf(const Definition &d, const DataSet &data)
{
    QHash<QString, int> heights;
    const auto heightOf = [&](const QString &band) {
        auto it = heights.find(band);
        if (it == heights.end())
            it = heights.insert(band, bandHeight(d, band));
        return *it;
    };
    std::vector<Flowing> flow;
    const auto add = [&](const QString &band, long row, int height, bool newPage) {
        if (height > 0 || newPage)
            flow.push_back(Flowing{PrintedBand{band, row, 0, height}, newPage});
    };
    for (const RowBand &b : rowBands(d, data))
        add(b.band, b.row, heightOf(b.band), b.newPage);
    add(QStringLiteral("summary"), data.rowCount(Buffer::Primary), bandHeight(d, QStringLiteral("summary")), false);
    return flow;
}

} // namespace

std::vector<RowBand> rowBands(const Definition &d, const DataSet &data)
{
    std::vector<Group> groups = d.groups;
    std::sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.level < b.level; });
    // Named once: a band list can run to a few hundred thousand entries.
    QStringList headers, trailers;
    for (const Group &g : groups) {
        headers << QStringLiteral("header.%1").arg(g.level);
        trailers << QStringLiteral("trailer.%1").arg(g.level);
    }
    const QString detail = QStringLiteral("detail");
    const std::vector<DataSet::RowId> &rows = data.rows(Buffer::Primary);
    const long n = long(rows.size());
    std::vector<RowBand> bands;
    bands.reserve(size_t(n) + (groups.empty() ? 0 : 16));
    for (long r = 1; r <= n; ++r) {
        const DataSet::RowId id = rows[size_t(r - 1)];
        // A break in an outer group breaks every group inside it.
        bool broken = r == 1;
        for (size_t i = 0; i < groups.size(); ++i) {
            broken = broken || breaksBetween(d, data, groups[i], rows[size_t(r - 2)], id);
            if (broken)
                bands.push_back(RowBand{headers[qsizetype(i)], r,
                                        r > 1 && groups[i].props.boolValue(QStringLiteral("newpage"))});
        }
        bands.push_back(RowBand{detail, r, false});
        // The outermost group ending here ends every group inside it.
        size_t ending = groups.size();
        for (size_t i = 0; i < groups.size(); ++i) {
            if (r == n || breaksBetween(d, data, groups[i], id, rows[size_t(r)])) {
                ending = i;
                break;
            }
        }
        for (size_t i = groups.size(); i-- > ending;)
            bands.push_back(RowBand{trailers[qsizetype(i)], r, false});
    }
    return bands;
}

QPageSize PageSetup::paperOf(int code)
{
    // The codes are the desktop's paper numbers, which Qt knows by the same
    // numbers; 0 (the printer's own paper) and an unknown code print on A4.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

PageSetup PageSetup::of(const Definition &d)
{
    PageSetup s;
    const PropertyMap &p = d.props;
    const auto [ux, uy] = pointsPerUnit(p.intValue(QStringLiteral("units"), 0));
    s.unitX = ux;
    s.unitY = uy;
    s.paper = paperOf(p.intValue(QStringLiteral("print.paper.size"), 0));
    s.orientation = p.intValue(QStringLiteral("print.orientation"), 0) == 1 ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait;
    // Unset margins are the runtime's defaults, which are window units whatever
    // the definition's units; set ones are in the definition's units.
    const auto [wx, wy] = pointsPerUnit(0);
    const auto margin = [&](const char *side, int fallback, double unit, double windowUnit) {
        const QString path = QStringLiteral("print.margin.") + QLatin1String(side);
        if (!p.contains(path))
            return fallback * windowUnit;
        return std::max(0, p.intValue(path, fallback)) * unit;
    };
    s.margins = QMarginsF(margin("left", 110, ux, wx), margin("top", 96, uy, wy),
                          margin("right", 110, ux, wx), margin("bottom", 96, uy, wy));
    const int scale = p.intValue(QStringLiteral("print.scale"), 100);
    s.scale = scale > 0 ? scale / 100.0 : 1.0;
    s.columns = std::clamp(p.intValue(QStringLiteral("print.columns"), 1), 1, 100);
    s.columnWidth = std::max(0, p.intValue(QStringLiteral("print.columns.width"), 0)) * ux;
    return s;
}

QSizeF PageSetup::paperPoints() const
{
    const QSizeF size = paper.size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double PageSetup::contentWidth() const
{
    const double points = paperPoints().width() - margins.left() - margins.right();
    return std::max(0.0, points / scale / unitX);
}

double PageSetup::contentHeight() const
{
    const double points = paperPoints().height() - margins.top() - margins.bottom();
    return std::max(0.0, points / scale / unitY);
}

long PageMap::page(long row) const
{
    if (row < 1 || row > long(pageOfRow.size()))
        return pages.empty() ? 0 : 1;
    return pageOfRow[size_t(row - 1)];
}

std::pair<long, long> PageMap::rowsOf(long page) const
{
    if (page < 1 || page > pageCount())
        return {1, 0};
    const PrintedPage &p = pages[size_t(page - 1)];
    return p.firstRow > 0 ? std::pair{p.firstRow, p.lastRow} : std::pair{1L, 0L};
}

PageMap PageMap::of(const Definition &d, const DataSet &data)
{
    PageMap map;
    map.setup = PageSetup::of(d);
    map.headerHeight = bandHeight(d, QStringLiteral("header"));
    map.footerHeight = bandHeight(d, QStringLiteral("footer"));
    map.pageOfRow.assign(size_t(data.rowCount(Buffer::Primary)), 0);
    const int room = int(map.setup.contentHeight()) - map.headerHeight - map.footerHeight;

    map.pages.push_back(PrintedPage{});
    map.pages.back().columns.emplace_back();
    int used = 0;
    const auto nextColumn = [&](bool newPage) {
        PrintedPage &page = map.pages.back();
        if (newPage || int(page.columns.size()) >= map.setup.columns) {
            map.pages.push_back(PrintedPage{});
        }
        map.pages.back().columns.emplace_back();
        used = 0;
    };
    for (Flowing &item : flowOf(d, data)) {
        const bool empty = map.pages.back().columns.back().empty();
        if (item.newPage && !(empty && map.pages.back().columns.size() == 1))
            nextColumn(true);
        // A band taller than the room left goes to the next column; one taller
        // than a whole column prints alone, cut at the bottom, rather than never.
        else if (used + item.band.height > room && !empty)
            nextColumn(false);
        if (item.band.height == 0)
            continue;
        item.band.top = used;
        used += item.band.height;
        PrintedPage &page = map.pages.back();
        page.columns.back().push_back(item.band);
        if (item.band.band == QLatin1String("detail")) {
            const long row = item.band.row;
            map.pageOfRow[size_t(row - 1)] = map.pageCount();
            if (page.firstRow == 0)
                page.firstRow = row;
            page.lastRow = row;
        }
    }
    return map;
}

} // namespace dw
