#include "shell/connection.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/database_error.h"
#include "shell/configuration.h"

namespace tcerj {

// ISC_DPB_LC_CTYPE=UTF8 makes the QIBASE driver exchange text with the server as UTF-8.
void configuraConexao(QSqlDatabase &db, const QString &nome, const DatabaseLogin &login) {
  db.setDatabaseName(nome);
  db.setUserName(login.usuario);
  db.setPassword(login.senha);
  db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

// Each test opens and closes a connection of its own, so an open application connection is left
// alone.
bool TESTA_CONEXAO(const QString &arquivo, const QString &tipo, QString *motivo, QSqlError *erro) {
  static QAtomicInt serial;
  // The counter gives each test a unique connection name, so concurrent or repeated tests do not
  // replace each other's registration.
  const QString nomeConexao = QStringLiteral("FBConnection_teste_%1").arg(serial.fetchAndAddRelaxed(1));
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    configuraConexao(db, nomeDoBanco(arquivo, tipo), loginDoBanco());
    ok = db.open();
    if (!ok && motivo)
      *motivo = databaseErrorMessage(db.lastError());
    if (!ok && erro)
      *erro = db.lastError();
    db.close();
  }
  QSqlDatabase::removeDatabase(nomeConexao);
  return ok;
}

namespace {

QString completo(const QString &caminho) {
  return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
}

// A KVOR.INI that is missing or cannot be read leaves every folder empty: the
// database is then looked for where it cannot be, and the file is the cause.
std::optional<DiagnosticoBanco> falhaDaConfiguracao(const QString &ini) {
  const QFileInfo f(ini);
  if (!f.exists())
    return DiagnosticoBanco{FalhaDoBanco::ConfiguracaoAusente,
                            QStringLiteral("Arquivo de configuração %1 não encontrado: %2")
                                .arg(kArquivoKvorIni, completo(ini))};
  QFile leitura(ini);
  QString motivo;
  if (f.isDir())
    motivo = QStringLiteral("é uma pasta, não um arquivo");
  else if (!leitura.open(QIODevice::ReadOnly))
    motivo = leitura.errorString();
  else if (leitura.read(1).isEmpty() && leitura.error() != QFileDevice::NoError)
    motivo = leitura.errorString();
  if (motivo.isEmpty())
    return std::nullopt;
  return DiagnosticoBanco{FalhaDoBanco::ConfiguracaoIlegivel,
                          QStringLiteral("Arquivo de configuração %1 ilegível: %2 (%3)")
                              .arg(kArquivoKvorIni, completo(ini), motivo)};
}

} // namespace

// The causes are checked from the outermost in: the configuration files, then the local file, then
// the driver's error text. Every result except Ausente gets kFimDoSistema appended.
DiagnosticoBanco diagnosticaBanco(const QString &arquivo, const QSqlError &erro) {
  auto fatal = [](FalhaDoBanco tipo, const QString &texto) {
    return DiagnosticoBanco{tipo, texto + kFimDoSistema};
  };
  QStringList inis{iniDoPrograma()};
  // The configuration copy is checked too only when it resolves to a different file from the
  // program's KVOR.INI, so a shared file is not reported twice.
  const QString configuracao = PASTA_CONFIGURACAO(kArquivoKvorIni) + kArquivoKvorIni;
  if (QFileInfo(configuracao).absoluteFilePath() != QFileInfo(inis[0]).absoluteFilePath())
    inis << configuracao;
  for (const QString &ini : std::as_const(inis))
    if (const auto d = falhaDaConfiguracao(ini))
      return fatal(d->tipo, d->mensagem);

  const QString nome = nomeDoBanco(arquivo, QStringLiteral("D"));
  // The file on disk can only be checked for a local installation; a server path names a file on
  // the server.
  const bool local = leConfiguracaoKvor().servidor.isEmpty();
  const QString mostrado = local ? completo(nome) : nome;
  if (local) {
    const QFileInfo f(nome);
    if (!f.exists())
      return {FalhaDoBanco::Ausente, kMensagemBancoNaoEncontrado};
    // A zero-byte file is reported before the driver text is classified, because it names the
    // cause more exactly.
    if (f.isFile() && f.size() == 0)
      return fatal(FalhaDoBanco::Vazio,
                   QStringLiteral("Base de Dados do sistema vazia (arquivo de 0 bytes): %1").arg(mostrado));
  }
  // The database and driver texts are joined with a space so the classifier sees both in one
  // string.
  switch (classifyDatabaseError(erro.databaseText() + QLatin1Char(' ') + erro.driverText())) {
  case DatabaseFailure::NotFound:
    return {FalhaDoBanco::Ausente, kMensagemBancoNaoEncontrado};
  case DatabaseFailure::InUse:
    return fatal(FalhaDoBanco::EmUso,
                 QStringLiteral("Base de Dados do sistema em uso por outro programa: %1").arg(mostrado));
  case DatabaseFailure::ReadOnly:
    return fatal(FalhaDoBanco::SomenteLeitura,
                 QStringLiteral("Base de Dados do sistema somente leitura (o arquivo ou o disco não aceita "
                                "gravação): %1")
                     .arg(mostrado));
  case DatabaseFailure::Damaged:
    return fatal(FalhaDoBanco::Danificado,
                 QStringLiteral("Base de Dados do sistema danificada (incompleta ou não é uma base de dados): %1")
                     .arg(mostrado));
  case DatabaseFailure::Unreachable:
    return fatal(FalhaDoBanco::ServidorFora,
                 QStringLiteral("Servidor da Base de Dados do sistema não respondeu: %1").arg(mostrado));
  case DatabaseFailure::LoginRefused:
    return fatal(FalhaDoBanco::AcessoRecusado,
                 QStringLiteral("Acesso à Base de Dados do sistema recusado (usuário ou senha): %1").arg(mostrado));
  case DatabaseFailure::Other:
    break;
  }
  return fatal(FalhaDoBanco::Outra, QStringLiteral("Base de Dados do sistema não pôde ser aberta: %1").arg(mostrado));
}

} // namespace tcerj
