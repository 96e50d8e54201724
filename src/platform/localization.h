#pragma once
#include <QString>

class QCoreApplication;

namespace tcerj {

// The program speaks Brazilian Portuguese whatever the machine's locale:
// numbers, amounts and dates in the Brazilian form, and Qt's own texts (file
// and print dialogs, standard buttons, context menus) from Qt's pt_BR
// translations, looked for beside the program ("translations/") and then in
// Qt's own folder, with the few texts those files lack; file dialogs are
// Qt's, not the desktop's, so that they speak those translations too. Returns false when Qt's translations were
// not found (the program still runs, with those texts in English).
bool instalaPortugues(QCoreApplication &app);

} // namespace tcerj
