/*
 * Prepares an installation for generation tests. The constructor connects the data module, inserts
 * a municipality for 2010 and company 1, writes four lookup tables as data packets under TABDEF
 * and creates the output folder. entradas gives form inputs that match those rows and point at
 * that folder. arquivo and linhas read what a run wrote, and the gera overloads run a
 * GenerationRun and show its closing message.
 */
#include "support/generation_fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "data/data_packet.h"

namespace tcerj::test {

InstalacaoGeracao::InstalacaoGeracao() {
  EXPECT_TRUE(dm.conecta());
  // EMPRESA 1 and CODAUDESP 9123 match entradas' empresa and unidade, so the two must change
  // together.
  executa(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (2010, 'MUNICÍPIO DE TESTE')"));
  executa(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 9123)"));
  escreveTabelasCorte();
  QDir().mkpath(saida());
}

void InstalacaoGeracao::executa(const QString &sql) {
  QSqlQuery q(db());
  // A failing ASSERT only returns from executa; the constructor carries on with the next
  // statement.
  ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n" << q.lastError().text().toStdString();
}

void InstalacaoGeracao::escreveTabelasCorte() {
  const QString td = inst.raizKvor() + QStringLiteral("TABDEF/");
  // Every column is declared a string of width 80, and a row shorter than the column list gets
  // empty cells through value(i).
  auto grava = [&](const char *nome, const QStringList &colunas, const QList<QStringList> &linhas) {
    DataPacket p;
    for (const QString &c : colunas)
      p.campos.append({c, QStringLiteral("string"), 80});
    for (const QStringList &l : linhas) {
      DataPacketRow r;
      for (int i = 0; i < colunas.size(); ++i)
        r.insert(colunas[i], l.value(i));
      p.linhas.append(r);
    }
    ASSERT_TRUE(writeDataPacket(td + QString::fromLatin1(nome), p));
  };
  grava("FONTE_RECURSO_RJ.XML", {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
        {{QStringLiteral("100"), QStringLiteral("ORDINÁRIOS")}});
  grava("ESP_DESPESA_RJ.XML", {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")},
        {{QStringLiteral("33903000"), QStringLiteral("MATERIAL DE CONSUMO"), QStringLiteral("1")}});
  grava("ESP_RECEITA_RJ.XML",
        {QStringLiteral("ANO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")},
        {{QStringLiteral("2008"), QStringLiteral("11120410"), QStringLiteral("IPTU"), QStringLiteral("1")}});
  grava("PLANO_CONTAS_RJ.XML",
        {QStringLiteral("CONTA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"), QStringLiteral("SEQ")},
        {{QStringLiteral("111110100"), QStringLiteral("CAIXA"), QStringLiteral("S"), QStringLiteral("10")}});
}

EntradasGeracao InstalacaoGeracao::entradas() const {
  EntradasGeracao e;
  e.mes = 3;
  e.nome = QStringLiteral("Ana Secretária");
  e.cpf = QStringLiteral("111.444.777-35");
  e.inicioMandato = QDate(2009, 1, 1);
  e.ato = QStringLiteral("2 - Decreto");
  // The output path is saida(), which the constructor created and which arquivo reads back from.
  e.caminho = saida();
  e.empresa = 1;
  e.nomeEmpresa = QStringLiteral("PREFEITURA");
  e.unidade = QStringLiteral("9123");
  return e;
}

QByteArray InstalacaoGeracao::arquivo(const QString &nome) const {
  QFile f(saida() + nome);
  // A missing or unreadable file yields an empty array, the same result as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> InstalacaoGeracao::linhas(const QString &nome) const {
  QByteArray a = arquivo(nome);
  QList<QByteArray> r;
  if (a.isEmpty())
    return r;
  // The file must end in CRLF. The last CRLF is dropped, the text is split on '\n' and a trailing
  // '\r' is removed from each line, so "A\r\nB\r\n" gives ["A", "B"].
  EXPECT_TRUE(a.endsWith("\r\n")) << nome.toStdString();
  a.chop(2);
  for (const QByteArray &l : a.split('\n'))
    r << (l.endsWith('\r') ? l.left(l.size() - 1) : l);
  return r;
}

namespace {

// The result is returned unchanged, so each gera overload shows the message and passes the result
// on.
FimGeracao mostra(FimGeracao fim) {
  mostraMensagem(fim.mensagem);
  return fim;
}

} // namespace

FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer) { return mostra(run.executa(e, mexer)); }
FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer, const QList<Layout> &layouts) {
  return mostra(run.executa(e, mexer, layouts));
}
FimGeracao gera(GenerationRun &run, const EntradasGeracao &e, int mexer, const QList<EntradaRegistro> &passos) {
  return mostra(run.executa(e, mexer, passos));
}

} // namespace tcerj::test
