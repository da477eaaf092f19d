// The joystick and macro file extensions that belong together (three letters, no dot):
// f22/m22, b50/m50 or adv/mdf. Stored in [FileLocations] JoystickExtension and MacroExtension.
#pragma once
#include <QString>

struct ExtensionPair {
    QString JoystickExtension = QStringLiteral("b50");
    QString MacroExtension = QStringLiteral("m50");
};
