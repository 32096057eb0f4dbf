/*
 * Default hooks: InitInstance reports failure and ExitInstance returns 0.
 */
#include "platform/framework/c_win_thread.h"

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return 0; }
