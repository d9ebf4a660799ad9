#pragma once
// The one look of every pop-up menu the views open, kept with the theme.

class QMenu;

namespace penwick {

// Gives menu, now and at every theme change: the surface colour inside a border-coloured line,
// 4 px above the first item and below the last; items in the text colour at 13 px, 6 px above
// and below, 16 px before and 24 px after; the item under the mouse or the keys on a wash of
// accent at 15 %. Rows that draw themselves (widget actions) keep their own look.
void useMenuLook(QMenu& menu);

} // namespace penwick
