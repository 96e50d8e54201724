#pragma once
#include <QList>

#include "generation/layout.h"

namespace tcerj {

// Each group of court layouts, by the court's layout numbers.
QList<Layout> layouts_01_13();
QList<Layout> layouts_15_21();
QList<Layout> layouts_25_30();
QList<Layout> layouts_31_35();
QList<Layout> layouts_37_41();
QList<Layout> layouts_42_48();
QList<Layout> layouts_49_56();
QList<Layout> layouts_58_68();

} // namespace tcerj
