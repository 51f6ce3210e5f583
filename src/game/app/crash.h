#pragma once
// Hooks around the process's life; on the desktop they only open and close the log.

void CrashHandler_Init();
void CrashHandler_Free();
