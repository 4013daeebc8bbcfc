#ifndef OHMIX_EDITOR_POWERLABEL_H
#define OHMIX_EDITOR_POWERLABEL_H

#include <QString>

// The label of a complex power P + jQ with one decimal each: "10.0+j2.5",
// "10.0-j2.5".
QString PowerLabel(double p, double q);

#endif
