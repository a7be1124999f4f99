// libFuzzer target: any paragraph text through the scanner, the command set, conditions and
// hotwords (the page rebuild), then one activation, over the interp_book fixture book. The
// input is the text, then after a zero byte: the hotword to activate, whether to scramble
// the story state first, and the typed answer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "book/assembly.h"
#include "book/variables.h"
#include "platform/headless/headless.h"
#include "tests/fuzz/markup_invariants.h"

namespace {

void Check(const std::string& broken) {
    if (!broken.empty()) {
        std::fprintf(stderr, "broken: %s\n", broken.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t textLength = zero != nullptr ? static_cast<size_t>(zero - bytes) : size;
    if (textLength >= static_cast<size_t>(book::ParagraphTextSize)) return 0;
    const std::string text(bytes, textLength);
    const size_t rest = zero != nullptr ? size - textLength - 1 : 0;
    const auto* tail = reinterpret_cast<const uint8_t*>(zero != nullptr ? zero + 1 : bytes + size);

    headless::Reset();
    book::ResetStoryVariables();
    book::ClearSnapshotFlags();
    shell::CurrentParagraph = shell::StoryParagraph = 2;
    const uint8_t choice = rest > 0 ? tail[0] : 0;
    if (rest > 1 && (tail[1] & 1) != 0) {
        // Story state as a damaged state file might leave it.
        for (int v = 0; v < book::VariableCount; ++v) {
            book::StoryVariableTable[v].state[0] = tail[1];
            book::StoryVariableTable[v].state[1] = static_cast<uint8_t>(tail[1] * v);
        }
    }
    const std::string typed = rest > 2 ? std::string(reinterpret_cast<const char*>(tail + 2), rest - 2) : "";

    page::ResetDisplayList();
    page::ResetControls();
    markup::MarkupScanner(text.c_str());
    Check(fuzz::Broken());

    int16_t control = static_cast<int16_t>(3990 + choice * 5);
    if (markup::HotwordCount > 0 && choice < 200) control = markup::HotwordTable[choice % markup::HotwordCount].controlId;
    markup::ActivateHotword(control, choice % 7 == 0 ? nullptr : typed.c_str());
    Check(fuzz::Broken());
    return 0;
}
