#include "platform/localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tcerj {

bool instalaPortugues(QCoreApplication &app) {
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  // The desktop's own file dialogs speak the desktop's language ("Folder",
  // English dates under a C locale); Qt's dialogs speak the translations
  // loaded here.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const QStringList pastas = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  bool carregou = false;
  for (const char *modulo : {"qtbase", "qt"}) {
    auto *t = new QTranslator(&app);
    bool ok = false;
    for (const QString &pasta : pastas)
      if ((ok = t->load(brasil, QString::fromLatin1(modulo), QStringLiteral("_"), pasta)))
        break;
    if (ok && QCoreApplication::installTranslator(t))
      carregou = true;
    else
      delete t;
  }
  return carregou;
}

} // namespace tcerj
