// The member tree of the local filter page: one check box per item, the root "Use Global
// Filter" and the member groups below it. The view tells its page (three parents up) of a
// toggled check box and of a moved selection; the page keeps the class's settings in step.
#pragma once
#include "ui/wnd.h"

class CMemberView : public ui::TreeViewPane {
public:
    CMemberView();

protected:
    void preCreateWindow(ui::CREATESTRUCTA& cs) override;

private:
    // Tells the page that item's box now shows checked (posted, so that the page sees it after
    // the tree has changed the box).
    void reportToggle(ui::HTREEITEM item, bool checked) const;
};
