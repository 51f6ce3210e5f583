/*
 * Opens the log at start and closes it at exit.
 */
#include "crash.h"

#include "zx/common.h"

void CrashHandler_Init()
{
    Log_Open();
}

void CrashHandler_Free()
{
    Log_Close();
}
