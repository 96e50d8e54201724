#include "platform/localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tcerj {

namespace {

// Texts Qt 6 moved to a context that the pt_BR translations shipped with it
// do not carry yet: the file dialogs' "Type" column ("Folder", "txt File").
class TraducoesQueFaltam final : public QTranslator {
public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char *contexto, const char *texto, const char *, int) const override {
    if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
      return QString();
    static const QHash<QByteArray, QString> textos = {
        {"Folder", QStringLiteral("Pasta")},          {"File Folder", QStringLiteral("Pasta")},
        {"Drive", QStringLiteral("Unidade")},         {"File", QStringLiteral("Arquivo")},
        {"%1 File", QStringLiteral("Arquivo %1")},    {"Shortcut", QStringLiteral("Atalho")},
        {"Alias", QStringLiteral("Atalho")},          {"Unknown", QStringLiteral("Desconhecido")},
    };
    return textos.value(QByteArray(texto));
  }
};

} // namespace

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
  // Installed last, asked first; what it does not know goes on to Qt's files.
  QCoreApplication::installTranslator(new TraducoesQueFaltam(&app));
  return carregou;
}

} // namespace tcerj
