// The private messages between the class pages and their views (values above WM_USER). A view
// addresses its page as the window three parents up: view, splitter, frame, page.
#pragma once
#include "ui/types.h"

namespace pageMessages {

// A class list's row changed: wParam the row, lParam the list's window (sent).
inline constexpr ui::UINT classChanged = ui::WM_USER + 1;
// A member's check box was toggled: wParam the tree item, lParam 1 when it is now checked
// (posted, so that the page sees the box after the change).
inline constexpr ui::UINT memberToggled = ui::WM_USER + 2;
// The member tree's selection moved: wParam the item, lParam the view object (posted).
inline constexpr ui::UINT memberSelected = ui::WM_USER + 3;
// The page became the visible tab of the member filter page (sent).
inline constexpr ui::UINT pageShown = ui::WM_USER + 4;

// The window three parents up from a view.
inline ui::HWND pageOf(ui::HWND view) { return ui::GetParent(ui::GetParent(ui::GetParent(view))); }

} // namespace pageMessages
