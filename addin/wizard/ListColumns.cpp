// Column widths of the wizard's report lists.
#include "ListColumns.hpp"

using namespace ui;

void FitListColumns(const ListView& list, int columns) {
    if (!list.hwnd() || columns <= 0) return;
    for (int column = 0; column + 1 < columns; ++column) list.setColumnWidth(column, LVSCW_AUTOSIZE);
    list.setColumnWidth(columns - 1, LVSCW_AUTOSIZE_USEHEADER);
}
