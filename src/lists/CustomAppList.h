// The four fixed places of the Apps menu, each a caption, a command line and a use flag. Zarn.ini
// [Apps] holds them as CustomAppName1..4, CustomAppPath1..4 and CustomAppUse1..4 (no count key),
// after the two default file paths ImageFilePath and TextFilePath of the same section.
#pragma once
#include "platform/ProfileFile.h"
#include "shared/ListEntries.h"

#include <array>

class CustomAppList {
public:
    static constexpr int Places = 4;

    // Place n (1 to 4) is entry n - 1.
    std::array<CustomAppEntry, Places> entries;

    // Whether the Apps menu shows the separator above the places: some place's flag is exactly 1.
    bool anyInUse() const;

    // Reads the four places, and the two default file paths into the given strings.
    void load(const ProfileFile &ini, QString *imageFilePath, QString *textFilePath);
    // The writes of the section: the two default file paths, then each place's name, command and
    // flag (" 1").
    QList<ProfileFile::Entry> sectionWrites(const QString &imageFilePath, const QString &textFilePath) const;
    bool save(ProfileFile &ini, const QString &imageFilePath, const QString &textFilePath) const;
};
