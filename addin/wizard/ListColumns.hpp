// Column widths of the wizard's report lists: each column as wide as its title and its texts, so
// that no text is cut with "..." while there is room, and the last column also taking what the
// list has left beside the others, so that no empty column and no scroll bar shows where
// nothing runs past the list's edge.
#pragma once
#include "ui/wnd.h"

void FitListColumns(const ui::ListView& list, int columns);
