#pragma once

// Lost map data or a save that failed its checks would damage the game: the
// program waits one second, then asks the engine to end.
void EndProgramAfterOneSecond();
