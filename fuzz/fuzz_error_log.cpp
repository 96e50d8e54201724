// LOG_ERROS.XML read back: any bytes are read safely; a log read keeps one
// entry a row; written again it reads back the same, and the writing is
// stable; an error entered afterwards with the (TIPO, ID) of an entry read is
// refused, as it would have been in the run that wrote the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "data/data_packet.h"
#include "generation/error_log.h"

using namespace tcerj;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_error_log: %s\n", porque);
  std::abort();
}

bool iguais(const QList<EntradaErro> &a, const QList<EntradaErro> &b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].seq != b[i].seq || a[i].status != b[i].status || a[i].tipo != b[i].tipo || a[i].id != b[i].id
        || a[i].erro != b[i].erro || a[i].solucao != b[i].solucao)
      return false;
  return true;
}

QString arquivo() {
  static QTemporaryDir pasta;
  if (!pasta.isValid())
    falha("no temporary folder");
  return QDir(pasta.path()).filePath(ErrorLog::kArquivo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  const QByteArray xml(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
  ErrorLog log;
  log.ESCREVE_ERRO(1, QStringLiteral("ANTES"), QStringLiteral("1"), QStringLiteral("e"), QString());
  const QList<EntradaErro> antes = log.entradas();
  QString erro;
  if (!log.carregaConteudo(xml, &erro)) {
    if (erro.isEmpty())
      falha("a refused file has no reason");
    if (!iguais(log.entradas(), antes))
      falha("a refused file changed the log");
    return 0;
  }
  DataPacket p;
  if (!parseDataPacket(xml, &p) || log.entradas().size() != p.linhas.size())
    falha("not one entry a row");

  // Written and read again (the program's own path: the file).
  const QString f = arquivo();
  if (!log.salva(f, &erro)) {
    std::fprintf(stderr, "%s\n", qPrintable(erro));
    falha("a log read cannot be written");
  }
  ErrorLog volta;
  if (!volta.carrega(f, &erro) || !iguais(volta.entradas(), log.entradas()))
    falha("the log did not come back as written");
  QFile escrito(f);
  if (!escrito.open(QIODevice::ReadOnly))
    falha("cannot read the file written");
  const QByteArray primeiro = escrito.readAll();
  escrito.close();
  if (!volta.salva(f) || !escrito.open(QIODevice::ReadOnly) || escrito.readAll() != primeiro)
    falha("writing is not stable");

  // The entries' (TIPO, ID) stay taken.
  for (const EntradaErro &e : log.entradas())
    if (volta.ESCREVE_ERRO(e.seq, e.tipo, e.id, e.erro, e.solucao))
      falha("an error already in the log was entered again");
  return 0;
}
