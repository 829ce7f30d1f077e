#pragma once
// Drawn text bitmaps are kept by their request, and a request's text can be
// a player's name or a chat line: when the account changes they go.

namespace engine {

void forgetDrawnTexts();

}  // namespace engine
