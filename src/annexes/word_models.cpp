/*
 * Opens one of the court's Word models through a copy kept for each installation. abreModeloWord
 * checks that the model exists in the tables folder's rj subfolder. On the first opening it copies
 * the model into the data folder's rj subfolder, and it then hands the copy to the editor. The
 * outcome comes back in an AberturaModelo. AbrirWord supplies the two host folders, each ending in
 * a slash, and the editor named in the program's INI file.
 */
#include "annexes/word_models.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file_write.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "shell/configuration.h"

namespace tcerj {

AberturaModelo abreModeloWord(const QString &pastaTabelas, const QString &pastaDados, const QString &arquivo,
                              const QString &editor) {
  AberturaModelo r;
  // Paths are joined by plain concatenation, so the folder must end with a slash: "/tab/" and
  // "m.doc" give "/tab/rj/m.doc".
  const QString modelo = pastaTabelas + QStringLiteral("rj/") + arquivo;
  // isFile fails both for a missing path and for a directory with that name.
  if (!QFileInfo(modelo).isFile()) {
    r.situacao = AberturaModelo::ModeloAusente;
    r.mensagem = kMensagemModeloAusente;
    return r;
  }
  const QString pastaCopia = pastaDados + QStringLiteral("rj/");
  r.copia = pastaCopia + arquivo;
  // exists rather than isFile: anything already at the copy's path is kept and opened, never
  // overwritten.
  if (!QFileInfo::exists(r.copia)) {
    // mkpath also succeeds when the folder already exists, so only a real failure to create it
    // stops here.
    if (!QDir().mkpath(pastaCopia)) {
      r.situacao = AberturaModelo::FalhaCopia;
      r.mensagem = QStringLiteral("Não foi possível criar a pasta \"%1\" para a cópia do modelo \"%2\".")
                       .arg(QDir::toNativeSeparators(pastaCopia), arquivo);
      return r;
    }
    QFile origem(modelo);
    if (!origem.open(QIODevice::ReadOnly)) {
      r.situacao = AberturaModelo::FalhaCopia;
      r.mensagem = QStringLiteral("Não foi possível ler o modelo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(modelo), fileErrorReason(origem.errorString()));
      return r;
    }
    const QByteArray conteudo = origem.readAll();
    QString erro;
    // Whole or not at all: a half-written copy would be taken for the
    // user's edited one at the next opening.
    if (!writeFileWhole(r.copia, conteudo, &erro)) {
      r.situacao = AberturaModelo::FalhaCopia;
      r.mensagem = erro;
      return r;
    }
    r.copiada = true;
  }
  QString motivo;
  // Reached after a fresh copy and with an existing one; a failed start keeps copia and copiada
  // set.
  if (!abreDocumento(r.copia, editor, &motivo)) {
    r.situacao = AberturaModelo::FalhaEditor;
    r.mensagem = QStringLiteral("O modelo \"%1\" não pôde ser aberto.\n\n%2").arg(arquivo, motivo);
  }
  return r;
}

AberturaModelo AbrirWord(const QString &arquivo) {
  auto pasta = [](const QString &tipo) {
    QString p = pastaHost(tipo);
    if (!p.endsWith(QLatin1Char('/')))
      p += QLatin1Char('/');
    return p;
  };
  // The value from section DUVUD goes to abreModeloWord unchanged, even when it is empty.
  const QString editor = IniFile(iniDoPrograma()).readString(QStringLiteral("DUVUD"), kChaveEditorModelos);
  return abreModeloWord(pasta(QStringLiteral("TD")), pasta(QStringLiteral("D")), arquivo, editor);
}

} // namespace tcerj
