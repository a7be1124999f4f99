// The page outline: the display list and the control tables read as a document (see
// outline.h). Called by the web reader's entry after the page was painted.
#include "page/outline.h"

#include "platform/platform.h"

namespace page {

PageOutlineRecord PageOutline;

namespace {

constexpr char16_t PictureCaption[] = u"Picture";

// The paragraph being collected: its item is added when it ends with some text in it.
struct OpenParagraph {
    bool open;
    int32_t start;
    bool pendingBlank;  // a blank seen since the last character kept
};
OpenParagraph Open;

// Appends a character to the outline's text; false when the store is full (the rest of the
// page is left out of the outline, which still ends in order).
bool PutChar(char16_t c) {
    if (PageOutline.textLength >= OutlineTextSize) return false;
    PageOutline.text[PageOutline.textLength++] = c;
    return true;
}

void AddItem(OutlineKind kind, int16_t controlId, int32_t start, int32_t length) {
    if (PageOutline.count >= OutlineCapacity) return;
    PageOutline.items[PageOutline.count++] = OutlineItem{kind, controlId, start, length};
}

void EndParagraph() {
    if (Open.open && PageOutline.textLength > Open.start)
        AddItem(OutlineKind::Paragraph, 0, Open.start, PageOutline.textLength - Open.start);
    Open = OpenParagraph{};
}

// Adds narrow page text to the open paragraph, running blanks together.
void AddText(const char* text) {
    if (!Open.open) Open = OpenParagraph{true, PageOutline.textLength, false};
    for (const char* c = text; c != nullptr && *c != 0; ++c) {
        if (*c == ' ' || *c == '\t') {
            Open.pendingBlank = PageOutline.textLength > Open.start;
            continue;
        }
        char16_t wide[2];
        const char narrow[2] = {*c, 0};
        plat::Widen(narrow, wide, 2);
        if (Open.pendingBlank && !PutChar(u' ')) return;
        Open.pendingBlank = false;
        if (!PutChar(wide[0])) return;
    }
}

// Adds a text of its own (a title or a caption) as one item, blanks run together.
void AddWhole(OutlineKind kind, int16_t controlId, const char* narrow, const char16_t* wide) {
    EndParagraph();
    const int32_t start = PageOutline.textLength;
    bool blank = false;
    for (int32_t i = 0; narrow != nullptr ? narrow[i] != 0 : wide[i] != 0; ++i) {
        char16_t c = 0;
        if (narrow != nullptr) {
            const char one[2] = {narrow[i], 0};
            char16_t w[2];
            plat::Widen(one, w, 2);
            c = w[0];
        } else {
            c = wide[i];
        }
        if (c == u' ' || c == u'\t') {
            blank = PageOutline.textLength > start;
            continue;
        }
        if ((blank && !PutChar(u' ')) || !PutChar(c)) break;
        blank = false;
    }
    AddItem(kind, controlId, start, PageOutline.textLength - start);
}

}  // namespace

void BuildOutline() {
    PageOutline.count = 0;
    PageOutline.textLength = 0;
    Open = OpenParagraph{};
    for (int16_t i = 0; i < DisplayList.count; ++i) {
        const DisplayItem& item = DisplayList.items[i];
        switch (item.kind) {
        case Text:
            AddText(item.text);
            break;
        case Tab:
            if (Open.open) Open.pendingBlank = PageOutline.textLength > Open.start;
            break;
        case Title:
            AddWhole(OutlineKind::Title, 0, item.text, nullptr);
            break;
        case LineBreak:
        case BlankLine:
            EndParagraph();
            break;
        case Button:
            if (item.index >= 0 && item.index < ButtonCount) {
                const ButtonEntry& b = ButtonTable[item.index];
                AddWhole(OutlineKind::Button, static_cast<int16_t>(FirstButtonId + item.index), nullptr,
                         b.captionLength > 0 ? b.caption : PictureCaption);
            }
            break;
        case EditBox:
            if (item.index >= 0 && item.index < EditBoxCount) {
                EndParagraph();
                AddItem(OutlineKind::AnswerBox, static_cast<int16_t>(FirstEditBoxId + item.index),
                        PageOutline.textLength, 0);
            }
            break;
        default:
            break;
        }
    }
    EndParagraph();
}

}  // namespace page
