/*
 * Turns the text of a failed database call into a message for the user. classifyDatabaseError
 * matches the engine's English text against a table of known fragments to pick a DatabaseFailure.
 * databaseFailureMeaning gives that kind's Portuguese explanation, and databaseErrorMessage puts
 * the explanation first and the engine's own words after it. The QSqlError overload sends errors
 * that match no fragment to mensagemDoBanco, and words the rest itself from the database and
 * driver texts.
 */
#include "data/database_error.h"

#include "data/table_gateway.h"

namespace tcerj {
namespace {

// One entry of the lookup table: the kind to report when the engine's text contains the fragment.
struct Sinal {
  DatabaseFailure tipo;
  const char *texto; // a fragment of the engine's message
};

// Fragments of Firebird's messages, most specific first.
const Sinal kSinais[] = {
    {DatabaseFailure::Damaged, "File size is less than expected"},
    {DatabaseFailure::Damaged, "is not a valid database"},
    {DatabaseFailure::Damaged, "file appears corrupt"},
    {DatabaseFailure::Damaged, "wrong page type"},
    {DatabaseFailure::Damaged, "checksum error"},
    {DatabaseFailure::Damaged, "unsupported on-disk structure"},
    {DatabaseFailure::Damaged, "database corrupted"},
    {DatabaseFailure::InUse, "already opened with engine instance"},
    {DatabaseFailure::InUse, "Database already opened"},
    {DatabaseFailure::InUse, "is in use"},
    {DatabaseFailure::LoginRefused, "user name and password are not defined"},
    {DatabaseFailure::Unreachable, "Unable to complete network request"},
    {DatabaseFailure::Unreachable, "Failed to establish a connection"},
    {DatabaseFailure::Unreachable, "Connection refused"},
    {DatabaseFailure::Unreachable, "Connection lost to database"},
    {DatabaseFailure::ReadOnly, "no permission for read-write access"},
    {DatabaseFailure::ReadOnly, "read-only database"},
    {DatabaseFailure::NotFound, "No such file or directory"},
    {DatabaseFailure::NotFound, "The system cannot find the file"},
    {DatabaseFailure::NotFound, "The system cannot find the path"},
};

} // namespace

// Kinds without an explanation of their own, Other included, fall through the switch to the
// generic sentence at the end.
const char *databaseFailureMeaning(DatabaseFailure tipo) {
  switch (tipo) {
  case DatabaseFailure::Damaged:
    return "O arquivo da base de dados está danificado (incompleto ou corrompido).\n"
           "Restaure a última cópia de segurança ou peça ao suporte do sistema de contabilidade que o repare.";
  case DatabaseFailure::InUse:
    return "A base de dados está em uso por outro programa, que não permite o acesso simultâneo.\n"
           "Feche o outro programa ou acesse a base pelo servidor de banco de dados e tente novamente.";
  case DatabaseFailure::LoginRefused:
    return "O acesso à base de dados foi recusado: usuário ou senha não aceitos.";
  case DatabaseFailure::Unreachable:
    return "O servidor da base de dados não respondeu.\n"
           "Verifique se o servidor está ligado e acessível pela rede.";
  case DatabaseFailure::NotFound:
    return "O arquivo da base de dados não foi encontrado.";
  case DatabaseFailure::ReadOnly:
    return "Não há permissão para gravar na base de dados (arquivo ou pasta somente leitura).";
  case DatabaseFailure::Other:
    break;
  }
  return "Erro na base de dados.";
}

// The first fragment found, in table order and ignoring case, decides the kind, so an earlier
// entry wins over a later one that also matches. Text matching no fragment, the empty string
// included, is Other.
DatabaseFailure classifyDatabaseError(const QString &textoDoBanco) {
  for (const Sinal &s : kSinais)
    if (textoDoBanco.contains(QLatin1String(s.texto), Qt::CaseInsensitive))
      return s.tipo;
  return DatabaseFailure::Other;
}

QString databaseErrorMessage(const QString &textoDoBanco) {
  // Trimmed before classifying and quoting, so text made only of blanks adds no "Mensagem do banco
  // de dados" part and leaves just the explanation.
  const QString motivo = textoDoBanco.trimmed();
  QString m = QString::fromUtf8(databaseFailureMeaning(classifyDatabaseError(motivo)));
  if (!motivo.isEmpty())
    m += QStringLiteral("\n\nMensagem do banco de dados: ") + motivo;
  return m;
}

// Both texts are classified together, so a fragment in either one counts.
QString databaseErrorMessage(const QSqlError &erro) {
  // What is not about reaching or reading the database (a refused change) is
  // worded by the save layer's message.
  if (classifyDatabaseError(erro.databaseText() + QLatin1Char(' ') + erro.driverText()) == DatabaseFailure::Other
      && erro.isValid())
    return mensagemDoBanco(erro);
  // The engine's words first, then what the driver was doing.
  QString texto = erro.databaseText().trimmed();
  // The driver text goes in parentheses after the engine's text unless it is already inside it.
  // For example, "Connection refused" and "Unable to open" give "Connection refused (Unable to
  // open)". When the engine gave no text, the driver text stands alone.
  const QString driver = erro.driverText().trimmed();
  if (!driver.isEmpty() && !texto.contains(driver))
    texto = texto.isEmpty() ? driver : texto + QStringLiteral(" (") + driver + QLatin1Char(')');
  return databaseErrorMessage(texto);
}

} // namespace tcerj
