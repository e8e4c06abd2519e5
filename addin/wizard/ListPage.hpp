// A wizard page with a worker, a list and buttons beside it. Its controls follow its size: the
// buttons keep their size at the right edge, the description stretches to that edge, and the
// list fills the width left of the buttons less 5 pixels and the height down to the bottom.
// Its description and label texts are drawn in the page title font. The workers of these
// pages drive the wizard's progress bar with the helpers below.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "GradientProgressCtrl.hpp"
#include "PageTitleFont.hpp"
#include "WorkerPage.hpp"

class CListPage : public CWorkerPage {
protected:
    struct SelectedRow {
        int index;
        std::string text;   // the first column
    };

    // titleIds: the statics drawn in the page title font; the first one is the description.
    CListPage(WizardHost& wizard, int templateId, int listId, std::initializer_list<int> buttonIds,
              std::initializer_list<int> titleIds);
    // Takes the margins from where the template put the controls; a page that overrides this
    // calls it.
    bool onInitDialog() override;
    // Each time the page is shown (after the default handling).
    virtual void OnShown() {}
    // After the controls followed a change of the page's size.
    virtual void OnResized() {}

    // A worker's step on the progress bar (null: none): the text in the window-text mode, the
    // position, and a redraw.
    static void ShowProgress(CGradientProgressCtrl* progress, const char* text, int position);
    // The same with the text "format" filled with the count done and the total.
    static void ShowCount(CGradientProgressCtrl* progress, const char* format, std::size_t done, std::size_t total,
                          int position);
    // The bar at 0 without a text, as a run that ends leaves it.
    static void ResetProgress(CGradientProgressCtrl* progress);
    // part * 100 / whole, truncated; 0 for an empty whole.
    static int Percent(std::size_t part, std::size_t whole);

    // The selected rows of a list, in ascending order.
    static std::vector<SelectedRow> SelectedRows(const ui::ListView& list);
    // The end of a run that was not stopped, on the page's thread: the bar reset, the wizard's
    // controls and the Add button enabled, and the page idle at once, so that the user's next
    // Add or Remove starts a worker. The worker calls it as its last step.
    void EndRun(CGradientProgressCtrl* progress, const ui::Button& addButton);

private:
    void Layout(int cx, int cy) const;

    int listId;
    std::vector<int> buttonIds;
    std::vector<int> titleIds;
    int rightMargin = 0;
    int bottomMargin = 0;
    bool captured = false;
    CPageTitleFont titleFont;
};
