// The built-in tree view: items with data, images and check boxes, expansion, the caret
// selection with TVN_SELCHANGING/TVN_SELCHANGED (also when the program selects), and hit
// testing of the parts of an item row.
#include "Internal.hpp"

#include <algorithm>
#include <map>

#include "ui/wnd.h"

namespace ui {
namespace detail {
namespace {

// Every row is 18 pixels high, and each depth level moves a row right by one indent.
constexpr int itemHeight = 18;
constexpr int indent = 19;

using Id = std::uintptr_t;

// state holds the TVIS flags, including the expanded and selected bits and the state image index
// in bits 12..15. parent is 0 for roots, and children are kept in display order.
struct TvNode {
    std::string text;
    LPARAM param = 0;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    Id parent = 0;
    std::vector<Id> children;
};

// Ids start at 1 and only grow, so 0 always means no item, and a deleted id is never reused.
// firstVisible is kept as an id rather than a row index, so the top item stays on top when rows
// above it appear or vanish.
struct TreeViewState : ControlState {
    std::map<Id, TvNode> nodes;
    std::vector<Id> roots;
    Id next = 1;
    Id selected = 0;
    Id firstVisible = 0;
    // left is clamped in paint to the content width beyond the view.
    int left = 0;   // pixels scrolled across
    HIMAGELIST normal = nullptr;
    HIMAGELIST stateList = nullptr;
};

// An item's handle is its id cast to HTREEITEM, and back.
Id idOf(HTREEITEM item) { return reinterpret_cast<Id>(item); }
HTREEITEM handleOf(Id id) { return reinterpret_cast<HTREEITEM>(id); }

TreeViewState* state(HWND h, WindowPtr* keep) {
    *keep = lookupOwn(h);
    return *keep ? dynamic_cast<TreeViewState*>((*keep)->control.get()) : nullptr;
}

// Returns null for an unknown id. Unlike nodes[id], it never inserts an entry.
TvNode* node(TreeViewState& s, Id id) {
    auto it = s.nodes.find(id);
    return it == s.nodes.end() ? nullptr : &it->second;
}

// Parent 0 selects the roots. The callers pass a parent that exists.
std::vector<Id>& siblingsOf(TreeViewState& s, Id parent) {
    return parent ? s.nodes[parent].children : s.roots;
}

bool expanded(const TvNode& n) { return (n.state & TVIS_EXPANDED) != 0; }

struct Row {
    Id id;
    int depth;
};

// Builds the rows in depth-first preorder and descends only into expanded items. A subtree under a
// collapsed ancestor gives no rows, whatever its own expanded flags say.
void flatten(TreeViewState& s, const std::vector<Id>& level, int depth, std::vector<Row>& out) {
    for (Id id : level) {
        out.push_back({id, depth});
        TvNode& n = s.nodes[id];
        if (expanded(n)) flatten(s, n.children, depth + 1, out);
    }
}

std::vector<Row> rowsOf(TreeViewState& s) {
    std::vector<Row> rows;
    flatten(s, s.roots, 0, rows);
    return rows;
}

// Returns 0 when firstVisible has no row, as when it is 0 or sits under a collapsed ancestor.
int firstRowIndex(const TreeViewState& s, const std::vector<Row>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == s.firstVisible) return static_cast<int>(i);
    return 0;
}

struct Layout {
    int button;   // left of the button area (one indent wide)
    int check;    // left of the check box, -1 when none
    int icon;     // left of the image, -1 when none
    int label;    // left of the label
};

// With TVS_LINESATROOT every level moves one indent right, so that roots get a button column.
// Without it a root's button column starts at -19, which counts as having no button. For example,
// depth 1 with TVS_LINESATROOT, a state image and an image list gives button 19, check 38, icon 54
// and label 74.
Layout layout(const TreeViewState& s, const WindowData& w, const TvNode& n, int depth) {
    Layout l;
    int level = depth + ((w.style & TVS_LINESATROOT) ? 1 : 0);
    int x = level * indent;
    l.button = x - indent;
    l.check = -1;
    l.icon = -1;
    if (n.state & TVIS_STATEIMAGEMASK) {
        l.check = x;
        x += 16;
    }
    if (s.normal) {
        l.icon = x;
        x += 18;
    }
    l.label = x + 2;
    return l;
}

// What the rows need: across, the widest row's label end; down, every row.
struct Extent {
    ScrollBars bars;
    int across = 0;
    int rows = 0;
};

// Every row is measured, not only those in view, so the horizontal extent stays stable while
// scrolling vertically. The vertical need handed to fitScrollBars is rows times itemHeight.
Extent extentOf(TreeViewState& s, const WindowData& w, const std::vector<Row>& rows) {
    DC measure;
    measure.selectFont(fontOf(w.handle));
    Extent e;
    for (const Row& row : rows) {
        const TvNode& n = s.nodes[row.id];
        e.across = std::max<int>(e.across, layout(s, w, n, row.depth).label + measure.getTextExtent(n.text).cx + 2);
    }
    e.rows = static_cast<int>(rows.size());
    e.bars = fitScrollBars(clientRectOf(w), 0, e.across, e.rows * itemHeight);
    return e;
}

// Counts only whole rows in the view, with at least 1; a 100-pixel view holds 5.
int pageOf(const Extent& e) { return std::max(1, static_cast<int>(e.bars.view.height()) / itemHeight); }

// The vertical axis is counted in rows, with the top row's index as the position. The horizontal
// axis is counted in pixels.
ScrollAxis verticalAxis(const TreeViewState& s, const std::vector<Row>& rows, const Extent& e) {
    return ScrollAxis{firstRowIndex(s, rows), pageOf(e), e.rows};
}

ScrollAxis horizontalAxis(const TreeViewState& s, const Extent& e) {
    return ScrollAxis{s.left, static_cast<int>(e.bars.view.width()), e.across};
}

// p is in client coordinates. A point outside the view, including the bar area, gives 0 with
// TVHT_NOWHERE. Adding left converts x to content coordinates, and dividing y by itemHeight picks
// the row counted from the top row.
Id hitTest(TreeViewState& s, const WindowData& w, POINT p, UINT* flags) {
    *flags = TVHT_NOWHERE;
    if (p.y < 0 || p.x < 0) return 0;
    auto rows = rowsOf(s);
    RECT view = extentOf(s, w, rows).bars.view;
    if (p.x >= view.right || p.y >= view.bottom) return 0;
    p.x += s.left;
    int index = firstRowIndex(s, rows) + p.y / itemHeight;
    if (index < 0 || index >= static_cast<int>(rows.size())) return 0;
    const Row& row = rows[static_cast<std::size_t>(index)];
    const TvNode& n = s.nodes[row.id];
    Layout l = layout(s, w, n, row.depth);
    SIZE text;
    {
        DC measure;
        measure.selectFont(fontOf(w.handle));
        text = measure.getTextExtent(n.text);
    }
    // The parts are tested left to right. The button column counts as a button only when the item
    // has children and the style has TVS_HASBUTTONS. The label's hit area extends 2 pixels left of
    // the text and 4 pixels right of it.
    if (p.x < l.button || (l.button < 0 && p.x < 0)) {
        *flags = TVHT_ONITEMINDENT;
    } else if (p.x < l.button + indent && l.button >= 0) {
        *flags = (!n.children.empty() && (w.style & TVS_HASBUTTONS)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    } else if (l.check >= 0 && p.x >= l.check && p.x < l.check + 16) {
        *flags = TVHT_ONITEMSTATEICON;
    } else if (l.icon >= 0 && p.x >= l.icon && p.x < l.icon + 18) {
        *flags = TVHT_ONITEMICON;
    } else if (p.x >= l.label - 2 && p.x < l.label + text.cx + 4) {
        *flags = TVHT_ONITEMLABEL;
    } else if (p.x >= l.label + text.cx + 4) {
        *flags = TVHT_ONITEMRIGHT;
    } else {
        *flags = TVHT_ONITEMINDENT;
    }
    return row.id;
}

// Fills only the handle, state and param for notifications; an unknown id adds none of these.
TVITEMA describe(TreeViewState& s, Id id) {
    TVITEMA item;
    if (TvNode* n = node(s, id)) {
        item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        item.hItem = handleOf(id);
        item.state = n->state;
        item.lParam = n->param;
    }
    return item;
}

// Expands the ancestors of an item (announcing each expansion) so that it has a row.
bool expandItem(HWND h, Id id, UINT code);

// Ancestors are gathered from the nearest up and expanded from the root down, each through
// expandItem so every expansion is announced. The state is fetched again each step because
// expansion handlers may change or destroy the tree, and an expansion that is vetoed leaves its
// subtree hidden.
void revealAncestors(HWND h, Id id) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return;
    std::vector<Id> chain;
    for (TvNode* n = node(*s, id); n && n->parent; n = node(*s, n->parent)) chain.push_back(n->parent);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        s = state(h, &w);
        if (!s) return;
        TvNode* n = node(*s, *it);
        if (n && !expanded(*n)) expandItem(h, *it, TVE_EXPAND);
    }
}

// Scrolls as little as needed. An item above the top row becomes the top row, and one below the
// page becomes the last row of the page: with first 0, page 5 and the item at row 7, the top
// becomes row 3.
void scrollTo(HWND h, Id id) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s || !node(*s, id)) return;
    auto rows = rowsOf(*s);
    int first = firstRowIndex(*s, rows);
    int page = pageOf(extentOf(*s, *w, rows));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[static_cast<std::size_t>(i)].id != id) continue;
        if (i < first) s->firstVisible = id;
        else if (i >= first + page) s->firstVisible = rows[static_cast<std::size_t>(i - page + 1)].id;
        break;
    }
    invalidateWindow(*w, nullptr, true);
}

// An id of 0 clears the selection, and selecting the current item returns true without notifying.
// A nonzero answer to TVN_SELCHANGING cancels and returns false. After the flags move, the item is
// revealed and scrolled to, and the state is fetched again before TVN_SELCHANGED is sent.
bool selectItem(HWND h, Id id, UINT action) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return false;
    if (id && !node(*s, id)) return false;
    if (id == s->selected) return true;
    NMTREEVIEWA nm;
    nm.action = action;
    nm.itemOld = describe(*s, s->selected);
    nm.itemNew = describe(*s, id);
    if (notifyParent(h, TVN_SELCHANGING, &nm.hdr)) return false;
    s = state(h, &w);
    if (!s || (id && !node(*s, id))) return false;
    if (TvNode* old = node(*s, s->selected)) old->state &= ~TVIS_SELECTED;
    Id previous = s->selected;
    s->selected = id;
    if (TvNode* now = node(*s, id)) now->state |= TVIS_SELECTED;
    invalidateWindow(*w, nullptr, true);
    if (id) {
        revealAncestors(h, id);
        scrollTo(h, id);
    }
    s = state(h, &w);
    if (!s) return true;
    NMTREEVIEWA done;
    done.action = action;
    done.itemOld = describe(*s, previous);
    // If the previous item was deleted while the change ran, its handle is still reported as
    // itemOld.
    if (previous && !node(*s, previous)) done.itemOld.hItem = handleOf(previous);
    done.itemNew = describe(*s, id);
    notifyParent(h, TVN_SELCHANGED, &done.hdr);
    return true;
}

// This is a strict test: an item is not its own descendant, and id 0 is no one's descendant.
bool isDescendant(TreeViewState& s, Id item, Id ancestor) {
    for (TvNode* n = node(s, item); n && n->parent; n = node(s, n->parent))
        if (n->parent == ancestor) return true;
    return false;
}

// An unknown item or one without children returns false, and an item already in the wanted state
// returns true silently. A nonzero answer to TVN_ITEMEXPANDING cancels. TVE_TOGGLE is decided from
// the current flag.
bool expandItem(HWND h, Id id, UINT code) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    TvNode* n = s ? node(*s, id) : nullptr;
    if (!n || n->children.empty()) return false;
    bool now = expanded(*n);
    bool want = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !now;
    if (want == now) return true;
    NMTREEVIEWA nm;
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew = describe(*s, id);
    if (notifyParent(h, TVN_ITEMEXPANDING, &nm.hdr)) return false;
    s = state(h, &w);
    n = s ? node(*s, id) : nullptr;
    if (!n) return false;
    if (want)
        n->state |= TVIS_EXPANDED;
    else
        n->state &= ~TVIS_EXPANDED;
    invalidateWindow(*w, nullptr, true);
    NMTREEVIEWA done;
    done.action = nm.action;
    done.itemNew = describe(*s, id);
    notifyParent(h, TVN_ITEMEXPANDED, &done.hdr);
    s = state(h, &w);
    // After a collapse, a selection hidden inside the subtree moves to the collapsed item, with
    // notifications, and a hidden top row becomes the collapsed item too.
    if (s && !want) {
        if (isDescendant(*s, s->selected, id)) selectItem(h, id, TVC_UNKNOWN);
        s = state(h, &w);
        if (s && isDescendant(*s, s->firstVisible, id)) s->firstVisible = id;
    }
    return true;
}

// Lists the item before its descendants, in preorder.
void collect(TreeViewState& s, Id id, std::vector<Id>& out) {
    out.push_back(id);
    if (TvNode* n = node(s, id))
        for (Id c : n->children) collect(s, c, out);
}

// TVI_ROOT or 0 deletes every item. For a single item, the replacement selection is the next
// sibling, else the previous sibling, else the parent.
bool deleteItem(HWND h, Id id) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return false;
    std::vector<Id> doomed;
    Id replacement = 0;
    bool all = id == idOf(TVI_ROOT) || id == 0;
    if (all) {
        for (Id r : s->roots) collect(*s, r, doomed);
    } else {
        TvNode* n = node(*s, id);
        if (!n) return false;
        collect(*s, id, doomed);
        auto& level = siblingsOf(*s, n->parent);
        auto at = std::find(level.begin(), level.end(), id);
        if (at + 1 != level.end())
            replacement = *(at + 1);
        else if (at != level.begin())
            replacement = *(at - 1);
        else
            replacement = n->parent;
    }
    // TVN_DELETEITEM goes out for each doomed item, parents first, while all of them still exist.
    // Items that a handler already removed are skipped.
    for (Id d : doomed) {
        s = state(h, &w);
        if (!s || !node(*s, d)) continue;
        NMTREEVIEWA nm;
        nm.itemOld = describe(*s, d);
        notifyParent(h, TVN_DELETEITEM, &nm.hdr);
    }
    s = state(h, &w);
    if (!s) return false;
    bool selectionGone = std::find(doomed.begin(), doomed.end(), s->selected) != doomed.end();
    if (all) {
        s->nodes.clear();
        s->roots.clear();
        s->selected = 0;
        s->firstVisible = 0;
    } else {
        // The item is looked up again because notification handlers may have removed it or its
        // parent's list.
        TvNode* n = node(*s, id);
        if (n) {
            auto& level = siblingsOf(*s, n->parent);
            level.erase(std::remove(level.begin(), level.end(), id), level.end());
        }
        for (Id d : doomed) s->nodes.erase(d);
        // If the top row went away, the first root becomes the top row, or 0 when no roots remain.
        if (std::find(doomed.begin(), doomed.end(), s->firstVisible) != doomed.end())
            s->firstVisible = s->roots.empty() ? 0 : s->roots.front();
        // A lost selection moves to the replacement through selectItem, so it is announced and can
        // be vetoed. Deleting everything clears the selection without notifying.
        if (selectionGone) {
            s->selected = 0;
            if (replacement && node(*s, replacement)) selectItem(h, replacement, TVC_UNKNOWN);
        }
    }
    if ((s = state(h, &w))) invalidateWindow(*w, nullptr, true);
    return true;
}

Id insertItem(HWND h, const TVINSERTSTRUCTA& in) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return 0;
    // TVI_ROOT and a null parent both mean top level. An unknown parent makes the insert fail with
    // 0.
    Id parent = (in.hParent == TVI_ROOT || !in.hParent) ? 0 : idOf(in.hParent);
    if (parent && !node(*s, parent)) return 0;
    TvNode n;
    n.parent = parent;
    const TVITEMA& item = in.item;
    if (item.mask & TVIF_TEXT) n.text = item.pszText ? item.pszText : "";
    if (item.mask & TVIF_PARAM) n.param = item.lParam;
    if (item.mask & TVIF_IMAGE) n.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) n.selectedImage = item.iSelectedImage;
    // TVIS_SELECTED is stripped because only selectItem may set it. Only the bits named in
    // stateMask are taken.
    if (item.mask & TVIF_STATE) n.state = item.state & item.stateMask & ~TVIS_SELECTED;
    // Under TVS_CHECKBOXES, an item without a state image gets image 1, drawn unchecked.
    if ((w->style & TVS_CHECKBOXES) && !(n.state & TVIS_STATEIMAGEMASK)) n.state |= INDEXTOSTATEIMAGEMASK(1);
    Id id = s->next++;
    auto& level = siblingsOf(*s, parent);
    auto at = level.end();
    // TVI_FIRST puts the item in front. For TVI_SORT, upper_bound compares case-insensitively and
    // places the item after equal texts, assuming the siblings are already sorted. A known sibling
    // handle inserts after it, and an unknown handle, TVI_LAST or null appends.
    if (in.hInsertAfter == TVI_FIRST) {
        at = level.begin();
    } else if (in.hInsertAfter == TVI_SORT) {
        at = std::upper_bound(level.begin(), level.end(), n.text, [s](const std::string& text, Id sibling) {
            return compareNoCase(text, s->nodes[sibling].text) < 0;
        });
    } else if (in.hInsertAfter && in.hInsertAfter != TVI_LAST) {
        auto found = std::find(level.begin(), level.end(), idOf(in.hInsertAfter));
        if (found != level.end()) at = found + 1;
    }
    level.insert(at, id);
    s->nodes[id] = std::move(n);
    // The first item inserted anywhere makes the first root the top row.
    if (!s->firstVisible) s->firstVisible = s->roots.front();
    invalidateWindow(*w, nullptr, true);
    return id;
}

// An unknown id gives 0 for every relation that needs it. TVGN_CHILD with 0 or TVI_ROOT gives the
// first root. The visible codes walk the flattened rows, so only items under expanded ancestors
// count.
Id nextItem(TreeViewState& s, Id id, UINT code) {
    TvNode* n = node(s, id);
    switch (code) {
    case TVGN_ROOT: return s.roots.empty() ? 0 : s.roots.front();
    case TVGN_CARET: return s.selected;
    case TVGN_FIRSTVISIBLE: return s.firstVisible;
    case TVGN_PARENT: return n ? n->parent : 0;
    case TVGN_CHILD:
        if (!id || id == idOf(TVI_ROOT)) return s.roots.empty() ? 0 : s.roots.front();
        return n && !n->children.empty() ? n->children.front() : 0;
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        if (!n) return 0;
        auto& level = siblingsOf(s, n->parent);
        auto at = std::find(level.begin(), level.end(), id);
        if (code == TVGN_NEXT) return (at == level.end() || at + 1 == level.end()) ? 0 : *(at + 1);
        return (at == level.begin() || at == level.end()) ? 0 : *(at - 1);
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE:
    case TVGN_LASTVISIBLE: {
        auto rows = rowsOf(s);
        if (rows.empty()) return 0;
        if (code == TVGN_LASTVISIBLE) return rows.back().id;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != id) continue;
            if (code == TVGN_NEXTVISIBLE) return i + 1 < rows.size() ? rows[i + 1].id : 0;
            return i > 0 ? rows[i - 1].id : 0;
        }
        return 0;
    }
    default: return 0;
    }
}

void scroll(HWND h, int bar, WORD request, int thumb);

// A click on a scroll bar is consumed. Arrows and track scroll, while the thumb and the corner do
// nothing. Otherwise a click on a button toggles the item, and a click on the label or icon
// selects it, as does the right part under TVS_FULLROWSELECT. NM_CLICK follows in every case.
void userClick(HWND h, POINT p, bool twice) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s || (w->style & WS_DISABLED)) return;
    {
        auto rows = rowsOf(*s);
        Extent e = extentOf(*s, *w, rows);
        int bar;
        WORD request;
        if (scrollBarHit(clientRectOf(*w), e.bars, horizontalAxis(*s, e), verticalAxis(*s, rows, e), p, &bar, &request)) {
            if (bar >= 0 && request != SB_THUMBPOSITION) scroll(h, bar, request, 0);
            return;
        }
    }
    UINT flags;
    Id hit = hitTest(*s, *w, p, &flags);
    bool onItem = (hit && (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) ||
                  (hit && flags == TVHT_ONITEMRIGHT && (w->style & TVS_FULLROWSELECT));
    if (hit && flags == TVHT_ONITEMBUTTON) expandItem(h, hit, TVE_TOGGLE);
    if (onItem) selectItem(h, hit, TVC_BYMOUSE);
    NMHDR click;
    notifyParent(h, NM_CLICK, &click);
    if (hit && flags == TVHT_ONITEMSTATEICON) {
        s = state(h, &w);
        TvNode* n = s ? node(*s, hit) : nullptr;
        if (n) {
            // The state image index sits in bits 12..15. Clicking the check box flips it between 2
            // (checked) and 1, with no notification beyond the NM_CLICK already sent.
            UINT image = (n->state & TVIS_STATEIMAGEMASK) >> 12;
            n->state = (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2);
            invalidateWindow(*w, nullptr, true);
        }
    }
    if (twice) {
        NMHDR dbl;
        // A zero answer to NM_DBLCLK on an item's label or icon toggles its expansion.
        LRESULT handled = notifyParent(h, NM_DBLCLK, &dbl);
        if (!handled && onItem) expandItem(h, hit, TVE_TOGGLE);
    }
}

// paint also clamps left, so content that shrinks pulls the horizontal scroll back.
void paint(HWND h, WindowData& w, TreeViewState& s) {
    PaintDC dc(h);
    RECT client = clientRectOf(w);
    auto rows = rowsOf(s);
    Extent extent = extentOf(s, w, rows);
    s.left = std::clamp(s.left, 0, std::max(0, extent.across - static_cast<int>(extent.bars.view.width())));
    // The rows are drawn shifted by what is scrolled across; the bars go over them at the end.
    RECT r{client.left, client.top, extent.bars.view.right + s.left, extent.bars.view.bottom};
    // Drawing is in content coordinates shifted by left, so the fill rectangle's right edge adds
    // left to cover the visible view.
    dc.setWindowOrg(s.left, 0);
    dc.fillSolidRect(r, GetSysColor(COLOR_WINDOW));
    dc.selectFont(fontOf(h));
    bool enabled = !(w.style & WS_DISABLED);
    int y = 0;
    // The rows start at the top row and stop at the bottom of the view.
    for (std::size_t i = static_cast<std::size_t>(firstRowIndex(s, rows)); i < rows.size() && y < r.bottom; ++i) {
        const TvNode& n = s.nodes[rows[i].id];
        Layout l = layout(s, w, n, rows[i].depth);
        if (!n.children.empty() && (w.style & TVS_HASBUTTONS) && l.button >= 0) {
            // The button is a 9-pixel box with a minus sign, and a vertical stroke turns it into a
            // plus while the item is collapsed.
            RECT box{l.button + 5, y + 4, l.button + 14, y + 13};
            dc.fillSolidRect(box, GetSysColor(COLOR_WINDOW));
            dc.frameRect(box, GetSysColor(COLOR_BTNSHADOW));
            dc.drawLine(box.left + 2, y + 8, box.right - 2, y + 8, GetSysColor(COLOR_WINDOWTEXT));
            if (!expanded(n)) dc.drawLine(box.left + 4, box.top + 2, box.left + 4, box.bottom - 2, GetSysColor(COLOR_WINDOWTEXT));
        }
        if (l.check >= 0) {
            UINT image = (n.state & TVIS_STATEIMAGEMASK) >> 12;
            drawCheckBox(dc, l.check + 1, y + 2, image == 2, enabled);
        }
        if (l.icon >= 0) {
            bool sel = (n.state & TVIS_SELECTED) != 0;
            ImageList::draw(s.normal, sel ? n.selectedImage : n.image, dc, l.icon, y + 1);
        }
        SIZE t = dc.getTextExtent(n.text);
        RECT label{l.label - 2, y, l.label + t.cx + 2, y + itemHeight};
        bool selected = (n.state & TVIS_SELECTED) != 0;
        // Only the label is highlighted. A disabled tree shows the selection only with
        // TVS_SHOWSELALWAYS, and then in the button face colour.
        bool showSelection = selected && (enabled || (w.style & TVS_SHOWSELALWAYS));
        if (showSelection) dc.fillSolidRect(label, enabled ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        COLORREF color = !enabled ? GetSysColor(COLOR_GRAYTEXT)
                         : showSelection ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : GetSysColor(COLOR_WINDOWTEXT);
        drawTextIn(dc, n.text, RECT{l.label, y, r.right, y + itemHeight}, color,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        y += itemHeight;
    }
    dc.setWindowOrg(0, 0);
    drawScrollBars(dc, client, extent.bars, horizontalAxis(s, extent), verticalAxis(s, rows, extent), enabled);
}

// What the tree shows, placed as paint places it: the item of each row wholly in view, in its
// row across the whole content (an item that does not fit the view shows only a part of it); a
// row partly below the view is where the tree scrolls on.
void shownTexts(TreeViewState& s, const WindowData& w, ShownTexts* out) {
    // Only whole rows are listed, and items with empty text are skipped. The description joins the
    // ancestors' texts with ">": item b under a gives item "a>b". Each rectangle spans the content
    // width, at least to the view's right edge, shifted by -left.
    const auto rows = rowsOf(s);
    const Extent extent = extentOf(s, w, rows);
    out->view = extent.bars.view;
    const int first = firstRowIndex(s, rows);
    const int last = std::min(static_cast<int>(rows.size()), first + pageOf(extent));
    const int across = std::max(extent.across, static_cast<int>(extent.bars.view.right) + s.left);
    for (int i = first; i < last; ++i) {
        const TvNode& n = s.nodes[rows[static_cast<std::size_t>(i)].id];
        if (n.text.empty()) continue;
        std::string path = n.text;
        for (Id up = n.parent; up; up = s.nodes[up].parent) path = s.nodes[up].text + ">" + path;
        const int y = (i - first) * itemHeight;
        out->texts.push_back({n.text, "item \"" + path + "\"", RECT{-s.left, y, across - s.left, y + itemHeight}});
    }
}

// Scrolls as WM_VSCROLL (rows) or WM_HSCROLL (pixels) asks.
void scroll(HWND h, int bar, WORD request, int thumb) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return;
    auto rows = rowsOf(*s);
    if (rows.empty()) return;
    Extent e = extentOf(*s, *w, rows);
    if (bar == SB_VERT) {
        int first = scrolledPosition(verticalAxis(*s, rows, e), request, thumb, 1);
        s->firstVisible = rows[static_cast<std::size_t>(first)].id;
    } else {
        s->left = scrolledPosition(horizontalAxis(*s, e), request, thumb, 16);
    }
    invalidateWindow(*w, nullptr, true);
}

// The arrow, page and Home/End keys move the selection among the rows shown (which brings it
// into view); Right expands an item or goes to its first child, Left collapses it or goes to
// its parent.
void keyDown(HWND h, int key) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s || (w->style & WS_DISABLED)) return;
    auto rows = rowsOf(*s);
    if (rows.empty()) return;
    int at = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == s->selected) at = static_cast<int>(i);
    int last = static_cast<int>(rows.size()) - 1;
    int page = std::max(1, pageOf(extentOf(*s, *w, rows)) - 1);
    Id target = 0;
    TvNode* n = at >= 0 ? node(*s, s->selected) : nullptr;
    switch (key) {
    case VK_UP: target = rows[static_cast<std::size_t>(std::max(0, at - 1))].id; break;
    case VK_DOWN: target = rows[static_cast<std::size_t>(std::min(last, at + 1))].id; break;
    case VK_PRIOR: target = rows[static_cast<std::size_t>(std::max(0, at - page))].id; break;
    case VK_NEXT: target = rows[static_cast<std::size_t>(std::clamp(at + page, 0, last))].id; break;
    case VK_HOME: target = rows.front().id; break;
    case VK_END: target = rows.back().id; break;
    case VK_RIGHT:
        if (!n || n->children.empty()) return;
        if (!expanded(*n)) {
            expandItem(h, s->selected, TVE_EXPAND);
            return;
        }
        target = n->children.front();
        break;
    case VK_LEFT:
        if (!n) return;
        if (expanded(*n) && !n->children.empty()) {
            expandItem(h, s->selected, TVE_COLLAPSE);
            return;
        }
        target = n->parent;
        break;
    default: return;
    }
    if (target) selectItem(h, target, TVC_BYKEYBOARD);
}

LRESULT treeProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w;
    TreeViewState* s = state(h, &w);
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    switch (m) {
    case TVM_INSERTITEMA: {
        auto* in = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
        // Returns the new item's handle, or 0 when the insert fails.
        return in ? reinterpret_cast<LRESULT>(handleOf(insertItem(h, *in))) : 0;
    }
    case TVM_DELETEITEM: return deleteItem(h, idOf(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_EXPAND: return expandItem(h, idOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam));
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->nodes.size());
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(handleOf(nextItem(*s, idOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam))));
    case TVM_SELECTITEM: {
        Id id = idOf(reinterpret_cast<HTREEITEM>(lParam));
        if (wParam == TVGN_CARET) return selectItem(h, id, TVC_UNKNOWN);
        // Makes the item the top row after revealing its ancestors, without touching the
        // selection.
        if (wParam == TVGN_FIRSTVISIBLE) {
            if (!node(*s, id)) return FALSE;
            revealAncestors(h, id);
            if ((s = state(h, &w))) {
                s->firstVisible = id;
                invalidateWindow(*w, nullptr, true);
            }
            return TRUE;
        }
        return FALSE;
    }
    case TVM_ENSUREVISIBLE: {
        Id id = idOf(reinterpret_cast<HTREEITEM>(lParam));
        if (!node(*s, id)) return FALSE;
        revealAncestors(h, id);
        scrollTo(h, id);
        return TRUE;
    }
    case TVM_GETITEMA: {
        auto* item = reinterpret_cast<TVITEMA*>(lParam);
        TvNode* n = item ? node(*s, idOf(item->hItem)) : nullptr;
        if (!n) return FALSE;
        if (item->mask & TVIF_TEXT) copyText(n->text, item->pszText, item->cchTextMax);
        if (item->mask & TVIF_PARAM) item->lParam = n->param;
        if (item->mask & TVIF_IMAGE) item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
        // The state is masked by stateMask, and cChildren is filled whatever the mask says.
        if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
        item->cChildren = n->children.empty() ? 0 : 1;
        return TRUE;
    }
    case TVM_SETITEMA: {
        auto* item = reinterpret_cast<const TVITEMA*>(lParam);
        TvNode* n = item ? node(*s, idOf(item->hItem)) : nullptr;
        if (!n) return FALSE;
        if (item->mask & TVIF_TEXT) n->text = item->pszText ? item->pszText : "";
        if (item->mask & TVIF_PARAM) n->param = item->lParam;
        if (item->mask & TVIF_IMAGE) n->image = item->iImage;
        if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
        if (item->mask & TVIF_STATE) {
            // The selected bit cannot be changed here; only the bits in stateMask are replaced.
            UINT mask = item->stateMask & ~TVIS_SELECTED;
            n->state = (n->state & ~mask) | (item->state & mask);
        }
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    }
    // The handle comes in wParam and the mask of wanted state bits in lParam.
    case TVM_GETITEMSTATE: {
        TvNode* n = node(*s, idOf(reinterpret_cast<HTREEITEM>(wParam)));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info) return 0;
        info->hItem = handleOf(hitTest(*s, *w, info->pt, &info->flags));
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect) return FALSE;
        // The item handle is read from the start of the caller's RECT buffer. A nonzero wParam
        // gives the label rectangle, and zero gives the full row up to the view's right edge. A
        // row above the top gives FALSE.
        Id id = idOf(*reinterpret_cast<HTREEITEM*>(rect));
        auto rows = rowsOf(*s);
        int first = firstRowIndex(*s, rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != id) continue;
            int y = (static_cast<int>(i) - first) * itemHeight;
            if (y < 0) return FALSE;
            const TvNode& n = s->nodes[id];
            Layout l = layout(*s, *w, n, rows[i].depth);
            DC measure;
            measure.selectFont(fontOf(h));
            int cx = measure.getTextExtent(n.text).cx;
            *rect = wParam ? RECT{l.label - 2 - s->left, y, l.label + cx + 2 - s->left, y + itemHeight}
                           : RECT{0, y, extentOf(*s, *w, rows).bars.view.right, y + itemHeight};
            return TRUE;
        }
        return FALSE;
    }
    case TVM_SETIMAGELIST: {
        // TVSIL_STATE fills the state slot, and any other wParam replaces the normal list. The old
        // list is returned.
        HIMAGELIST* slot = wParam == TVSIL_STATE ? &s->stateList : &s->normal;
        HIMAGELIST old = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        invalidateWindow(*w, nullptr, true);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s->stateList : s->normal);
    case WM_STYLECHANGED: {
        auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // Turning TVS_CHECKBOXES on gives every item without a state image the unchecked image.
        if (change && (change->styleNew & TVS_CHECKBOXES) && !(change->styleOld & TVS_CHECKBOXES)) {
            for (auto& [id, n] : s->nodes)
                if (!(n.state & TVIS_STATEIMAGEMASK)) n.state |= INDEXTOSTATEIMAGEMASK(1);
        }
        invalidateWindow(*w, nullptr, true);
        return 0;
    }
    // Returns a client point on the label, or the middle of the check box for PART_CHECKBOX, and
    // only for a row wholly in view whose point falls inside the view. Otherwise it returns -1.
    case UIM_ITEMPOINT: {
        Id id = idOf(reinterpret_cast<HTREEITEM>(wParam));
        auto rows = rowsOf(*s);
        int first = firstRowIndex(*s, rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != id) continue;
            int y = (static_cast<int>(i) - first) * itemHeight;
            RECT view = extentOf(*s, *w, rows).bars.view;
            if (y < 0 || y + itemHeight > view.bottom) return -1;
            Layout l = layout(*s, *w, s->nodes[id], rows[i].depth);
            int x = l.label + 2;
            if (lParam == PART_CHECKBOX) {
                if (l.check < 0) return -1;
                x = l.check + 7;
            }
            x -= s->left;
            if (x < 0 || x >= view.right) return -1;
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y + itemHeight / 2)));
        }
        return -1;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The low word of wParam is the request, and the high word is the thumb position.
        scroll(h, m == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(static_cast<std::uintptr_t>(wParam)),
               HIWORD(static_cast<std::uintptr_t>(wParam)));
        return 0;
    case WM_KEYDOWN: keyDown(h, static_cast<int>(wParam)); return 0;
    case UIM_SCROLLINFO: {
        auto rows = rowsOf(*s);
        Extent e = extentOf(*s, *w, rows);
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        return wParam == SB_VERT ? answerScrollInfo(verticalAxis(*s, rows, e), e.bars.vertical, info)
                                 : answerScrollInfo(horizontalAxis(*s, e), e.bars.horizontal, info);
    }
    case UIM_CLICK:
    case UIM_DBLCLK:
        // lParam packs the client point, and UIM_DBLCLK marks a double click.
        userClick(h, POINT{GET_X_LPARAM(static_cast<std::uintptr_t>(lParam)), GET_Y_LPARAM(static_cast<std::uintptr_t>(lParam))},
                  m == UIM_DBLCLK);
        return 0;
    case UIM_SHOWNTEXTS:
        if (!lParam) return FALSE;
        shownTexts(*s, *w, reinterpret_cast<ShownTexts*>(lParam));
        return TRUE;
    case WM_PAINT: paint(h, *w, *s); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

} // namespace

void registerTreeViewClass() {
    WindowClass c;
    c.name = "SysTreeView32";
    c.proc = treeProc;
    c.background = GetSysColor(COLOR_WINDOW);
    // makeState gives each new tree window its own empty TreeViewState.
    c.makeState = [] { return std::make_unique<TreeViewState>(); };
    registerClass(std::move(c));
}

} // namespace detail
} // namespace ui
