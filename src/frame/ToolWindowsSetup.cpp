// The factories of the program's tool windows and dialogs: one line for each window.
#include "app/ToolWindows.h"

void registerToolWindows()
{
}
