// The chart-of-accounts relationship's files: its working file
// (CONFIG_PLANO_CONTAS_RJ.XML) and a file imported into it. Any bytes in
// either are read safely. A working file that cannot be read leaves the
// empty working table and says why; one read shows its rows (or those without
// a relationship). An import that fails or finds nothing changes nothing; one
// that runs changes only the accounts the file names, clears the sequence of
// a code the court chart lacks and keeps the file's sequence of one it has.
// The working table, written, reads back as it was.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QString>
#include <QTemporaryDir>

#include "data/data_packet.h"
#include "data/mem_table.h"
#include "relationships/chart_relationship.h"
#include "shell/data_module.h"

using namespace tcerj;

namespace {

[[noreturn]] void falha(const char *porque) {
  std::fprintf(stderr, "fuzz_chart_relationship: %s\n", porque);
  std::abort();
}

void escreve(const QString &arquivo, const QByteArray &conteudo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
    falha("cannot write a test file");
}

const QString kBalco = QStringLiteral("BALCO");
const QString kCodigo = QStringLiteral("CODIGO_TCE");
const QString kSeq = QStringLiteral("SEQ_TCE");

// The court chart every input is checked against: posting and "N" accounts.
const char kPlano[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CONTA\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"80\"/>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW CONTA=\"1\" DESCRICAO=\"ATIVO\" TIPO=\"N\" SEQ=\"1\"/>"
    "<ROW CONTA=\"11\" DESCRICAO=\"CAIXA\" TIPO=\"S\" SEQ=\"2\"/>"
    "<ROW CONTA=\"12\" DESCRICAO=\"BANCOS\" TIPO=\"S\" SEQ=\"3\"/>"
    "<ROW CONTA=\"2\" DESCRICAO=\"PASSIVO\" TIPO=\"S\"/>"
    "</ROWDATA></DATAPACKET>";

QString g_trabalho;
QString g_importacao;

// One relationship for the whole run, its court chart read once: each input
// reads the working file again, which replaces every row.
RelacionamentoPlanoContas &relacionamento() {
  static RelacionamentoPlanoContas rel;
  return rel;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // An installation of its own: KVOR.INI pointing at a tables folder that
  // holds the court chart.
  static QTemporaryDir pasta; // removed when the process ends
  if (!pasta.isValid())
    falha("no temporary folder");
  const QString raiz = pasta.path() + QStringLiteral("/");
  QDir().mkpath(raiz + QStringLiteral("KVOR_8/TABDEF"));
  escreve(raiz + QStringLiteral("KVOR.INI"),
          "[KVOR]\r\nAno=2010\r\nTERMINAL_SERVICES=N\r\nServidor=\r\nCaminho_Base_Dados=" + raiz.toUtf8()
              + "KVOR_8/\r\n");
  qputenv("TCERJ_HOME", raiz.toUtf8());
  qputenv("TCERJ_REGISTRO", (raiz + QStringLiteral("registro.ini")).toUtf8());
  escreve(raiz + QStringLiteral("KVOR_8/TABDEF/PLANO_CONTAS_RJ.XML"), kPlano);
  g_importacao = raiz + QStringLiteral("importa.xml");
  if (!relacionamento().plano().carrega() || !relacionamento().plano().existe())
    falha("the court chart was not loaded");
  g_trabalho = RelacionamentoPlanoContas::arquivoTrabalho();
  if (g_trabalho != raiz + QStringLiteral("KVOR_8/TABDEF/") + RelacionamentoPlanoContas::kArquivoTrabalho)
    falha("the working file is not in the test's tables folder");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
  FuzzedDataProvider d(dados, tamanho);
  const bool somenteSem = d.ConsumeBool();
  const std::string trabalho = d.ConsumeRandomLengthString(4096);
  const std::string importacao = d.ConsumeRemainingBytesAsString();
  const QByteArray bytesTrabalho(trabalho.data(), qsizetype(trabalho.size()));
  const QByteArray bytesImportacao(importacao.data(), qsizetype(importacao.size()));
  escreve(g_trabalho, bytesTrabalho);
  escreve(g_importacao, bytesImportacao);

  static Tdm dm; // never connected: nothing here reaches the database
  RelacionamentoPlanoContas &rel = relacionamento();

  // The working file, as the "without relationship" option reads it again.
  const ResultadoPlano aberto = rel.mostraSemRelacionamento(dm, somenteSem, false);
  MemTable &t = rel.trabalho();
  DataPacket arquivo;
  const bool legivel = parseDataPacket(bytesTrabalho, &arquivo);
  if (!aberto.ok) {
    if (aberto.mensagens.isEmpty() || aberto.mensagens.first().text.isEmpty())
      falha("a working file not read gives no reason");
    if (t.campos().size() != RelacionamentoPlanoContas::tabelaVazia().campos.size() || t.quantidade() != 0)
      falha("a working file not read leaves rows");
    return 0;
  }
  if (!legivel)
    falha("a working file the packet reader refuses was read");
  qsizetype mostradas = 0;
  for (const DataPacketRow &l : std::as_const(arquivo.linhas))
    mostradas += !somenteSem || l.value(kSeq).isEmpty();
  if (t.quantidade() != mostradas)
    falha("the rows shown are not those of the file");
  const int colunaBalco = t.indiceCampo(kBalco);
  const bool textual = colunaBalco < 0 || t.campos()[colunaBalco].tipo != QLatin1String("i4");
  for (int i = 0; i < t.quantidade(); ++i) {
    const DataPacketRow &l = t.linha(i);
    if (i > 0 && textual && QString::compare(t.valor(i - 1, kBalco), l.value(kBalco)) > 0)
      falha("the rows are not in account order");
    if (RelacionamentoPlanoContas::ehTitulo(l.value(kBalco)) && rel.marcada(l))
      falha("a title account was marked");
    if (!RelacionamentoPlanoContas::ehTitulo(l.value(kBalco)) && l.value(kCodigo).isEmpty() && !rel.marcada(l))
      falha("a posting account without a code was not marked");
  }

  // The import.
  const DataPacket antes = t.pacote();
  QString erro;
  const int importou = rel.importa(g_importacao, &erro);
  const DataPacket depois = t.pacote();
  if (importou < 0 && erro.isEmpty())
    falha("a failed import gives no reason");
  if (depois.linhas.size() != antes.linhas.size())
    falha("the import added or removed rows");
  if (importou <= 0 && depois.linhas != antes.linhas)
    falha("an import that did nothing changed rows");
  if (importou > 0) {
    DataPacket f;
    if (!parseDataPacket(bytesImportacao, &f))
      falha("an import ran on a file the packet reader refuses");
    // A file row sets the first account of its BALCO shown at that moment.
    QMultiHash<QString, DataPacketRow> doArquivo;
    for (const DataPacketRow &l : std::as_const(f.linhas))
      doArquivo.insert(l.value(kBalco), l);
    for (qsizetype i = 0; i < antes.linhas.size(); ++i) {
      const DataPacketRow &a = antes.linhas[i], &b = depois.linhas[i];
      if (a == b)
        continue;
      const QList<DataPacketRow> linhas = doArquivo.values(a.value(kBalco));
      if (linhas.isEmpty())
        falha("the import changed an account the file does not name");
      const QString codigo = b.value(kCodigo);
      const bool noPlano = rel.plano().linhaDe(codigo).has_value();
      if (!codigo.isEmpty() && !noPlano && !b.value(kSeq).isEmpty())
        falha("a code the court chart lacks kept a sequence");
      const bool deUmaLinha = std::any_of(linhas.cbegin(), linhas.cend(), [&](const DataPacketRow &l) {
        return l.value(QStringLiteral("SIGFIS")) == codigo
               && (!noPlano || l.value(QStringLiteral("SEQTCE")) == b.value(kSeq));
      });
      if (!deUmaLinha)
        falha("an account did not take the code and sequence of a file row");
    }
  }

  // Written and read again (the bytes the working file receives).
  QList<DataPacketField> nomes = depois.campos;
  for (const DataPacketRow &l : std::as_const(depois.linhas))
    for (auto it = l.constBegin(); it != l.constEnd(); ++it)
      if (std::none_of(nomes.cbegin(), nomes.cend(), [&](const DataPacketField &c) { return c.nome == it.key(); }))
        nomes.append({it.key(), QStringLiteral("string"), 0});
  if (invalidFieldNames(nomes).isEmpty()) { // the writer refuses the others, and says so
    DataPacket lida;
    if (!parseDataPacket(serializeDataPacket(depois), &lida))
      falha("the working table written cannot be read");
    if (lida.linhas != depois.linhas)
      falha("the working file did not keep its rows");
  }
  return 0;
}
