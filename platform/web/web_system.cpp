// What the web device answers for the rest of the system: a page has no logout or hang-up
// to turn into a close (leaving the page closes the reader: mirewood.js), and a second tab
// of the book is kept out by the lease on the state file (web_files.cpp), not by a
// listener, so there is no reader to bring forward.
#include "platform/window_system.h"

namespace plat {
namespace ws {

void ListenForOtherInstances(const char16_t*) {}
void AnswerOtherInstances() {}
void StopListening() {}
void AnswerEndRequests() {}

}  // namespace ws

bool CloseOnEndRequests() { return false; }

bool AskRunningInstanceToFront(const char16_t*) { return false; }

}  // namespace plat
