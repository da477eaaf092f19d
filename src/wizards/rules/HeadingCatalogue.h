// The fixed list of macro headings that the macro-file wizard, the quick macro tool and the heading
// dialog offer, and the heading block that a double-click in the two macro tools' lists inserts.
#pragma once
#include "documents/InsertPieces.h"
#include "shared/ColourScheme.h"

#include <QStringList>

namespace HeadingCatalogue {
// The 44 headings, spelt and cased as users know them, in the lists' order (alphabetical without
// regard to case).
const QStringList &entries();

// What a list double-click inserts at the caret: a line break, then the heading block (the three
// lines the Editor's Heading command writes), each line in the comment colour (black without
// colouring) and ended by a black line break.
Documents::InsertPieces wizardBlock(const QString &heading, bool withColour, const ColourScheme &colours);
}
