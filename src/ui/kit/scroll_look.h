#pragma once
// The look of scrolled content shared by every view: a thin scroll bar without arrows, and a
// scroll area that lets its parent's background show through.

class QScrollArea;
class QScrollBar;

namespace penwick {

// Gives bar a thin look that follows CurrentTheme: thickness pixels across, the handle in the
// border colour with round ends, inset pixels clear of it on either side across the bar (and 2 px
// at the ends of a vertical bar), at least 32 px long on a vertical bar and 24 px on a
// horizontal one; no arrows; the track shows what lies behind it.
void useThinScrollBar(QScrollBar& bar, int thickness, int inset = 0);

// Makes area, its viewport and the widget it scrolls paint no background of their own.
void useClearBackground(QScrollArea& area);

} // namespace penwick
