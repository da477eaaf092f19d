// The program's small pictures (16 by 16), drawn rather than loaded: 1 a joystick (the program's
// icon), 6 a key, 9 a notepad with a pen; the others a numbered disc.
#pragma once
#include <QPixmap>

namespace ProgramPictures {
QPixmap picture(int n);
// The light bulb of "Tip of the Day", 32 by 32.
QPixmap lightBulb();
}
