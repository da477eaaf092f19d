// The controllers the user owns, as stored in [FileLocations] JoyName, ThrottleName, RudderName.
#pragma once

struct HardwareSelection {
    // 0 "F22 Pro", 1 "F16 FLCS", 2 "P FCS", 3 "Top Gun", 4 "FCS"
    int JoyName = 0;
    // 0 none, 1 TQS, 2 WCS MkII, 3 WCS
    int ThrottleName = 0;
    // 0 none, 1 Elite, 2 RCS
    int RudderName = 0;
};

namespace Joystick {
enum : int { F22Pro = 0, F16FLCS = 1, PFCS = 2, TopGun = 3, FCS = 4 };
}
namespace Throttle {
enum : int { None = 0, TQS = 1, WCSMkII = 2, WCS = 3 };
}
namespace Rudders {
enum : int { None = 0, Elite = 1, RCS = 2 };
}
