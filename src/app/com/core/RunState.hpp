#pragma once
// One reset of everything the run shares: the open screens let go, the window tracker stopped,
// the background music and the map's button sound stopped, every field of GlobalData, Mark and
// CacheModule at its start value, and the application's class space emptied. The end of the run
// and the end of every test use it, so each run and each test starts from the same clean state.
// A logout does not: it changes no field, and the next login overwrites them.
//
// Send the global close first when screens should close as on a logout; reset only lets go.
namespace RunState {
void reset();
}
