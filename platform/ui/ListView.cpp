// The built-in list view: report rows with columns, check boxes, small images, selection,
// sorting, and the notifications a parent relies on. Every change of an item's state, text,
// image or data is announced with LVN_ITEMCHANGING and LVN_ITEMCHANGED, whether the user or
// the program made it (an inserted item with a state, such as its check box, included).
#include "Internal.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace detail {
namespace {

constexpr int rowHeight = 17;
constexpr int headerRowHeight = 19;

struct LvItem {
    std::vector<std::string> texts{std::string()};
    // The first text in lower case: a sorted list compares these, each made once.
    std::string key;
    int image = 0;
    UINT state = 0;
    LPARAM param = 0;
};
// The rows in their order, as a tree that counts the rows below each node (a treap, balanced by
// random priorities), so that a row is inserted, removed or reached by its index in logarithmic
// time: a sorted list filled in no particular order (an archive's entries) stays n log n
// instead of moving half the rows on every insert. Each node also counts the selected and the
// focused rows below it, so that a click finds the few rows it changes without walking them
// all; a row's selection and focus therefore change only through setState.
class RowList {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t size() const { return sizeOf(root); }
    bool empty() const { return !root; }

    // The number of rows whose state has `flag` (LVIS_SELECTED or LVIS_FOCUSED).
    std::size_t countWith(UINT flag) const { return marked(root.get(), flag); }

    // The index of the first row at or after `from` whose state has `flag`; `none` when none.
    std::size_t nextWith(std::size_t from, UINT flag) const { return firstFrom(root.get(), from, flag, 0); }

    // Sets the state of the row at index, keeping the counts above it true.
    void setState(std::size_t index, UINT state) {
        std::vector<Node*> path;
        Node* node = root.get();
        for (;;) {
            path.push_back(node);
            const std::size_t before = sizeOf(node->left);
            if (index < before) {
                node = node->left.get();
            } else if (index == before) {
                break;
            } else {
                index -= before + 1;
                node = node->right.get();
            }
        }
        node->item->state = state;
        for (auto it = path.rbegin(); it != path.rend(); ++it) update(**it);
    }

    const std::unique_ptr<LvItem>& operator[](std::size_t index) const {
        const Node* node = root.get();
        for (;;) {
            const std::size_t before = sizeOf(node->left);
            if (index < before) {
                node = node->left.get();
            } else if (index == before) {
                return node->item;
            } else {
                index -= before + 1;
                node = node->right.get();
            }
        }
    }

    void insert(std::size_t at, std::unique_ptr<LvItem> item) {
        auto node = std::make_unique<Node>();
        node->item = std::move(item);
        node->priority = nextPriority();
        update(*node);
        std::unique_ptr<Node> before, after;
        split(std::move(root), at, before, after);
        root = merge(merge(std::move(before), std::move(node)), std::move(after));
    }

    void erase(std::size_t at) {
        std::unique_ptr<Node> before, rest, removed;
        split(std::move(root), at, before, rest);
        split(std::move(rest), 1, removed, rest);
        root = merge(std::move(before), std::move(rest));
    }

    void clear() { root.reset(); }

    // The index of the first row whose key comes after key in the order of `before` (the end
    // when none): where a row goes after the rows that sort equal to it.
    template <class Before>
    std::size_t upperBound(const std::string& key, Before before) const {
        std::size_t index = 0, found = size();
        for (const Node* node = root.get(); node;) {
            if (before(key, node->item->key)) {
                found = index + sizeOf(node->left);
                node = node->left.get();
            } else {
                index += sizeOf(node->left) + 1;
                node = node->right.get();
            }
        }
        return found;
    }

    // The first row at or after `from` that `matches`, or -1.
    template <class F>
    int findFrom(std::size_t from, F matches) const {
        // Down to the row at `from`, keeping the rows after it on the way to visit next.
        std::vector<const Node*> path;
        std::size_t base = 0;
        for (const Node* node = root.get(); node;) {
            const std::size_t at = base + sizeOf(node->left);
            if (from <= at) {
                path.push_back(node);
                node = node->left.get();
            } else {
                base = at + 1;
                node = node->right.get();
            }
        }
        for (std::size_t index = from; !path.empty(); ++index) {
            const Node* node = path.back();
            path.pop_back();
            if (matches(*node->item)) return static_cast<int>(index);
            for (const Node* next = node->right.get(); next; next = next->left.get()) path.push_back(next);
        }
        return -1;
    }

    // Every row in order.
    template <class F>
    void forEach(F f) const {
        std::vector<const Node*> path;
        for (const Node* node = root.get(); node || !path.empty();) {
            if (node) {
                path.push_back(node);
                node = node->left.get();
                continue;
            }
            node = path.back();
            path.pop_back();
            f(*node->item);
            node = node->right.get();
        }
    }

private:
    struct Node {
        std::unique_ptr<LvItem> item;
        std::unique_ptr<Node> left, right;
        std::uint32_t priority = 0;
        std::size_t size = 1;
        std::size_t selected = 0; // rows below (this one included) with LVIS_SELECTED
        std::size_t focused = 0;  // and with LVIS_FOCUSED
    };

    static std::size_t sizeOf(const std::unique_ptr<Node>& node) { return node ? node->size : 0; }
    static std::size_t marked(const Node* node, UINT flag) {
        return !node ? 0 : flag == LVIS_SELECTED ? node->selected : node->focused;
    }
    static void update(Node& node) {
        node.size = 1 + sizeOf(node.left) + sizeOf(node.right);
        node.selected = ((node.item->state & LVIS_SELECTED) ? 1 : 0) + marked(node.left.get(), LVIS_SELECTED) +
                        marked(node.right.get(), LVIS_SELECTED);
        node.focused = ((node.item->state & LVIS_FOCUSED) ? 1 : 0) + marked(node.left.get(), LVIS_FOCUSED) +
                       marked(node.right.get(), LVIS_FOCUSED);
    }

    // Below node, whose first row has index `base`: the first row at or after `from` with `flag`.
    // Only subtrees that hold such a row are entered, so this is a walk down the tree.
    static std::size_t firstFrom(const Node* node, std::size_t from, UINT flag, std::size_t base) {
        while (node && marked(node, flag) != 0) {
            const std::size_t here = base + sizeOf(node->left);
            if (from < here) {
                const std::size_t left = firstFrom(node->left.get(), from, flag, base);
                if (left != none) return left;
            }
            if (from <= here && (node->item->state & flag)) return here;
            base = here + 1;
            node = node->right.get();
        }
        return none;
    }

    // The first `count` rows of tree go to `first`, the others to `rest`.
    static void split(std::unique_ptr<Node> tree, std::size_t count, std::unique_ptr<Node>& first,
                      std::unique_ptr<Node>& rest) {
        if (!tree) {
            first.reset();
            rest.reset();
            return;
        }
        const std::size_t before = sizeOf(tree->left);
        if (before < count) {
            split(std::move(tree->right), count - before - 1, tree->right, rest);
            update(*tree);
            first = std::move(tree);
        } else {
            split(std::move(tree->left), count, first, tree->left);
            update(*tree);
            rest = std::move(tree);
        }
    }

    // The rows of a, then those of b.
    static std::unique_ptr<Node> merge(std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        if (!a) return b;
        if (!b) return a;
        if (a->priority > b->priority) {
            a->right = merge(std::move(a->right), std::move(b));
            update(*a);
            return a;
        }
        b->left = merge(std::move(a), std::move(b->left));
        update(*b);
        return b;
    }

    // A fixed sequence (xorshift): the same inserts give the same tree, run after run.
    std::uint32_t nextPriority() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    }

    std::unique_ptr<Node> root;
    std::uint32_t seed = 2463534242u;
};

struct LvColumn {
    std::string text;
    int width = 60;
    int format = LVCFMT_LEFT;
};
struct ListViewState : ControlState {
    std::vector<LvColumn> columns;
    RowList items;
    DWORD ex = 0;
    HIMAGELIST small = nullptr;
    HIMAGELIST normal = nullptr;
    HIMAGELIST stateList = nullptr;
    int top = 0;
    int left = 0;   // pixels scrolled across
    int mark = -1;
    COLORREF background = CLR_DEFAULT;
};

bool checkboxes(const ListViewState& s) { return (s.ex & LVS_EX_CHECKBOXES) != 0; }

int headerHeight(const WindowData& w) {
    return ((w.style & LVS_TYPEMASK) == LVS_REPORT && !(w.style & LVS_NOCOLUMNHEADER)) ? headerRowHeight : 0;
}

int count(const ListViewState& s) { return static_cast<int>(s.items.size()); }

// Byte-wise order of lower-cased texts is the order compareNoCase gives.
std::string lowerKey(const std::string& text) {
    std::string key = text;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Left edge of the label in column 0.
int labelLeft(const ListViewState& s) {
    int x = 2;
    if (checkboxes(s)) x += 16;
    if (s.small) x += 16 + 2;
    return x;
}

int columnLeft(const ListViewState& s, int column) {
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(s.columns.size()); ++i)
        x += s.columns[static_cast<std::size_t>(i)].width;
    return x;
}

int totalWidth(const ListViewState& s, const WindowData& w) {
    int x = columnLeft(s, static_cast<int>(s.columns.size()));
    return std::max<int>(x, clientRectOf(w).right);
}

int rowTop(const ListViewState& s, const WindowData& w, int row) {
    return headerHeight(w) + (row - s.top) * rowHeight;
}

// The bars the rows and columns need: down, every row; across, the columns' widths.
ScrollBars barsOf(const ListViewState& s, const WindowData& w) {
    int across = columnLeft(s, static_cast<int>(s.columns.size()));
    return fitScrollBars(clientRectOf(w), headerHeight(w), across, count(s) * rowHeight);
}

// Rows wholly shown between the header and the bottom (or the horizontal bar).
int visibleRows(const ListViewState& s, const WindowData& w) {
    return std::max(1, (static_cast<int>(barsOf(s, w).view.bottom) - headerHeight(w)) / rowHeight);
}

ScrollAxis verticalAxis(const ListViewState& s, const WindowData& w) {
    return ScrollAxis{s.top, visibleRows(s, w), count(s)};
}

ScrollAxis horizontalAxis(const ListViewState& s, const WindowData& w) {
    return ScrollAxis{s.left, barsOf(s, w).view.width(), columnLeft(s, static_cast<int>(s.columns.size()))};
}

// Keeps the first row and the offset across within the content, as the list grows and shrinks.
void clampScroll(ListViewState& s, const WindowData& w) {
    s.top = std::clamp(s.top, 0, std::max(0, count(s) - visibleRows(s, w)));
    ScrollAxis across = horizontalAxis(s, w);
    s.left = std::clamp(s.left, 0, std::max(0, across.total - across.page));
}

const std::string& textOf(const LvItem& item, int sub) {
    static const std::string empty;
    return sub >= 0 && sub < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(sub)] : empty;
}

void setText(LvItem& item, int sub, const std::string& text) {
    if (sub < 0) return;
    if (static_cast<int>(item.texts.size()) <= sub) item.texts.resize(static_cast<std::size_t>(sub) + 1);
    item.texts[static_cast<std::size_t>(sub)] = text;
}

int hitTest(const ListViewState& s, const WindowData& w, POINT p, UINT* flags, int* sub) {
    *flags = LVHT_NOWHERE;
    *sub = 0;
    int header = headerHeight(w);
    RECT view = barsOf(s, w).view;
    if (p.y < header || p.x < 0 || p.x >= view.right || p.y >= view.bottom) return -1;
    p.x += s.left;
    int row = s.top + (p.y - header) / rowHeight;
    if (row < 0 || row >= count(s)) return -1;
    int column = 0;
    int x = 0;
    int columns = std::max<int>(1, static_cast<int>(s.columns.size()));
    for (; column < columns; ++column) {
        int width = s.columns.empty() ? totalWidth(s, w) : s.columns[static_cast<std::size_t>(column)].width;
        if (p.x < x + width) break;
        x += width;
    }
    if (column >= columns) return -1;
    *sub = column;
    if (column == 0) {
        int left = 2;
        if (checkboxes(s)) {
            if (p.x >= left && p.x < left + 16) {
                *flags = LVHT_ONITEMSTATEICON;
                return row;
            }
            left += 16;
        }
        if (s.small) {
            if (p.x >= left && p.x < left + 18) {
                *flags = LVHT_ONITEMICON;
                return row;
            }
        }
        *flags = LVHT_ONITEMLABEL;
        return row;
    }
    if (s.ex & LVS_EX_FULLROWSELECT) {
        *flags = LVHT_ONITEMLABEL;
        return row;
    }
    return -1;
}

// Changes one item as LVITEMA asks (subitem 0), announcing it; false when vetoed or gone.
bool changeItem(HWND h, int index, const LVITEMA& want);


bool applyState(HWND h, int index, UINT state, UINT mask) {
    LVITEMA item;
    item.mask = LVIF_STATE;
    item.state = state;
    item.stateMask = mask;
    return changeItem(h, index, item);
}

ListViewState* state(HWND h, WindowPtr* keep) {
    *keep = lookupOwn(h);
    return *keep ? dynamic_cast<ListViewState*>((*keep)->control.get()) : nullptr;
}

// The first row at or after `from` whose state has any of `flags` (LVIS_SELECTED,
// LVIS_FOCUSED), or -1.
int nextMarked(const ListViewState& s, int from, UINT flags) {
    std::size_t found = RowList::none;
    for (UINT flag : {LVIS_SELECTED, LVIS_FOCUSED})
        if (flags & flag) found = std::min(found, s.items.nextWith(static_cast<std::size_t>(std::max(from, 0)), flag));
    return found == RowList::none ? -1 : static_cast<int>(found);
}

// Takes the bits of `clear` (LVIS_SELECTED, LVIS_FOCUSED) that they have from every row but
// `keep` that has any of `flags`, in the rows' order, announcing each change; rows are looked up
// afresh after each, as the parent may change the list when told. False when the parent vetoed
// a change.
bool clearMarks(HWND h, int keep, UINT flags, UINT clear) {
    WindowPtr w;
    bool ok = true;
    for (int i = 0;; ++i) {
        ListViewState* s = state(h, &w);
        if (!s || (i = nextMarked(*s, i, flags)) < 0) return ok;
        if (i == keep) continue;
        ok = applyState(h, i, 0, s->items[static_cast<std::size_t>(i)]->state & clear) && ok;
    }
}

bool clearMarks(HWND h, int keep, UINT flags) { return clearMarks(h, keep, flags, flags); }

bool changeItem(HWND h, int index, const LVITEMA& want) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s || index < 0 || index >= count(*s)) return false;
    LvItem& it = *s->items[static_cast<std::size_t>(index)];
    UINT oldState = it.state;
    UINT newState = (want.mask & LVIF_STATE) ? ((it.state & ~want.stateMask) | (want.state & want.stateMask))
                                             : it.state;
    UINT changed = 0;
    std::string newText = it.texts[0];
    if (newState != it.state) changed |= LVIF_STATE;
    if ((want.mask & LVIF_TEXT)) {
        newText = want.pszText ? want.pszText : "";
        if (newText != it.texts[0]) changed |= LVIF_TEXT;
    }
    if ((want.mask & LVIF_IMAGE) && want.iImage != it.image) changed |= LVIF_IMAGE;
    if ((want.mask & LVIF_PARAM) && want.lParam != it.param) changed |= LVIF_PARAM;
    if (!changed) return true;
    bool selecting = (newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED);
    bool focusing = (newState & LVIS_FOCUSED) && !(oldState & LVIS_FOCUSED);
    if (selecting || focusing) {
        // Another row gives up its selection (single selection) and focus in one change.
        bool single = (w->style & LVS_SINGLESEL) != 0;
        clearMarks(h, index, ((selecting && single) ? LVIS_SELECTED : 0) | (focusing ? LVIS_FOCUSED : 0));
        s = state(h, &w);
        if (!s) return false;
    }
    if (index >= count(*s)) return false;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.uNewState = newState;
    nm.uOldState = s->items[static_cast<std::size_t>(index)]->state;
    nm.uChanged = changed;
    nm.lParam = s->items[static_cast<std::size_t>(index)]->param;
    if (notifyParent(h, LVN_ITEMCHANGING, &nm.hdr)) return false;
    s = state(h, &w);
    if (!s || index >= count(*s)) return false;
    LvItem& target = *s->items[static_cast<std::size_t>(index)];
    oldState = target.state;
    s->items.setState(static_cast<std::size_t>(index), newState);
    if (target.texts[0] != newText) target.key = lowerKey(newText);
    target.texts[0] = newText;
    if (want.mask & LVIF_IMAGE) target.image = want.iImage;
    if (want.mask & LVIF_PARAM) target.param = want.lParam;
    if (selecting) s->mark = index;
    invalidateWindow(*w, nullptr, true);
    NMLISTVIEW done;
    done.iItem = index;
    done.uNewState = newState;
    done.uOldState = oldState;
    done.uChanged = changed;
    done.lParam = target.param;
    notifyParent(h, LVN_ITEMCHANGED, &done.hdr);
    return true;
}

// A row's band, when it changed: the rows in view repaint it; a row out of view needs nothing.
void invalidateRow(const ListViewState& s, WindowData& w, int row) {
    const RECT view = barsOf(s, w).view;
    const int top = rowTop(s, w, row);
    if (row < s.top || top >= view.bottom) return;
    const RECT band{view.left, top, view.right, std::min<LONG>(top + rowHeight, view.bottom)};
    invalidateWindow(w, &band, true);
}

int insertItem(HWND h, const LVITEMA& in) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s || in.iSubItem != 0) return -1;
    LvItem item;
    if (in.mask & LVIF_TEXT) item.texts[0] = in.pszText ? in.pszText : "";
    if (in.mask & LVIF_IMAGE) item.image = in.iImage;
    if (in.mask & LVIF_PARAM) item.param = in.lParam;
    UINT wanted = (in.mask & LVIF_STATE) ? (in.state & in.stateMask) : 0;
    item.state = wanted & ~(LVIS_SELECTED | LVIS_FOCUSED);
    if (checkboxes(*s) && !(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
    int n = count(*s);
    int at = std::clamp(in.iItem, 0, n);
    item.key = lowerKey(item.texts[0]);
    if (w->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        // After the rows that sort equal, as the list keeps the order they came in.
        const std::size_t place =
            (w->style & LVS_SORTASCENDING)
                ? s->items.upperBound(item.key, [](const std::string& key, const std::string& row) { return key < row; })
                : s->items.upperBound(item.key, [](const std::string& key, const std::string& row) { return key > row; });
        at = static_cast<int>(place);
    }
    const LPARAM param = item.param;
    const UINT initialState = item.state;
    // A list wholly to be repainted already (filled without a paint between) need not look.
    const bool wholly = w->invalid && w->update == clientRectOf(*w);
    const ScrollBars before = wholly ? ScrollBars{} : barsOf(*s, *w);
    s->items.insert(static_cast<std::size_t>(at), std::make_unique<LvItem>(std::move(item)));
    if (s->mark >= at) ++s->mark;
    // A row added below the rows in view changes nothing in view but the vertical bar's thumb
    // (while the bars keep their places): a list filled row by row repaints its bar alone.
    const ScrollBars after = wholly ? ScrollBars{} : barsOf(*s, *w);
    if (!wholly && after.vertical && before.vertical && before.horizontal == after.horizontal &&
        before.view == after.view && rowTop(*s, *w, at) >= after.view.bottom) {
        const RECT bar = scrollBarRect(clientRectOf(*w), after, SB_VERT);
        invalidateWindow(*w, &bar, true);
    } else {
        invalidateWindow(*w, nullptr, true);
    }
    NMLISTVIEW inserted;
    inserted.iItem = at;
    inserted.lParam = param;
    notifyParent(h, LVN_INSERTITEM, &inserted.hdr);
    if (initialState) {
        NMLISTVIEW changed;
        changed.iItem = at;
        changed.uNewState = initialState;
        changed.uChanged = LVIF_STATE;
        changed.lParam = param;
        notifyParent(h, LVN_ITEMCHANGED, &changed.hdr);
    }
    if (wanted & (LVIS_SELECTED | LVIS_FOCUSED)) applyState(h, at, wanted, LVIS_SELECTED | LVIS_FOCUSED);
    return at;
}

bool deleteItem(HWND h, int index) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s || index < 0 || index >= count(*s)) return false;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.lParam = s->items[static_cast<std::size_t>(index)]->param;
    notifyParent(h, LVN_DELETEITEM, &nm.hdr);
    s = state(h, &w);
    if (!s || index >= count(*s)) return false;
    s->items.erase(static_cast<std::size_t>(index));
    if (s->mark == index) s->mark = -1;
    else if (s->mark > index) --s->mark;
    clampScroll(*s, *w);
    invalidateWindow(*w, nullptr, true);
    return true;
}

bool deleteAll(HWND h) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s) return false;
    NMLISTVIEW all;
    all.iItem = -1;
    if (!notifyParent(h, LVN_DELETEALLITEMS, &all.hdr)) {
        s = state(h, &w);
        for (int i = 0; s && i < count(*s); ++i) {
            NMLISTVIEW nm;
            nm.iItem = i;
            nm.lParam = s->items[static_cast<std::size_t>(i)]->param;
            notifyParent(h, LVN_DELETEITEM, &nm.hdr);
            s = state(h, &w);
        }
    }
    s = state(h, &w);
    if (!s) return false;
    s->items.clear();
    s->mark = -1;
    s->top = 0;
    s->left = 0;
    invalidateWindow(*w, nullptr, true);
    return true;
}

// Scrolls as WM_VSCROLL (rows) or WM_HSCROLL (pixels) asks.
void scroll(HWND h, int bar, WORD request, int thumb) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s) return;
    if (bar == SB_VERT)
        s->top = scrolledPosition(verticalAxis(*s, *w), request, thumb, 1);
    else
        s->left = scrolledPosition(horizontalAxis(*s, *w), request, thumb, 16);
    invalidateWindow(*w, nullptr, true);
}

void ensureVisible(ListViewState& s, WindowData& w, int index) {
    int rows = visibleRows(s, w);
    if (index < s.top) s.top = index;
    else if (index >= s.top + rows) s.top = index - rows + 1;
    invalidateWindow(w, nullptr, true);
}

// The arrow, page and Home/End keys move the selection (and the focus) to another row and
// bring it into view; Left and Right scroll across.
void keyDown(HWND h, int key) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s || (w->style & WS_DISABLED)) return;
    if (key == VK_LEFT || key == VK_RIGHT) {
        scroll(h, SB_HORZ, key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
        return;
    }
    int n = count(*s);
    if (n == 0) return;
    int focus = nextMarked(*s, 0, LVIS_FOCUSED);
    if (focus < 0) focus = s->mark;
    int page = std::max(1, visibleRows(*s, *w) - 1);
    int row = focus;
    switch (key) {
    case VK_UP: row = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: row = focus + 1; break;
    case VK_PRIOR: row = focus < 0 ? 0 : focus - page; break;
    case VK_NEXT: row = focus < 0 ? page : focus + page; break;
    case VK_HOME: row = 0; break;
    case VK_END: row = n - 1; break;
    default: return;
    }
    row = std::clamp(row, 0, n - 1);
    clearMarks(h, row, LVIS_SELECTED | LVIS_FOCUSED);
    applyState(h, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if ((s = state(h, &w)) && row < count(*s)) {
        s->mark = row;
        ensureVisible(*s, *w, row);
    }
}

void userClick(HWND h, POINT p, bool control, bool twice) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s || (w->style & WS_DISABLED)) return;
    int bar;
    WORD request;
    if (scrollBarHit(clientRectOf(*w), barsOf(*s, *w), horizontalAxis(*s, *w), verticalAxis(*s, *w), p, &bar, &request)) {
        if (bar >= 0 && request != SB_THUMBPOSITION) scroll(h, bar, request, 0);
        return;
    }
    UINT flags;
    int sub;
    int row = hitTest(*s, *w, p, &flags, &sub);
    bool onCheck = row >= 0 && flags == LVHT_ONITEMSTATEICON && checkboxes(*s);
    if (!onCheck) {
        bool multi = !(w->style & LVS_SINGLESEL);
        if (row >= 0) {
            if (multi && control) {
                UINT now = s->items[static_cast<std::size_t>(row)]->state & LVIS_SELECTED;
                applyState(h, row, (now ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            } else {
                // The others lose the selection first, then the row gains it.
                clearMarks(h, row, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
                applyState(h, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            }
        } else if (!control) {
            clearMarks(h, -1, LVIS_SELECTED);
        }
    }
    NMITEMACTIVATE click;
    click.iItem = row;
    click.iSubItem = sub;
    click.ptAction = p;
    click.uKeyFlags = control ? LVKF_CONTROL : 0;
    notifyParent(h, NM_CLICK, &click.hdr);
    if (onCheck) {
        s = state(h, &w);
        if (s && row < count(*s)) {
            UINT image = (s->items[static_cast<std::size_t>(row)]->state & LVIS_STATEIMAGEMASK) >> 12;
            applyState(h, row, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
        }
    }
    if (twice) {
        NMITEMACTIVATE dbl;
        dbl.iItem = row;
        dbl.iSubItem = sub;
        dbl.ptAction = p;
        notifyParent(h, NM_DBLCLK, &dbl.hdr);
    }
}

// The width that shows a column's texts whole (as the rows draw them: column 0 after its
// images, the others 6 pixels in, 2 kept at the right) and its title; with `fill`, the last
// column also takes whatever the list has left beside the columns before it.
int fittedWidth(HWND h, const ListViewState& s, const WindowData& w, int column, bool fill) {
    DC dc;
    dc.createCompatibleDC(nullptr);
    dc.selectFont(fontOf(h));
    const int lead = column == 0 ? labelLeft(s) : 6;
    int width = dc.getTextExtent(s.columns[static_cast<std::size_t>(column)].text).cx + 6 + 4 + 4;
    std::vector<const std::string*> texts;
    texts.reserve(static_cast<std::size_t>(count(s)));
    s.items.forEach([&](const LvItem& item) { texts.push_back(&textOf(item, column)); });
    if (!texts.empty()) width = std::max<int>(width, lead + dc.getWidestText(texts) + 2 + 4);
    if (fill && column + 1 == static_cast<int>(s.columns.size())) {
        // The rows' height decides whether a vertical bar takes some of the width.
        const int view = fitScrollBars(clientRectOf(w), headerHeight(w), 0, count(s) * rowHeight).view.width();
        width = std::max(width, view - columnLeft(s, column));
    }
    return width;
}

void paint(HWND h, WindowData& w, ListViewState& s) {
    PaintDC dc(h);
    clampScroll(s, w);
    RECT client = clientRectOf(w);
    ScrollBars bars = barsOf(s, w);
    if (bars.vertical) {
        // Only the vertical bar to paint (rows were added out of view): the bar covers its
        // whole rectangle, so nothing under it needs drawing.
        const RECT paintBox = dc.getClipBox();
        const RECT bar = scrollBarRect(client, bars, SB_VERT);
        if (paintBox.left >= bar.left && paintBox.top >= bar.top && paintBox.right <= bar.right &&
            paintBox.bottom <= bar.bottom) {
            drawScrollBars(dc, client, bars, horizontalAxis(s, w), verticalAxis(s, w), !(w.style & WS_DISABLED));
            return;
        }
    }
    // Everything is drawn shifted by what is scrolled across; the bars go over it at the end.
    RECT r{client.left, client.top, bars.view.right + s.left, bars.view.bottom};
    dc.setWindowOrg(s.left, 0);
    COLORREF background = s.background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.background;
    dc.fillSolidRect(r, background);
    dc.selectFont(fontOf(h));
    bool enabled = !(w.style & WS_DISABLED);
    int header = headerHeight(w);
    bool report = (w.style & LVS_TYPEMASK) == LVS_REPORT;
    int columns = std::max<int>(1, static_cast<int>(s.columns.size()));
    auto widthOf = [&](int c) { return s.columns.empty() ? static_cast<int>(r.right) : s.columns[static_cast<std::size_t>(c)].width; };
    if (header) {
        int x = 0;
        for (int c = 0; c < static_cast<int>(s.columns.size()); ++c) {
            RECT cell{x, 0, x + widthOf(c), header};
            dc.fillSolidRect(cell, GetSysColor(COLOR_BTNFACE));
            drawRaisedEdge(dc, cell);
            drawTextIn(dc, s.columns[static_cast<std::size_t>(c)].text, RECT{cell.left + 6, 0, cell.right - 4, header},
                       GetSysColor(COLOR_BTNTEXT), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            x += widthOf(c);
        }
        if (x < r.right) {
            RECT rest{x, 0, r.right, header};
            dc.fillSolidRect(rest, GetSysColor(COLOR_BTNFACE));
            drawRaisedEdge(dc, rest);
        }
    }
    int full = totalWidth(s, w);
    // Rows outside what is being painted keep what they show.
    const RECT paintBox = dc.getClipBox();
    for (int row = s.top; row < count(s); ++row) {
        int y = rowTop(s, w, row);
        if (y >= r.bottom || y >= paintBox.bottom) break;
        if (y + rowHeight <= paintBox.top) continue;
        const LvItem& item = *s.items[static_cast<std::size_t>(row)];
        bool selected = (item.state & LVIS_SELECTED) != 0;
        int left = labelLeft(s);
        RECT band{0, y, (s.ex & LVS_EX_FULLROWSELECT) || !report ? full : widthOf(0), y + rowHeight};
        if (selected) {
            RECT mark = band;
            if (!(s.ex & LVS_EX_FULLROWSELECT)) mark.left = left - 2;
            dc.fillSolidRect(mark, enabled ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        }
        if (checkboxes(s)) {
            UINT image = (item.state & LVIS_STATEIMAGEMASK) >> 12;
            if (image) drawCheckBox(dc, 3, y + 2, image == 2, enabled);
        }
        if (s.small) ImageList::draw(s.small, item.image, dc, left - 18, y);
        COLORREF text = !enabled ? GetSysColor(COLOR_GRAYTEXT)
                        : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : GetSysColor(COLOR_WINDOWTEXT);
        int x = 0;
        for (int c = 0; c < columns && x < r.right; ++c) {
            int from = c == 0 ? left : x + 6;
            RECT cell{from, y, x + widthOf(c) - 2, y + rowHeight};
            // A column scrolled out of view to the left shows nothing of its text.
            if (cell.right > s.left) {
                COLORREF color = (c == 0 || (s.ex & LVS_EX_FULLROWSELECT)) ? text : GetSysColor(COLOR_WINDOWTEXT);
                const bool paths = static_cast<std::size_t>(c) < s.columns.size() &&
                                   (s.columns[static_cast<std::size_t>(c)].format & LVCFMT_PATH_ELLIPSIS);
                drawTextIn(dc, paths ? fittedPath(dc, textOf(item, c), cell.width()) : fitted(dc, textOf(item, c), cell.width()),
                           cell, color, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            }
            x += widthOf(c);
            if (!report) break;
        }
        if (s.ex & LVS_EX_GRIDLINES)
            dc.drawLine(0, y + rowHeight - 1, full, y + rowHeight - 1, RGB(192, 192, 192));
    }
    if ((s.ex & LVS_EX_GRIDLINES) && report) {
        int x = 0;
        for (int c = 0; c < static_cast<int>(s.columns.size()); ++c) {
            x += widthOf(c);
            dc.drawLine(x - 1, header, x - 1, r.bottom, RGB(192, 192, 192));
        }
    }
    dc.setWindowOrg(0, 0);
    drawScrollBars(dc, client, bars, horizontalAxis(s, w), verticalAxis(s, w), enabled);
}

// What the list shows, placed as paint places it: each column's title in its header, and each
// cell of the rows wholly in view, in every column (one past the view's edge too, which shows
// nothing of it); a row partly below the view is where the list scrolls on.
void shownTexts(const ListViewState& s, const WindowData& w, ShownTexts* out) {
    const ScrollBars bars = barsOf(s, w);
    out->view = bars.view;
    const int header = headerHeight(w);
    const bool report = (w.style & LVS_TYPEMASK) == LVS_REPORT;
    const int columns = std::max<int>(1, static_cast<int>(s.columns.size()));
    auto widthOf = [&](int c) {
        return s.columns.empty() ? static_cast<int>(bars.view.right) + s.left : s.columns[static_cast<std::size_t>(c)].width;
    };
    auto add = [&](const std::string& text, std::string where, int x, int y, int width, int height) {
        if (!text.empty())
            out->texts.push_back({text, std::move(where), RECT{x - s.left, y, x + width - s.left, y + height}});
    };
    if (header)
        for (int c = 0, x = 0; c < static_cast<int>(s.columns.size()); x += widthOf(c), ++c)
            add(s.columns[static_cast<std::size_t>(c)].text, "the header of column " + std::to_string(c), x, 0, widthOf(c),
                header);
    const int last = std::min(count(s), s.top + visibleRows(s, w));
    for (int row = s.top; row < last; ++row) {
        const LvItem& item = *s.items[static_cast<std::size_t>(row)];
        for (int c = 0, x = 0; c < (report ? columns : 1); x += widthOf(c), ++c)
            add(textOf(item, c), "row " + std::to_string(row) + ", column " + std::to_string(c), x, rowTop(s, w, row),
                widthOf(c), rowHeight);
    }
}

LRESULT listProc(HWND h, UINT m, WPARAM wParam, LPARAM lParam) {
    WindowPtr w;
    ListViewState* s = state(h, &w);
    if (!s) return DefWindowProcA(h, m, wParam, lParam);
    int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (m) {
    case LVM_INSERTCOLUMNA: {
        auto* c = reinterpret_cast<const LVCOLUMNA*>(lParam);
        if (!c) return -1;
        LvColumn column;
        if (c->mask & LVCF_TEXT) column.text = c->pszText ? c->pszText : "";
        if (c->mask & LVCF_WIDTH) column.width = c->cx;
        if (c->mask & LVCF_FMT) column.format = c->fmt;
        int at = std::clamp(index, 0, static_cast<int>(s->columns.size()));
        s->columns.insert(s->columns.begin() + at, column);
        invalidateWindow(*w, nullptr, true);
        return at;
    }
    case LVM_SETCOLUMNA:
    case LVM_GETCOLUMNA: {
        auto* c = reinterpret_cast<LVCOLUMNA*>(lParam);
        if (!c || index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
        LvColumn& column = s->columns[static_cast<std::size_t>(index)];
        if (m == LVM_SETCOLUMNA) {
            if (c->mask & LVCF_TEXT) column.text = c->pszText ? c->pszText : "";
            if (c->mask & LVCF_WIDTH) column.width = c->cx;
            if (c->mask & LVCF_FMT) column.format = c->fmt;
            invalidateWindow(*w, nullptr, true);
        } else {
            if (c->mask & LVCF_TEXT) copyText(column.text, c->pszText, c->cchTextMax);
            if (c->mask & LVCF_WIDTH) c->cx = column.width;
            if (c->mask & LVCF_FMT) c->fmt = column.format;
        }
        return TRUE;
    }
    case LVM_DELETECOLUMN:
        if (index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
        s->columns.erase(s->columns.begin() + index);
        s->items.forEach([&](LvItem& item) {
            if (index < static_cast<int>(item.texts.size()) && index > 0) item.texts.erase(item.texts.begin() + index);
        });
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        if (index < 0 || index >= static_cast<int>(s->columns.size())) return 0;
        return s->columns[static_cast<std::size_t>(index)].width;
    case LVM_SETCOLUMNWIDTH:
        if (index < 0 || index >= static_cast<int>(s->columns.size())) return FALSE;
        s->columns[static_cast<std::size_t>(index)].width =
            lParam == LVSCW_AUTOSIZE || lParam == LVSCW_AUTOSIZE_USEHEADER
                ? fittedWidth(h, *s, *w, index, lParam == LVSCW_AUTOSIZE_USEHEADER)
                : static_cast<int>(lParam);
        clampScroll(*s, *w);
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    case LVM_INSERTITEMA: {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        return item ? insertItem(h, *item) : -1;
    }
    case LVM_SETITEMA: {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item || item->iItem < 0 || item->iItem >= count(*s)) return FALSE;
        if (item->iSubItem > 0) {
            if (item->mask & LVIF_TEXT) {
                setText(*s->items[static_cast<std::size_t>(item->iItem)], item->iSubItem, item->pszText ? item->pszText : "");
                invalidateRow(*s, *w, item->iItem);
            }
            return TRUE;
        }
        return changeItem(h, item->iItem, *item);
    }
    case LVM_SETITEMTEXTA: {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item || index < 0 || index >= count(*s)) return FALSE;
        if (item->iSubItem > 0) {
            setText(*s->items[static_cast<std::size_t>(index)], item->iSubItem, item->pszText ? item->pszText : "");
            invalidateRow(*s, *w, index);
            return TRUE;
        }
        LVITEMA change;
        change.mask = LVIF_TEXT;
        change.pszText = item->pszText;
        return changeItem(h, index, change);
    }
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item) return FALSE;
        if (index == -1) {
            const UINT marks = LVIS_SELECTED | LVIS_FOCUSED;
            if ((item->stateMask & ~marks) == 0 && (item->state & item->stateMask) == 0) {
                // Taking the selection or focus from all changes only the rows that have it.
                return clearMarks(h, -1, item->stateMask);
            }
            bool ok = true;
            for (int i = 0; (s = state(h, &w)) && i < count(*s); ++i)
                ok = applyState(h, i, item->state, item->stateMask) && ok;
            return ok;
        }
        return applyState(h, index, item->state, item->stateMask);
    }
    case LVM_GETITEMA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        if (!item || item->iItem < 0 || item->iItem >= count(*s)) return FALSE;
        const LvItem& it = *s->items[static_cast<std::size_t>(item->iItem)];
        if (item->mask & LVIF_TEXT) copyText(textOf(it, item->iSubItem), item->pszText, item->cchTextMax);
        if (item->mask & LVIF_IMAGE) item->iImage = it.image;
        if (item->mask & LVIF_PARAM) item->lParam = it.param;
        if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
        return TRUE;
    }
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEMA*>(lParam);
        if (!item || index < 0 || index >= count(*s)) return 0;
        return copyText(textOf(*s->items[static_cast<std::size_t>(index)], item->iSubItem), item->pszText,
                        item->cchTextMax);
    }
    case LVM_GETITEMSTATE:
        if (index < 0 || index >= count(*s)) return 0;
        return static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)]->state & static_cast<UINT>(lParam));
    case LVM_GETITEMCOUNT: return count(*s);
    case LVM_DELETEITEM: return deleteItem(h, index);
    case LVM_DELETEALLITEMS: return deleteAll(h);
    case LVM_GETNEXTITEM: {
        static_assert(LVNI_SELECTED == LVIS_SELECTED && LVNI_FOCUSED == LVIS_FOCUSED);
        const UINT wanted = static_cast<UINT>(lParam) & (LVNI_SELECTED | LVNI_FOCUSED);
        int i = index < 0 ? 0 : index + 1;
        if (!wanted) return i < count(*s) ? i : -1;
        // The rows with the rarer mark are few: each is tested for the other.
        const UINT lead = (wanted & LVNI_FOCUSED) ? LVIS_FOCUSED : LVIS_SELECTED;
        for (; (i = nextMarked(*s, i, lead)) >= 0; ++i)
            if ((s->items[static_cast<std::size_t>(i)]->state & wanted) == wanted) return i;
        return -1;
    }
    case LVM_FINDITEMA: {
        auto* f = reinterpret_cast<const LVFINDINFOA*>(lParam);
        if (!f) return -1;
        int n = count(*s);
        int from = index < 0 ? 0 : index + 1;
        if ((f->flags & (LVFI_PARAM | LVFI_PARTIAL | LVFI_STRING)) == LVFI_STRING) {
            // By the rows' lower-cased keys, in one walk of the rows.
            const std::string key = lowerKey(f->psz ? f->psz : "");
            auto same = [&key](const LvItem& it) { return it.key == key; };
            int found = from < n ? s->items.findFrom(static_cast<std::size_t>(from), same) : -1;
            if (found < 0 && (f->flags & LVFI_WRAP)) found = s->items.findFrom(0, same);
            return found;
        }
        int span = (f->flags & LVFI_WRAP) ? n : n - from;
        for (int k = 0; k < span; ++k) {
            int i = (from + k) % std::max(n, 1);
            const LvItem& it = *s->items[static_cast<std::size_t>(i)];
            std::string wanted = f->psz ? f->psz : "";
            if (f->flags & LVFI_PARAM) {
                if (it.param == f->lParam) return i;
            } else if (f->flags & LVFI_PARTIAL) {
                if (it.texts[0].size() >= wanted.size() && equalNoCase(it.texts[0].substr(0, wanted.size()), wanted))
                    return i;
            } else if (f->flags & LVFI_STRING) {
                if (equalNoCase(it.texts[0], wanted)) return i;
            }
        }
        return -1;
    }
    case LVM_GETSELECTEDCOUNT: return static_cast<LRESULT>(s->items.countWith(LVIS_SELECTED));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        DWORD old = s->ex;
        s->ex = (s->ex & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if ((s->ex & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
            s->items.forEach([](LvItem& it) {
                if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
            });
        }
        invalidateWindow(*w, nullptr, true);
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(s->ex);
    case LVM_SETIMAGELIST: {
        HIMAGELIST* slot = index == LVSIL_SMALL ? &s->small : index == LVSIL_STATE ? &s->stateList : &s->normal;
        HIMAGELIST old = *slot;
        *slot = reinterpret_cast<HIMAGELIST>(lParam);
        invalidateWindow(*w, nullptr, true);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(index == LVSIL_SMALL ? s->small : index == LVSIL_STATE ? s->stateList : s->normal);
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info) return -1;
        int sub;
        info->iItem = hitTest(*s, *w, info->pt, &info->flags, &sub);
        info->iSubItem = sub;
        if (m == LVM_SUBITEMHITTEST && info->iItem < 0) {
            // Sub-item hit testing names the row under a point even outside column 0's parts.
            int header = headerHeight(*w);
            RECT view = barsOf(*s, *w).view;
            int row = info->pt.y >= header && info->pt.y < view.bottom ? s->top + (info->pt.y - header) / rowHeight : -1;
            if (row >= 0 && row < count(*s) && info->pt.x >= 0 && info->pt.x < view.right &&
                info->pt.x + s->left < columnLeft(*s, static_cast<int>(s->columns.size()))) {
                info->iItem = row;
                info->flags = LVHT_ONITEMLABEL;
            }
        }
        return info->iItem;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || index < 0 || index >= count(*s)) return FALSE;
        int code = rect->left;
        int y = rowTop(*s, *w, index);
        int left = labelLeft(*s);
        if (code == LVIR_ICON)
            *rect = RECT{left - 18, y, left, y + rowHeight};
        else if (code == LVIR_LABEL)
            *rect = RECT{left, y, s->columns.empty() ? totalWidth(*s, *w) : s->columns[0].width, y + rowHeight};
        else
            *rect = RECT{0, y, totalWidth(*s, *w), y + rowHeight};
        rect->left -= s->left;
        rect->right -= s->left;
        return TRUE;
    }
    case LVM_ENSUREVISIBLE:
        if (index < 0 || index >= count(*s)) return FALSE;
        ensureVisible(*s, *w, index);
        return TRUE;
    case LVM_GETTOPINDEX: return s->top;
    case LVM_GETCOUNTPERPAGE: return visibleRows(*s, *w);
    case LVM_SCROLL: {
        // dx in pixels; dy in pixels, whole rows at a time.
        int dy = static_cast<int>(lParam);
        s->left = scrolledPosition(horizontalAxis(*s, *w), SB_THUMBPOSITION, s->left + index, 0);
        int rows = dy / rowHeight + (dy % rowHeight != 0 ? (dy > 0 ? 1 : -1) : 0);
        s->top = scrolledPosition(verticalAxis(*s, *w), SB_THUMBPOSITION, s->top + rows, 0);
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        scroll(h, m == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(static_cast<std::uintptr_t>(wParam)),
               HIWORD(static_cast<std::uintptr_t>(wParam)));
        return 0;
    case WM_KEYDOWN: keyDown(h, index); return 0;
    case UIM_SCROLLINFO: {
        ScrollBars bars = barsOf(*s, *w);
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        return index == SB_VERT ? answerScrollInfo(verticalAxis(*s, *w), bars.vertical, info)
                                : answerScrollInfo(horizontalAxis(*s, *w), bars.horizontal, info);
    }
    case LVM_GETSELECTIONMARK: return s->mark;
    case LVM_SETBKCOLOR:
        s->background = static_cast<COLORREF>(lParam);
        invalidateWindow(*w, nullptr, true);
        return TRUE;
    case UIM_ITEMPOINT: {
        if (index < 0 || index >= count(*s)) return -1;
        int y = rowTop(*s, *w, index);
        RECT view = barsOf(*s, *w).view;
        if (y < headerHeight(*w) || y + rowHeight > view.bottom) return -1;
        int x = (lParam == PART_CHECKBOX ? 9 : labelLeft(*s) + 3) - s->left;
        if (lParam == PART_CHECKBOX && !checkboxes(*s)) return -1;
        // A label scrolled out of view across is clicked at the view's edge (the row's band).
        if (lParam != PART_CHECKBOX && x < 0 && (s->ex & LVS_EX_FULLROWSELECT)) x = 1;
        if (x < 0 || x >= view.right) return -1;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y + rowHeight / 2)));
    }
    case UIM_SHOWNTEXTS:
        if (!lParam) return FALSE;
        shownTexts(*s, *w, reinterpret_cast<ShownTexts*>(lParam));
        return TRUE;
    case UIM_CLICK:
    case UIM_DBLCLK:
        userClick(h, POINT{GET_X_LPARAM(static_cast<std::uintptr_t>(lParam)), GET_Y_LPARAM(static_cast<std::uintptr_t>(lParam))},
                  wParam != 0, m == UIM_DBLCLK);
        return 0;
    case WM_PAINT: paint(h, *w, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_STYLECHANGED: invalidateWindow(*w, nullptr, true); return 0;
    default: return DefWindowProcA(h, m, wParam, lParam);
    }
}

} // namespace

void registerListViewClass() {
    WindowClass c;
    c.name = "SysListView32";
    c.proc = listProc;
    c.background = GetSysColor(COLOR_WINDOW);
    c.makeState = [] { return std::make_unique<ListViewState>(); };
    registerClass(std::move(c));
}

} // namespace detail
} // namespace ui
