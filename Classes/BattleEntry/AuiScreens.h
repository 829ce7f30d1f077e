#pragma once

namespace CslTown {

// Hands the entry controller the factory of every screen the game ships.
// Called once at launch; tests register their own factories instead.
void registerEntryScreens();

}  // namespace CslTown
