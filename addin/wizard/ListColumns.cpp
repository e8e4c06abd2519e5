// Column widths of the wizard's report lists.
#include "ListColumns.hpp"

#include <algorithm>
#include <vector>

#include "ui/gdi.h"
#include "ui/window.h"

using namespace ui;

namespace {

// What the list's header cell puts around a column's title.
constexpr int titleMargins = 14;

struct PathColumn {
    int index;
    int widest;   // the width that shows every path whole
    int least;    // the width that shows the title whole
};

// The columns of paths, each with the width it has now and the one its title needs.
std::vector<PathColumn> pathColumns(const ListView& list, int columns) {
    std::vector<PathColumn> paths;
    DC measure;
    bool measuring = false;
    for (int column = 0; column < columns; ++column) {
        char title[256] = {};
        LVCOLUMNA c;
        c.mask = LVCF_FMT | LVCF_TEXT;
        c.pszText = title;
        c.cchTextMax = sizeof title;
        if (!list.sendMessage(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)) ||
            !(c.fmt & LVCFMT_PATH_ELLIPSIS))
            continue;
        if (!measuring) {
            measure.createCompatibleDC(nullptr);
            measure.selectFont(list.getFont() ? list.getFont() : defaultGuiFont());
            measuring = true;
        }
        const int widest = list.getColumnWidth(column);
        paths.push_back({column, widest, std::min(widest, static_cast<int>(measure.getTextExtent(title).cx) + titleMargins)});
    }
    return paths;
}

// The width the list shows across, and whether its columns run past it.
int viewWidth(const ListView& list, bool* overflows) {
    SCROLLINFO across;
    across.fMask = SIF_PAGE | SIF_RANGE;
    *overflows = GetScrollInfo(list.hwnd(), SB_HORZ, &across) != FALSE;
    return static_cast<int>(across.nPage);
}

// Narrows the path columns, the widest first, until the columns take room at most, none below
// its title's width: each gets the same width but a column that needs less, which keeps its own.
void shareRoom(const ListView& list, const std::vector<PathColumn>& paths, int room) {
    int least = 0;
    for (const PathColumn& p : paths) least += p.least;
    const auto widthAt = [](const PathColumn& p, int level) { return std::clamp(level, p.least, p.widest); };
    const auto totalAt = [&](int level) {
        int total = 0;
        for (const PathColumn& p : paths) total += widthAt(p, level);
        return total;
    };
    // The highest level whose widths fit the room (the least widths when none does).
    int low = 0, high = 0;
    for (const PathColumn& p : paths) high = std::max(high, p.widest);
    while (least <= room && low < high) {
        const int level = low + (high - low + 1) / 2;
        if (totalAt(level) <= room) low = level;
        else high = level - 1;
    }
    // What the level leaves over (less than a pixel a column) goes to the last columns that can
    // take it, so that the last one ends at the list's edge.
    int spare = least <= room ? room - totalAt(low) : 0;
    std::vector<int> widths;
    for (const PathColumn& p : paths) widths.push_back(widthAt(p, low));
    for (std::size_t i = paths.size(); i-- > 0 && spare > 0;)
        if (widths[i] < paths[i].widest) {
            ++widths[i];
            --spare;
        }
    for (std::size_t i = 0; i < paths.size(); ++i) list.setColumnWidth(paths[i].index, widths[i]);
}

} // namespace

void FitListColumns(const ListView& list, int columns) {
    if (!list.hwnd() || columns <= 0) return;
    for (int column = 0; column + 1 < columns; ++column) list.setColumnWidth(column, LVSCW_AUTOSIZE);
    list.setColumnWidth(columns - 1, LVSCW_AUTOSIZE_USEHEADER);

    // Columns of paths (LVCFMT_PATH_ELLIPSIS) that run past the list's edge give up the width
    // it lacks: a long path then loses its middle, its last part kept, as the list draws it,
    // instead of being cut at the edge. What fits stays as it is.
    bool overflows = false;
    int view = viewWidth(list, &overflows);
    if (!overflows) return;
    const std::vector<PathColumn> paths = pathColumns(list, columns);
    if (paths.empty()) return;
    int others = 0;
    for (int column = 0; column < columns; ++column)
        if (std::none_of(paths.begin(), paths.end(), [&](const PathColumn& p) { return p.index == column; }))
            others += list.getColumnWidth(column);
    // Without the horizontal bar the rows may no longer need the vertical one: the view grows
    // once, and the columns take that too.
    for (int round = 0; round < 2; ++round) {
        shareRoom(list, paths, view - others);
        const int grown = viewWidth(list, &overflows);
        if (grown == view) break;
        view = grown;
    }
}
