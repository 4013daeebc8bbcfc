#ifndef OHMIX_EDITOR_BUSBOXSYMBOLS_H
#define OHMIX_EDITOR_BUSBOXSYMBOLS_H

class QPainter;
class QRect;

// The symbols drawn in the boxes beside a bus bar. `box` is the item's
// rectangle (inclusive edges) and `angle` its side of the bar: 0 above, 90
// right, 180 below, 270 left; the symbol starts at the side facing the bar.
namespace BusBoxSymbols {

// A white circle with a red sine, on a stub from the bar.
void drawGenerator(QPainter& painter, const QRect& box, int angle);
// A line from the bar with a red arrowhead pointing away from it.
void drawLoad(QPainter& painter, const QRect& box, int angle);
// Two plates between a stub from the bar and a green arrowhead.
void drawCapacitor(QPainter& painter, const QRect& box, int angle);
// The selection marks: a gray 7 x 7 square on each corner.
void drawCornerSquares(QPainter& painter, const QRect& box);

} // namespace BusBoxSymbols

#endif
