// The markup scanner and the small readers that the commands use to take their arguments
// out of CommandBuffer. Called by the page rebuild with the paragraph's assembled text;
// calls RunCommand once per command and hands text to the display list.
#include "markup/scanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "markup/commands.h"
#include "markup/hotwords.h"
#include "page/display_list.h"

namespace markup {

ScanState State = ScanState::BeforeText;
int16_t ScanPosition = 0;
char WordBuffer[WordBufferSize + 1] = {};
int16_t WordLength = 0;
char CommandBuffer[CommandBufferSize + 1] = {};
int16_t CommandPosition = 0;
bool TitleMode = false;
bool ConditionalCommand = false;
uint8_t CommandResult = 0;
uint8_t LastCondition = 1;
int16_t SkipCount = 0;

namespace {

constexpr int MessageSize = 40;
constexpr int16_t MaxSkipCount = INT16_MAX;

void ReportLength(const char* format, int length) {
    char message[MessageSize];
    std::snprintf(message, sizeof message, format, length);
    page::ShowErrorMessage(message);
}

// Appends one character of a text run. A full buffer drops the character; the message
// came when the buffer filled, so a long run is reported once, not once per character.
void AppendToWord(char c) {
    if (WordLength >= WordBufferSize) return;
    WordBuffer[WordLength++] = c;
    WordBuffer[WordLength] = '\0';
    if (WordLength == WordBufferSize) ReportLength("%d is Too many letters in word", WordLength);
}

// Same rule for the command being collected.
void AppendToCommand(char c) {
    if (CommandPosition >= CommandBufferSize) return;
    CommandBuffer[CommandPosition++] = c;
    CommandBuffer[CommandPosition] = '\0';
    if (CommandPosition == CommandBufferSize) {
        ReportLength("%d is Too many letters in command", CommandPosition);
    }
}

void StartCommand() {
    if (!TitleMode) FlushText();
    CommandBuffer[0] = '\0';
    CommandPosition = 0;
    State = ScanState::InCommand;
}

void EndCommand() {
    const uint8_t result = RunCommand();
    CommandResult = result;
    if (ConditionalCommand) {
        State = ScanState::AwaitBlock;
    } else {
        State = result != 0 ? ScanState::BeforeText : ScanState::SkipBlock;
    }
}

// A "{": a false block is passed over by SkipCount characters first, never past the end of
// the text; the rest of it, up to the next "}", is dropped by the SkipBlock state.
void OpenBlock(const char* text) {
    if (State == ScanState::AwaitBlock) {
        if (CommandResult != 0) {
            State = ScanState::BeforeText;
        } else {
            State = ScanState::SkipBlock;
            for (int16_t i = 0; i < SkipCount && text[ScanPosition] != '\0'; ++i) ++ScanPosition;
        }
    }
    SkipCount = 0;
}

void PlainCharacter(char c) {
    switch (State) {
    case ScanState::BeforeText:
        if (c == ' ') return;
        State = ScanState::InText;
        AppendToWord(c);
        return;
    case ScanState::InText:
        AppendToWord(c);
        if (c == ' ' && !TitleMode) FlushIfLong();
        return;
    case ScanState::InCommand:
        AppendToCommand(c);
        return;
    case ScanState::AwaitBlock:
        // Saturates rather than wrapping, so a long digit run skips to the end of the text
        // instead of turning negative.
        if (c >= '0' && c <= '9') {
            const int next = SkipCount * 10 + (c - '0');
            SkipCount = next > MaxSkipCount ? MaxSkipCount : static_cast<int16_t>(next);
        }
        return;
    case ScanState::SkipBlock:
        return;
    }
}

// Returns where the run of characters at position at ends: at the first of stops or the end
// of the text, and never past where a scan stops.
int32_t RunEnd(const char* text, int32_t at, const char* stops) {
    const size_t length = std::strcspn(text + at, stops);
    return at + static_cast<int32_t>(std::min<size_t>(length, static_cast<size_t>(INT16_MAX - at)));
}

// Takes the characters at ScanPosition up to the next markup character as PlainCharacter
// takes them one at a time, for the three states whose characters need no more than that:
// text, a command and a block passed over. It stops one short of filling a buffer, so the
// character that fills it is reported there. A text run is copied in pieces that no blank
// can hand on; past FlushThreshold it goes a character at a time to the blank that does.
void TakeRun(const char* text) {
    int32_t at = ScanPosition;
    if (State == ScanState::SkipBlock) {
        // Nothing but a brace counts in a block passed over.
        at = RunEnd(text, at, "{}");
    } else if (State == ScanState::InCommand) {
        const int32_t end = RunEnd(text, at, "<>{}");
        const int32_t count = std::min(end - at, CommandBufferSize - 1 - CommandPosition);
        if (count <= 0) return;
        std::memcpy(CommandBuffer + CommandPosition, text + at, static_cast<size_t>(count));
        at += count;
        CommandPosition = static_cast<int16_t>(CommandPosition + count);
        CommandBuffer[CommandPosition] = '\0';
    } else if (State == ScanState::InText) {
        const int32_t end = RunEnd(text, at, "<>{}");
        int32_t length = WordLength;
        while (at < end && length < WordBufferSize - 1) {
            int32_t count = std::min(end - at, WordBufferSize - 1 - length);
            if (!TitleMode) count = std::min(count, FlushThreshold - length);
            if (count > 0) {
                std::memcpy(WordBuffer + length, text + at, static_cast<size_t>(count));
                length += count;
                at += count;
                continue;
            }
            const char c = text[at++];
            WordBuffer[length++] = c;
            if (c == ' ') {
                WordBuffer[length] = '\0';
                WordLength = static_cast<int16_t>(length);
                ScanPosition = static_cast<int16_t>(at);
                FlushIfLong();
                length = WordLength;
            }
        }
        WordBuffer[length] = '\0';
        WordLength = static_cast<int16_t>(length);
    }
    ScanPosition = static_cast<int16_t>(at);
}

}  // namespace

void MarkupScanner(const char* text) {
    HotwordCount = 0;
    LastCondition = 1;
    WordLength = 0;
    WordBuffer[0] = '\0';
    ScanPosition = 0;
    State = ScanState::BeforeText;

    // ScanPosition is 16 bits wide; a text longer than that is scanned up to that point.
    for (;;) {
        TakeRun(text);
        if (text[ScanPosition] == '\0' || ScanPosition >= INT16_MAX) break;
        const char c = text[ScanPosition++];
        switch (c) {
        case '<':
            if (State != ScanState::SkipBlock) StartCommand();
            break;
        case '>':
            if (State == ScanState::InCommand) EndCommand();
            break;
        case '{':
            OpenBlock(text);
            break;
        case '}':
            State = ScanState::BeforeText;
            break;
        default:
            PlainCharacter(c);
            break;
        }
    }
}

void FlushText() {
    if (WordLength > 0) page::FlushWordBuffer(WordBuffer);
    WordLength = 0;
    WordBuffer[0] = '\0';
}

void FlushIfLong() {
    if (WordLength > FlushThreshold) {
        WordLength = static_cast<int16_t>(WordLength - page::FlushWordBuffer(WordBuffer));
    }
}

void EmitTitle() {
    page::AppendTitle(WordBuffer);
    WordLength = 0;
    WordBuffer[0] = '\0';
}

void AppendToWordBuffer(const char* text) {
    if (*text == '\0') return;
    while (*text != '\0' && WordLength < WordBufferSize) WordBuffer[WordLength++] = *text++;
    WordBuffer[WordLength] = '\0';
    if (WordLength >= WordBufferSize) ReportLength("%d is Too many letters in word", WordLength);
}

char CommandChar() {
    if (CommandPosition < 0 || CommandPosition > CommandBufferSize) return '\0';
    return CommandBuffer[CommandPosition];
}

bool SkipChar(char c) {
    if (c == '\0' || CommandChar() != c) return false;
    ++CommandPosition;
    return true;
}

void SkipPast(char c) {
    for (char at = CommandChar(); at != '\0'; at = CommandChar()) {
        ++CommandPosition;
        if (at == c) return;
    }
}

int16_t ParseNumber() {
    // Unsigned arithmetic wraps like the 16-bit value the result is taken as.
    uint16_t value = 0;
    bool negative = false;
    for (char c = CommandChar();; c = CommandChar()) {
        if (c >= '0' && c <= '9') {
            value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
        } else if (c == '-') {
            negative = true;
        } else if (c != '+') {
            break;
        }
        ++CommandPosition;
    }
    if (negative) value = static_cast<uint16_t>(0u - value);
    return static_cast<int16_t>(value);
}

}  // namespace markup
