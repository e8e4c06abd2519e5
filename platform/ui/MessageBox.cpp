// Message boxes: answered by the installed responder and recorded.
#include "ui/msgbox.h"

#include <atomic>
#include <mutex>

namespace ui {
namespace {

class DefaultResponder final : public Responder {
public:
    int messageBox(HWND, const std::string&, const std::string&, UINT type) override {
        return defaultButton(type);
    }
};

DefaultResponder defaultResponder;
std::atomic<Responder*> current{&defaultResponder};
std::mutex recordLock;
std::vector<MessageBoxRecord> records;

} // namespace

int defaultButton(UINT type) {
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},        // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},               // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},     // MB_RETRYCANCEL
    };
    UINT kind = type & 0x000F;
    if (kind > MB_RETRYCANCEL) kind = MB_OK;
    UINT which = (type & 0x0F00) >> 8;
    if (which > 2) which = 0;
    return buttons[kind][which];
}

Responder* setResponder(Responder* responder) {
    Responder* previous = current.exchange(responder ? responder : &defaultResponder);
    return previous == &defaultResponder ? nullptr : previous;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    std::string t = text ? text : "";
    // Win32 shows "Error" when no caption is given.
    std::string c = caption ? caption : "Error";
    int answer = current.load()->messageBox(owner, t, c, type);
    std::lock_guard<std::mutex> lock(recordLock);
    records.push_back({owner, std::move(t), std::move(c), type, answer});
    return answer;
}

namespace boxes {
std::vector<MessageBoxRecord> recorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    return records;
}
void clearRecorded() {
    std::lock_guard<std::mutex> lock(recordLock);
    records.clear();
}
} // namespace boxes

} // namespace ui
