// A text a static control shows whole: words too wide for it (long paths and names) are
// shortened in their middle, "..." in place of what was left out, until the text's lines fit
// the control's height; every other word stays as it was.
#pragma once
#include <string>

#include "ui/wnd.h"

// The text as the control can show it in its font, width and height: the text itself when it
// fits. A word keeps at least its first and last character, and a quarter of a line.
std::string FitTextToControl(const ui::Wnd& control, const std::string& text);
