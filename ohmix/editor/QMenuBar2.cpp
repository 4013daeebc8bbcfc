/*
 * Skips the base handling of its own disabling, so the bar is not repainted greyed.
 */
#include "QMenuBar2.h"

#include <QEvent>

void QMenuBar2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        return;
    QMenuBar::changeEvent(event);
}
