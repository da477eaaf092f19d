/*
 * Holds the fixed list of headings and builds the pieces that a heading double-click inserts.
 * entries returns one static list, built on its first call and shared by every caller. wizardBlock
 * takes the lines that InsertMenu::headingBlock makes for a heading and interleaves them with
 * colour and line-break pieces.
 */
#include "wizards/rules/HeadingCatalogue.h"

#include "editor/rules/InsertMenu.h"

using Piece = Documents::InsertPiece;

const QStringList &HeadingCatalogue::entries()
{
    // The list is built once on first use, so the returned reference stays valid for the program's
    // run. makeHeadingList adds the entries without sorting, so this written order is the order
    // the lists show.
    static const QStringList list = {
        QStringLiteral("Aircraft Control"), QStringLiteral("Airfield"),         QStringLiteral("ASE Controls"),
        QStringLiteral("Autopilot"),        QStringLiteral("Avionics"),         QStringLiteral("AWACS"),
        QStringLiteral("Cameras"),          QStringLiteral("Cockpit Views"),    QStringLiteral("Combat controls"),
        QStringLiteral("Communications"),   QStringLiteral("Countermeasures"),  QStringLiteral("Damage"),
        QStringLiteral("Defence"),          QStringLiteral("Display"),          QStringLiteral("Engagement"),
        QStringLiteral("Engines"),          QStringLiteral("External views"),   QStringLiteral("FCR"),
        QStringLiteral("Flight controls"),  QStringLiteral("Formation"),        QStringLiteral("Game control"),
        QStringLiteral("Head Up Display"),  QStringLiteral("IHADS"),            QStringLiteral("Lantirn"),
        QStringLiteral("MFDs"),             QStringLiteral("Mission Planning"), QStringLiteral("Modes"),
        QStringLiteral("Movement"),         QStringLiteral("Multiplayer"),      QStringLiteral("Navigation"),
        QStringLiteral("Nozzles"),          QStringLiteral("Options"),          QStringLiteral("Panning controls"),
        QStringLiteral("Refuel"),           QStringLiteral("Smart Views"),      QStringLiteral("Sonar"),
        QStringLiteral("Steering"),         QStringLiteral("Systems"),          QStringLiteral("TADS"),
        QStringLiteral("Targeting"),        QStringLiteral("Throttle"),         QStringLiteral("Virtual cockpit"),
        QStringLiteral("Weapons"),          QStringLiteral("Wingmen"),
    };
    return list;
}

Documents::InsertPieces HeadingCatalogue::wizardBlock(const QString &heading, bool withColour,
                                                      const ColourScheme &colours)
{
    // Each line gets the scheme's RemStatements colour when colouring is on, and 0 when it is off.
    const int colour = withColour ? colours.RemStatements : 0;
    // The leading line break starts the block on a line of its own. Example: three heading lines
    // give seven pieces, a break and then a line and a break three times.
    Documents::InsertPieces out{Piece::lineBreak()};
    for (const QString &line : InsertMenu::headingBlock(heading))
        out << Piece::coloured(line, colour) << Piece::lineBreak();
    return out;
}
