#include "core/RegionalFormats.h"

#include <QLocale>

void RegionalFormats::aplicar()
{
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Grouping stays on so currency and counts show "1.234,56".
    brasil.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(brasil);
}
