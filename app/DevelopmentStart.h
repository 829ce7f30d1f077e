#pragma once
// The host's development start of a battle, until start-up and battle entry
// lead into one: it fills the battle start parameters for a plain battle
// against a computer player and opens the battle waiting scene in place of
// the start-up scene.

#include <string>
#include <vector>

namespace host {

// The player's user ID when nobody has signed in: a player's ID, above the
// band the HUD keeps for computer and debug users (50101-999999), so that
// the battle shows the player's name plate.
constexpr unsigned kDevelopmentOfflineUserID = 1000001;
// A real user ID (above the computer players' 999999) for the versus start.
constexpr unsigned kDevelopmentOnlineUserID = 1000001;
// The computer player of the versus start, and of the offline one when a
// development game server is named (the room asks it for the computer's deck).
constexpr unsigned kDevelopmentCpuUserID = 202;
// The sample battle field of the offline start: sample field 1's size and
// picture as a forest, with its bases, trees and a rock.
constexpr int kDevelopmentFieldID = 4;

// The game server ("HOST:PORT") the development starts ask for the battle's
// user data when no start-up has set the HTTP domain (the host's --server).
void setDevelopmentGameServer(const std::string& host);
// An offline battle (mode 3), one player a side; the waiting scene's
// development computer join declares the computer player. Loads the
// packaged master data when it is not loaded. False when the master data or
// the scene cannot be made.
bool startDevelopmentOfflineBattle();
// A versus battle (mode 8) against a computer player, on the battle server
// at `address` ("HOST:PORT"), reached through the waiting scene's
// development server setting.
bool startDevelopmentVersusBattle(const std::string& address);
// The room closing over the battle servers ("HOST:PORT" each, in order), on
// the running scene. False when the tool cannot run (a release build, an
// open battle connection, an empty list) or no scene runs.
bool startBattleRoomClosing(const std::vector<std::string>& addresses);

// The collaboration list over the town, once the town is up with no window
// or menu open; false (nothing opened) until then.
bool openDevelopmentCollaboList();
// The debug menu (DebugLayer::scene()) in place of the start-up scene, the
// packaged master data loaded for its battles; `battleHost` (may be empty)
// names the development battle servers' address. False in a build without
// the development tools, or when the menu cannot be made.
bool startDebugMenu(const std::string& battleHost);
// The debug menu in place of the running scene, with the system nodes: the
// menu key of a run started at the menu brings it back from any screen.
bool openDebugMenu();
// A development tool that no menu row opens: "video-sharing-test" in place
// of the menu, or "unit-picker", the unit selection overlay over it, closed
// (its choice logged) once a unit is tapped or its back entry is.
bool openDebugTool(const std::string& name);

}  // namespace host
