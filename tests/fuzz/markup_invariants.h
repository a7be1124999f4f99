// What must hold of the page's tables after any paragraph text and any activation; shared
// by the randomised markup test and the markup fuzzer.
#pragma once

#include <cstring>
#include <string>

#include "book/tables.h"
#include "markup/conditions.h"
#include "markup/hotwords.h"
#include "markup/scanner.h"
#include "page/controls.h"
#include "page/display_list.h"
#include "shell/navigation.h"

namespace fuzz {

// Returns the first broken rule, or an empty text.
inline std::string Broken() {
    // The counts are checked against their capacities before the loop below, because that loop
    // indexes the hotword table by the hotword count and would otherwise read past the table.
    if (markup::HotwordCount < 0 || markup::HotwordCount > markup::HotwordCapacity) return "hotword count";
    if (page::ButtonCount < 0 || page::ButtonCount > page::ButtonCapacity) return "button count";
    if (page::EditBoxCount < 0 || page::EditBoxCount > page::EditBoxCapacity) return "edit box count";
    if (page::DisplayList.count < 0 || page::DisplayList.count > page::DisplayListCapacity) return "display list";
    if (page::PageBufferLength < 0 || page::PageBufferLength > page::PageBufferSize) return "page buffer";
    if (markup::WordLength < 0 || markup::WordLength > markup::WordBufferSize) return "word length";
    if (markup::OperandStack.count > markup::ConditionStackCapacity) return "operand stack";
    if (markup::OperatorStack.count > markup::ConditionStackCapacity) return "operator stack";
    // Paragraphs are numbered from 1, so a valid current paragraph lies between 1 and the
    // paragraph count inclusive.
    if (shell::CurrentParagraph < 1 || shell::CurrentParagraph > book::ParagraphCount) return "current paragraph";
    for (int i = 0; i < markup::HotwordCount; ++i) {
        const int16_t id = markup::HotwordTable[i].controlId;
        // A button id is valid only within the buttons made so far: with three buttons, from
        // FirstButtonId to FirstButtonId + 2.
        const bool button = id >= page::FirstButtonId && id < page::FirstButtonId + page::ButtonCount;
        const bool box = id >= page::FirstEditBoxId && id < page::FirstEditBoxId + page::EditBoxCount;
        // An id of zero is accepted as a hotword with no control.
        if (id != 0 && !button && !box) return "hotword " + std::to_string(i) + " has a control that does not exist";
        const markup::HotwordEntry& e = markup::HotwordTable[i];
        // Each of the three answers of an 'S' hotword must hold a zero byte within AnswerSize
        // bytes, so reading it as text stays inside the field.
        for (const char* answer : {e.answer1, e.answer2, e.answer3})
            if (e.kind == 'S' && std::memchr(answer, 0, markup::AnswerSize) == nullptr) return "unterminated answer";
    }
    return {};
}

}  // namespace fuzz
